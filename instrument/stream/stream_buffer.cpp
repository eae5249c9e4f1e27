// The stream's ring of samples: appending on the worker's side, taking on the host's side.
#include "instrument/stream/stream_buffer_private.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

bool allocateStreamBuffer(StreamBuffer& buffer, int resultCount, int64_t capacity) {
    releaseStreamBuffer(buffer);
    size_t size = static_cast<size_t>(capacity);
    for (int result = 0; result < resultCount; ++result) {
        buffer.samples[result].reset(new (std::nothrow) double[size]);
        if (!buffer.samples[result]) {
            releaseStreamBuffer(buffer);
            return false;
        }
    }
    buffer.marks.reset(new (std::nothrow) unsigned char[size]);
    if (!buffer.marks) {
        releaseStreamBuffer(buffer);
        return false;
    }
    buffer.resultCount = resultCount;
    buffer.capacity = capacity;
    buffer.head = 0;
    buffer.tail = 0;
    buffer.gapCount = 0;
    return true;
}

void releaseStreamBuffer(StreamBuffer& buffer) {
    for (std::unique_ptr<double[]>& samples : buffer.samples) {
        samples.reset();
    }
    buffer.marks.reset();
    buffer.resultCount = 0;
    buffer.capacity = 0;
    buffer.head = 0;
    buffer.tail = 0;
    buffer.gapCount = 0;
}

namespace {

// Copies count values (NaN when source is null) into the ring from position on, wrapping.
void writeRing(double* ring, int64_t capacity, int64_t position, const double* source,
               int64_t count) {
    int64_t slot = position % capacity;
    int64_t first = std::min(count, capacity - slot);
    if (source) {
        std::memcpy(ring + slot, source, static_cast<size_t>(first) * sizeof(double));
        std::memcpy(ring, source + first, static_cast<size_t>(count - first) * sizeof(double));
    } else {
        const double missing = std::numeric_limits<double>::quiet_NaN();
        std::fill(ring + slot, ring + slot + first, missing);
        std::fill(ring, ring + (count - first), missing);
    }
}

void markRing(unsigned char* marks, int64_t capacity, int64_t position, unsigned char mark,
              int64_t count) {
    int64_t slot = position % capacity;
    int64_t first = std::min(count, capacity - slot);
    std::memset(marks + slot, mark, static_cast<size_t>(first));
    std::memset(marks, mark, static_cast<size_t>(count - first));
}

void readRing(const double* ring, int64_t capacity, int64_t position, double* destination,
              int64_t count) {
    int64_t slot = position % capacity;
    int64_t first = std::min(count, capacity - slot);
    std::memcpy(destination, ring + slot, static_cast<size_t>(first) * sizeof(double));
    std::memcpy(destination + first, ring, static_cast<size_t>(count - first) * sizeof(double));
}

// Eight marks at a time: a read looks at every mark of its span.
unsigned char orMarks(const unsigned char* marks, int64_t count) {
    uint64_t found = 0;
    int64_t index = 0;
    for (; index + 8 <= count; index += 8) {
        uint64_t word = 0;
        std::memcpy(&word, marks + index, sizeof word);
        found |= word;
    }
    for (; index < count; ++index) {
        found |= marks[index];
    }
    unsigned char folded = 0;
    for (int byte = 0; byte < 8; ++byte) {
        folded |= static_cast<unsigned char>(found >> (8 * byte));
    }
    return folded;
}

} // namespace

void appendToStream(StreamBuffer& buffer, const double* const results[2], int64_t count,
                    unsigned char mark) {
    if (count <= 0) {
        return;
    }
    int64_t tail = buffer.tail; // written by this side only
    int64_t head = 0;
    {
        std::lock_guard<std::mutex> lock(buffer.positions);
        head = buffer.head;
    }
    // The reader only ever frees room, so the room seen here stays free while it is written.
    int64_t room = buffer.capacity - (tail - head);
    int64_t stored = std::min(count, room);
    if (stored > 0) {
        for (int result = 0; result < buffer.resultCount; ++result) {
            writeRing(buffer.samples[result].get(), buffer.capacity, tail,
                      results ? results[result] : nullptr, stored);
        }
        markRing(buffer.marks.get(), buffer.capacity, tail, mark, stored);
    }
    std::lock_guard<std::mutex> lock(buffer.positions);
    buffer.tail = tail + stored;
    int64_t dropped = count - stored;
    if (dropped == 0) {
        return;
    }
    StreamGap* last = buffer.gapCount > 0 ? &buffer.gaps[buffer.gapCount - 1] : nullptr;
    if (last && (last->position == buffer.tail || buffer.gapCount == streamGapSlots)) {
        // Still the same gap; or, with every slot taken, counted with the last gap, so that
        // no dropped sample goes unreported.
        last->count += dropped;
    } else {
        buffer.gaps[buffer.gapCount++] = StreamGap{buffer.tail, dropped};
    }
}

StreamSpan takeStreamSpan(StreamBuffer& buffer) {
    std::lock_guard<std::mutex> lock(buffer.positions);
    int64_t end = buffer.gapCount > 0 ? buffer.gaps[0].position : buffer.tail;
    return StreamSpan{buffer.head, end};
}

unsigned char copyStreamSpan(const StreamBuffer& buffer, StreamSpan span, double* destinations[2]) {
    int64_t count = span.end - span.first;
    if (count <= 0) {
        return 0;
    }
    for (int result = 0; result < buffer.resultCount; ++result) {
        readRing(buffer.samples[result].get(), buffer.capacity, span.first, destinations[result],
                 count);
    }
    int64_t slot = span.first % buffer.capacity;
    int64_t first = std::min(count, buffer.capacity - slot);
    return static_cast<unsigned char>(orMarks(buffer.marks.get() + slot, first) |
                                      orMarks(buffer.marks.get(), count - first));
}

int64_t finishStreamSpan(StreamBuffer& buffer, StreamSpan span) {
    std::lock_guard<std::mutex> lock(buffer.positions);
    buffer.head = span.end;
    if (buffer.gapCount == 0 || buffer.gaps[0].position != span.end) {
        return 0;
    }
    int64_t dropped = buffer.gaps[0].count;
    std::copy(buffer.gaps + 1, buffer.gaps + buffer.gapCount, buffer.gaps);
    --buffer.gapCount;
    return dropped;
}
