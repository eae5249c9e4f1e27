// The stream's buffer: a ring of samples per result that the worker fills and "read" empties,
// with a mark per sample (lost, corrupted) and the places where samples had to be dropped
// because the ring was full.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

// The ring holds 10 s of samples at the stream's rate, at most 4194304 (32 MiB) per result,
// and at least one instrument FIFO.
constexpr double streamBufferSeconds = 10.0;
constexpr int64_t streamBufferLargest = int64_t{1} << 22;

constexpr unsigned char sampleLost = 1;      // never arrived: NaN in its place
constexpr unsigned char sampleCorrupted = 2; // may have been overwritten in the instrument

// Samples dropped, not stored, because the ring was full: they belong right before the sample
// at position (counted from the stream's first sample).
struct StreamGap {
    int64_t position;
    int64_t count;
};

constexpr int streamGapSlots = 16;

// One producer (the worker) and one consumer (the host's thread). Each copies its samples
// outside the mutex, which guards only the positions and the gaps: neither side ever waits
// for the other's copy.
struct StreamBuffer {
    std::mutex positions;
    int resultCount;
    int64_t capacity; // samples per result
    std::unique_ptr<double[]> samples[2];
    std::unique_ptr<unsigned char[]> marks;
    int64_t head; // position of the oldest sample not yet read
    int64_t tail; // position after the newest sample
    StreamGap gaps[streamGapSlots];
    int gapCount;
};

// What one read takes: positions [first, end), ending at the first gap.
struct StreamSpan {
    int64_t first;
    int64_t end;
};

// Allocates the ring once for a stream; false when the memory is not there.
bool allocateStreamBuffer(StreamBuffer& buffer, int resultCount, int64_t capacity);
void releaseStreamBuffer(StreamBuffer& buffer);

// The worker's side: appends count samples of each result (NaN for all when results is null),
// each marked with mark; what does not fit is dropped and recorded as a gap.
void appendToStream(StreamBuffer& buffer, const double* const results[2], int64_t count,
                    unsigned char mark);

// The host's side: the span of the next read, its samples copied into destinations, and the
// marks found in it, OR-ed; then the span given back, with the samples dropped right after it.
StreamSpan takeStreamSpan(StreamBuffer& buffer);
unsigned char copyStreamSpan(const StreamBuffer& buffer, StreamSpan span, double* destinations[2]);
int64_t finishStreamSpan(StreamBuffer& buffer, StreamSpan span);
