// The floor of a readout: configure, mode, status polling and data reads, nothing else.
#include "bench/plain_readout.h"

namespace {

constexpr int singleMode = 0;
constexpr DwfState stateArmed = 1;
constexpr DwfState stateDone = 2;
constexpr DwfState stateConfiguring = 4;
constexpr DwfState statePrefilling = 5;

void readSingle(HDWF handle, double* channelOne, double* channelTwo, int sampleCount) {
    DwfState state = 0;
    do {
        FDwfAnalogInStatus(handle, 1, &state);
    } while (state != stateDone);
    FDwfAnalogInStatusData(handle, 1, channelOne, sampleCount);
    FDwfAnalogInStatusData(handle, 0, channelTwo, sampleCount);
}

// Lost samples are skipped as the module skips them, so that a lossy link still ends the loop;
// the benchmarks set the link fast enough that none are lost.
void readRecord(HDWF handle, double* channelOne, double* channelTwo, int sampleCount) {
    int total = 0;
    while (total < sampleCount) {
        DwfState state = 0;
        FDwfAnalogInStatus(handle, 1, &state);
        bool notBegun =
            state == stateArmed || state == stateConfiguring || state == statePrefilling;
        if (total == 0 && notBegun) {
            continue;
        }
        int available = 0;
        int lost = 0;
        int corrupted = 0;
        FDwfAnalogInStatusRecord(handle, &available, &lost, &corrupted);
        int room = sampleCount - total;
        if (lost > 0) {
            total += lost < room ? lost : room;
            room = sampleCount - total;
        }
        if (available <= 0 || room == 0) {
            continue;
        }
        int count = available < room ? available : room;
        FDwfAnalogInStatusData(handle, 1, channelOne + total, count);
        FDwfAnalogInStatusData(handle, 0, channelTwo + total, count);
        total += count;
    }
}

} // namespace

void plainReadout(HDWF handle, double* channelOne, double* channelTwo, int sampleCount) {
    FDwfAnalogInConfigure(handle, 0, 1);
    int mode = -1;
    FDwfAnalogInAcquisitionModeGet(handle, &mode);
    if (mode == singleMode) {
        readSingle(handle, channelOne, channelTwo, sampleCount);
    } else {
        readRecord(handle, channelOne, channelTwo, sampleCount);
    }
}
