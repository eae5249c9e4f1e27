// An array of doubles that starts on a page, for copies whose speed must not hang on where the
// allocator put source and destination.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

// Some processors (AMD's Zen among them) copy many times slower when the destination lies a
// few bytes past a multiple of 4 KiB from the source, as two heap blocks of 128 KiB can; two
// arrays that both start on a page never do.
class PageAlignedDoubles {
  public:
    PageAlignedDoubles(size_t count, double value)
        : count_(count), data_(static_cast<double*>(std::aligned_alloc(pageSize, roundedBytes()))) {
        for (size_t index = 0; index < count_; ++index) {
            data_[index] = value;
        }
    }
    ~PageAlignedDoubles() { std::free(data_); }
    PageAlignedDoubles(const PageAlignedDoubles&) = delete;
    PageAlignedDoubles& operator=(const PageAlignedDoubles&) = delete;

    double* data() { return data_; }
    size_t size() const { return count_; }
    size_t bytes() const { return count_ * sizeof(double); }

  private:
    static constexpr size_t pageSize = 4096;
    // aligned_alloc takes a size that is a multiple of the alignment.
    size_t roundedBytes() const { return (bytes() + pageSize - 1) / pageSize * pageSize; }

    size_t count_;
    double* data_;
};
