// The floor of a capture: start, status polling, record fetches and data reads, nothing else.
#include "bench/plain_capture.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr DwfState stateArmed = 1;
constexpr DwfState stateConfiguring = 4;
constexpr DwfState statePrefilling = 5;

} // namespace

void plainCaptureRecord(HDWF handle, unsigned short* words, int sampleCount) {
    FDwfDigitalInConfigure(handle, 0, 1);
    int total = 0;
    while (total < sampleCount) {
        DwfState state = 0;
        FDwfDigitalInStatus(handle, 1, &state);
        bool notBegun =
            state == stateArmed || state == stateConfiguring || state == statePrefilling;
        if (total == 0 && notBegun) {
            continue;
        }
        int available = 0;
        int lost = 0;
        int corrupted = 0;
        FDwfDigitalInStatusRecord(handle, &available, &lost, &corrupted);
        int room = sampleCount - total;
        if (lost > 0) {
            int missing = lost < room ? lost : room;
            std::memset(words + total, 0, sizeof(unsigned short) * static_cast<size_t>(missing));
            total += missing;
            room = sampleCount - total;
        }
        if (available <= 0 || room == 0) {
            continue;
        }
        int count = available < room ? available : room;
        FDwfDigitalInStatusData(handle, words + total,
                                count * static_cast<int>(sizeof(unsigned short)));
        total += count;
    }
}

void plainPinColumns(const unsigned short* words, int sampleCount, const int* pins, int pinCount,
                     double* columns) {
    for (int column = 0; column < pinCount; ++column) {
        unsigned int bit = 1u << pins[column];
        double* target = columns + static_cast<size_t>(column) * static_cast<size_t>(sampleCount);
        for (int index = 0; index < sampleCount; ++index) {
            target[index] = (words[index] & bit) != 0 ? 1.0 : 0.0;
        }
    }
}
