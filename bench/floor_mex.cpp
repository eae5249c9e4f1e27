// bench_floor: the floors of a readout inside Octave's process, on the instrument that
// scopegate opened and configured (both MEX files share one libdwfsim).
//   bench_floor('loop', n)            the plain loop into two preallocated arrays
//   [x1, x2] = bench_floor('results', n)  the plain loop into two new results, returned
//   bench_floor('copy', n)            memcpy of 2 n doubles between preallocated arrays
//   bench_floor('out', 1, volts)      the library calls of scopegate('out', 1, volts), with the
//                                     probe, from a block filled once
//   bench_floor('wave', 1, 'sine', frequency, 1, 0)  the library calls of scopegate with the
//                                     same arguments, with the probe and the limits
//   bench_floor('filllog')            fills the call log to its bound (see call_log_fill.h)
#include "bench/call_log_fill.h"
#include "bench/floor_handle.h"
#include "bench/page_aligned_doubles.h"
#include "bench/plain_readout.h"

#include <mex.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Kept across calls so that the timed calls write into memory allocated and touched before.
std::vector<double> channelOne;
std::vector<double> channelTwo;
std::unique_ptr<PageAlignedDoubles> copySource;
std::unique_ptr<PageAlignedDoubles> copyDestination;
std::vector<double> outputBlock;

// scopegate's output block: 4096 samples (4.096 ms at the outputs' 1 MHz), in units of the
// 5 V amplitude.
constexpr size_t outputBlockSize = 4096;
constexpr double outputAmplitude = 5.0;

void preallocate(std::vector<double>& array, size_t count) {
    if (array.size() != count) {
        array.assign(count, 0.5);
    }
}

// The calls of scopegate('out', 1, volts): the probe, the output's status and play status, and
// the block.
void playOutputBlock(double volts) {
    if (outputBlock.size() != outputBlockSize || outputBlock[0] != volts / outputAmplitude) {
        outputBlock.assign(outputBlockSize, volts / outputAmplitude);
    }
    HDWF handle = openHandle();
    const int deviceChannel = 1; // user channel 1
    FDwfAnalogInStatus(handle, 0, nullptr);
    DwfState state = 0;
    int free = 0;
    int lost = 0;
    int corrupted = 0;
    FDwfAnalogOutStatus(handle, deviceChannel, &state);
    FDwfAnalogOutNodePlayStatus(handle, deviceChannel, 0, &free, &lost, &corrupted);
    FDwfAnalogOutNodePlayData(handle, deviceChannel, 0, outputBlock.data(), outputBlockSize);
}

// The calls of scopegate('wave', 1, 'sine', frequency, 1, 0): the probe, the output's limits,
// its settings, and the start.
void playSine(double frequency) {
    HDWF handle = openHandle();
    const int deviceChannel = 1; // user channel 1
    FDwfAnalogInStatus(handle, 0, nullptr);
    double low = 0;
    double high = 0;
    int fewest = 0;
    int most = 0;
    FDwfAnalogOutNodeFrequencyInfo(handle, deviceChannel, 0, &low, &high);
    FDwfAnalogOutNodeAmplitudeInfo(handle, deviceChannel, 0, &low, &high);
    FDwfAnalogOutNodeOffsetInfo(handle, deviceChannel, 0, &low, &high);
    FDwfAnalogOutNodeDataInfo(handle, deviceChannel, 0, &fewest, &most);
    FDwfAnalogOutNodeEnableSet(handle, deviceChannel, 0, 1);
    FDwfAnalogOutNodeFunctionSet(handle, deviceChannel, 0, 1);
    FDwfAnalogOutNodeFrequencySet(handle, deviceChannel, 0, frequency);
    FDwfAnalogOutNodeAmplitudeSet(handle, deviceChannel, 0, 1.0);
    FDwfAnalogOutNodeOffsetSet(handle, deviceChannel, 0, 0.0);
    FDwfAnalogOutNodeSymmetrySet(handle, deviceChannel, 0, 50.0);
    FDwfAnalogOutNodePhaseSet(handle, deviceChannel, 0, 0.0);
    FDwfAnalogOutRunSet(handle, deviceChannel, 0.0);
    FDwfAnalogOutRepeatSet(handle, deviceChannel, 0);
    FDwfAnalogOutIdleSet(handle, deviceChannel, 1);
    FDwfAnalogOutConfigure(handle, deviceChannel, 1);
}

} // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char action[16] = {0};
    if (nrhs < 1 || mxGetString(prhs[0], action, sizeof action) != 0) {
        mexErrMsgIdAndTxt("bench:usage", "bench_floor(action, ...)");
    }
    if (std::strcmp(action, "filllog") == 0) {
        fillCallLog(openHandle());
        return;
    }
    if (nrhs < 2) {
        mexErrMsgIdAndTxt("bench:usage", "bench_floor(action, sampleCount)");
    }
    if (std::strcmp(action, "wave") == 0 && nrhs == 6) {
        playSine(mxGetScalar(prhs[3]));
        return;
    }
    if (std::strcmp(action, "out") == 0 && nrhs == 3) {
        playOutputBlock(mxGetScalar(prhs[2]));
        return;
    }
    int sampleCount = static_cast<int>(mxGetScalar(prhs[1]));
    auto count = static_cast<size_t>(sampleCount);
    if (std::strcmp(action, "loop") == 0) {
        preallocate(channelOne, count);
        preallocate(channelTwo, count);
        plainReadout(openHandle(), channelOne.data(), channelTwo.data(), sampleCount);
    } else if (std::strcmp(action, "results") == 0 && nlhs == 2) {
        plhs[0] = mxCreateDoubleMatrix(count, 1, mxREAL);
        plhs[1] = mxCreateDoubleMatrix(count, 1, mxREAL);
        plainReadout(openHandle(), mxGetPr(plhs[0]), mxGetPr(plhs[1]), sampleCount);
    } else if (std::strcmp(action, "copy") == 0) {
        if (!copySource || copySource->size() != 2 * count) {
            copySource = std::make_unique<PageAlignedDoubles>(2 * count, 0.5);
            copyDestination = std::make_unique<PageAlignedDoubles>(2 * count, 0.0);
        }
        std::memcpy(copyDestination->data(), copySource->data(), copySource->bytes());
    } else {
        mexErrMsgIdAndTxt("bench:usage", "bench_floor: no action %s", action);
    }
}
