// The output level: one block of equal samples streamed to an output in play mode.
#include "gateway/errors.h"
#include "instrument/commands.h"
#include "instrument/instrument_state.h"

namespace {
constexpr int blockSize = 4096; // 4.096 ms at the outputs' 1 MHz
constexpr double outputAmplitude = 5.0;
constexpr int carrierNode = 0;
} // namespace

void setOutputLevel(int outputChannel, double outputVoltage) {
    HDWF handle = instrument.deviceHandle;
    DwfState state = 0;
    int free = 0;
    int lost = 0;
    int corrupted = 0;
    FDwfAnalogOutStatus(handle, outputChannel, &state);
    FDwfAnalogOutNodePlayStatus(handle, outputChannel, carrierNode, &free, &lost, &corrupted);

    double block[blockSize];
    for (double& sample : block) {
        sample = outputVoltage / outputAmplitude;
    }
    requireSuccess(FDwfAnalogOutNodePlayData(handle, outputChannel, carrierNode, block, blockSize),
                   472);
}
