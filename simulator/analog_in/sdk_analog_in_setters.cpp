// The scope's setters beyond scopegate's: reset, forcing the trigger, the trigger position,
// probe attenuation, the pulse detector's length, sampling, and the calls for features the
// model lacks (bandwidth, impedance, the counter, a noise buffer, several buffers).
#include "simulator/exported.h"

#include "simulator/simulator_lock.h"

#include "simulator/analog_in/acquisition.h"
#include "simulator/analog_in/acquisition_steps.h"
#include "simulator/analog_out/held_configuration.h"
#include "simulator/call_answers.h"

#include <cmath>

namespace {

// Changes the scope's further settings, resets them and forces its trigger. Most setters hand
// setScope two small functions: one judges the arguments, the other stores the value in the
// device's analogIn, and runs only once the handle and the arguments have passed. A value that is
// known but beyond the model fails as not supported, and one that makes no sense fails as a bad
// parameter. Calls for features the model lacks altogether end in answerNotSupported.
constexpr double kLongestPosition = 3600; // seconds of delay after the trigger, at most

// Sets one finite setting of the scope's further settings through set(settings).
template <typename Check, typename Set> int setScope(HDWF handle, Check valid, Set set) {
    // The handle is checked before the arguments, so a call with a bad handle and a bad value
    // reports the handle.
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // The check returns -1 for a good value or else the number of the error to set. This works
    // only while no SimulatorError is negative. The settings stay untouched when it fails.
    int problem = valid();
    if (problem >= 0) {
        return fail(static_cast<SimulatorError>(problem));
    }
    set(device->analogIn);
    return succeed();
}

// The earliest trigger position: the trigger at the buffer's last sample.
double earliestPosition(const AnalogInSettings& settings) {
    // Position 0 puts the trigger at the middle of the buffer, and the halving is an integer
    // division. With a buffer of 8192 samples and a divider of 10, the result is 4095 samples
    // before the middle, which is 40950 converter ticks.
    return -(settings.bufferSize / 2 - 1) * static_cast<double>(settings.divider) / kConverterHz;
}

} // namespace

int FDwfAnalogInReset(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInReset, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // The acquisition is stopped before the device is copied, so it does not run on while its
    // settings change.
    stopAcquisition(*device);
    // The power-on defaults are applied to a copy, and only its analogIn is taken back. Running
    // powerOnDevice on the device itself would reach beyond the scope's settings.
    Device fresh = *device;
    powerOnDevice(fresh, largestBufferOf(*device));
    device->analogIn = fresh.analogIn;
    return succeed();
}

// The trigger fires at the next sample the acquisition may trigger on, whatever its source.
int FDwfAnalogInTriggerForce(HDWF handle) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerForce, "%d", handle)) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // Only the tick is noted here. The call succeeds whether or not an acquisition is armed.
    device->sdk.forcedTriggerTick = startTickAfterNow(*device);
    return succeed();
}

int FDwfAnalogInTriggerPositionInfo(HDWF handle, double* minimum, double* maximum, double* steps) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerPositionInfo, "%d, %s, %s, %s", handle,
                   pointerArgument(minimum), pointerArgument(maximum), pointerArgument(steps))) {
        return 0;
    }
    Device* device = answeringDevice(handle);
    if (!device) {
        return 0;
    }
    // The lower end follows from the buffer size and divider now set, so a caller should ask again
    // after changing either of them.
    double low = earliestPosition(device->analogIn);
    // Samples per second at the current divider. Positions are counted in whole samples, and the
    // added 1 counts both ends: from -1 to 3600 seconds at 1000 samples per second there are
    // 3601001 positions.
    double rate = kConverterHz / static_cast<double>(device->analogIn.divider);
    return answerRange<double>(handle, minimum, maximum, steps, low, kLongestPosition,
                               std::floor((kLongestPosition - low) * rate) + 1);
}

int FDwfAnalogInTriggerPositionSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerPositionSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return setScope(
        handle,
        [&] {
            // Only the upper end is checked. An earlier position than the buffer can hold is
            // stored as given, and FDwfAnalogInTriggerPositionStatus tells what the acquisition
            // makes of it.
            return isFiniteNumber(seconds) && seconds <= kLongestPosition ? -1 : ERROR_PARAMETER;
        },
        [&](AnalogInSettings& settings) { settings.sdk.triggerPosition = seconds; });
}

int FDwfAnalogInTriggerPositionGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerPositionGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    return answerValue(handle, seconds,
                       [](const Device& d) { return d.analogIn.sdk.triggerPosition; });
}

// The position of the acquisition under way, as the buffer holds it: whole samples, and no
// earlier than the buffer's last sample.
int FDwfAnalogInTriggerPositionStatus(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerPositionStatus, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    return answerValue(handle, seconds, [](const Device& d) {
        // Takes the acquisition's own settings, so the answer can differ from the getter's, which
        // reads the position last set.
        const AnalogInSettings& settings = d.acquisition.settings;
        double samplePeriod = static_cast<double>(settings.divider) / kConverterHz;
        // With a buffer of 8192, 4096 samples before the trigger give position 0, and 1024 give
        // 3072 sample periods after it.
        return static_cast<double>(settings.bufferSize / 2 - preTriggerSamples(settings)) *
               samplePeriod;
    });
}

int FDwfAnalogInChannelAttenuationSet(HDWF handle, int channel, double attenuation) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelAttenuationSet, "%d, %d, %.10g", handle, channel,
                   attenuation)) {
        return 0;
    }
    return setScope(
        handle,
        [&] {
            // The channel is judged before the value, so a bad channel wins when both are wrong.
            // Zero and negative attenuations are refused.
            return !isChannelOrBoth(channel)                        ? ERROR_CHANNEL
                   : isFiniteNumber(attenuation) && attenuation > 0 ? -1
                                                                    : ERROR_PARAMETER;
        },
        [&](AnalogInSettings& settings) {
            for (int c = 0; c < kInputChannels; ++c) {
                // A negative channel that passed the check means both inputs, while channel 1
                // writes the second entry alone.
                if (channel < 0 || channel == c) {
                    settings.sdk.attenuation[c] = attenuation;
                }
            }
        });
}

int FDwfAnalogInChannelCouplingSet(HDWF handle, int channel, int coupling) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelCouplingSet, "%d, %d, %d", handle, channel, coupling)) {
        return 0;
    }
    // DC (0) is what the inputs do; AC (1) they cannot.
    return setScope(
        handle,
        [&] {
            // Nothing is stored on success, because the getter answers 0 for every valid channel.
            return !isChannelOrBoth(channel) ? ERROR_CHANNEL
                   : coupling == 0           ? -1
                   : coupling == 1           ? ERROR_NOT_SUPPORTED
                                             : ERROR_PARAMETER;
        },
        [](AnalogInSettings&) {});
}

int FDwfAnalogInTriggerFilterSet(HDWF handle, int filter) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerFilterSet, "%d, %d", handle, filter)) {
        return 0;
    }
    return setScope(
        handle,
        [&] {
            // Filters 1 and 2 exist for the inputs but not for the trigger detector, so they fail
            // as not supported and not as bad values.
            return filter == 0                  ? -1
                   : filter == 1 || filter == 2 ? ERROR_NOT_SUPPORTED
                                                : ERROR_PARAMETER;
        },
        [&](AnalogInSettings& settings) { settings.sdk.triggerFilter = filter; });
}

int FDwfAnalogInTriggerLengthSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLengthSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    // A length of 0 is accepted; negative values are refused.
    return setScope(
        handle, [&] { return isFiniteNumber(seconds) && seconds >= 0 ? -1 : ERROR_PARAMETER; },
        [&](AnalogInSettings& settings) { settings.sdk.triggerLength = seconds; });
}

int FDwfAnalogInTriggerLengthConditionSet(HDWF handle, int condition) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInTriggerLengthConditionSet, "%d, %d", handle, condition)) {
        return 0;
    }
    // Checked and kept so that the getter returns it; the model has no pulse detector for it to
    // steer.
    return setScope(
        handle, [&] { return condition >= 0 && condition <= 2 ? -1 : ERROR_PARAMETER; },
        [&](AnalogInSettings& settings) { settings.sdk.triggerLengthCondition = condition; });
}

// The converter's own clock alone paces the samples: an outside sampling source is not
// modelled.
int FDwfAnalogInSamplingSourceSet(HDWF handle, unsigned char source) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInSamplingSourceSet, "%d, %d", handle, source)) {
        return 0;
    }
    return setScope(
        handle,
        [&] { return source == 0    ? -1
                     : source <= 17 ? ERROR_NOT_SUPPORTED
                                    : ERROR_PARAMETER; },
        [&](AnalogInSettings& settings) { settings.sdk.samplingSource = source; });
}

int FDwfAnalogInSamplingSlopeSet(HDWF handle, int slope) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInSamplingSlopeSet, "%d, %d", handle, slope)) {
        return 0;
    }
    // All three slopes are accepted and stored, even though the only source that can be set is the
    // converter's own clock.
    return setScope(
        handle, [&] { return slope >= 0 && slope <= 2 ? -1 : ERROR_PARAMETER; },
        [&](AnalogInSettings& settings) { settings.sdk.samplingSlope = slope; });
}

int FDwfAnalogInSamplingDelaySet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInSamplingDelaySet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return setScope(
        handle, [&] { return isFiniteNumber(seconds) && seconds >= 0 ? -1 : ERROR_PARAMETER; },
        [&](AnalogInSettings& settings) { settings.sdk.samplingDelay = seconds; });
}

int FDwfAnalogInNoiseSizeSet(HDWF handle, int size) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInNoiseSizeSet, "%d, %d", handle, size)) {
        return 0;
    }
    return setScope(
        handle, [&] { return size == 0  ? -1
                             : size > 0 ? ERROR_NOT_SUPPORTED
                                        : ERROR_PARAMETER; },
        [](AnalogInSettings&) {});
}

int FDwfAnalogInBuffersSet(HDWF handle, int buffers) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBuffersSet, "%d, %d", handle, buffers)) {
        return 0;
    }
    return setScope(
        handle,
        [&] { return buffers == 1  ? -1
                     : buffers > 1 ? ERROR_NOT_SUPPORTED
                                   : ERROR_PARAMETER; },
        [](AnalogInSettings&) {});
}

int FDwfAnalogInChannelBandwidthSet(HDWF handle, int channel, double hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelBandwidthSet, "%d, %d, %.10g", handle, channel, hertz)) {
        return 0;
    }
    // Only the handle is passed on, so the channel and the bandwidth are not judged at all.
    return answerNotSupported(handle);
}

int FDwfAnalogInChannelBandwidthGet(HDWF handle, int channel, double* hertz) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelBandwidthGet, "%d, %d, %s", handle, channel,
                   pointerArgument(hertz))) {
        return 0;
    }
    // The pointer goes no further than beginCall, so the caller's variable keeps its old value.
    // The same holds for the outputs of the other unsupported calls below.
    return answerNotSupported(handle);
}

int FDwfAnalogInChannelImpedanceSet(HDWF handle, int channel, double ohms) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelImpedanceSet, "%d, %d, %.10g", handle, channel, ohms)) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInChannelImpedanceGet(HDWF handle, int channel, double* ohms) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInChannelImpedanceGet, "%d, %d, %s", handle, channel,
                   pointerArgument(ohms))) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInCounterInfo(HDWF handle, double* countMaximum, double* secondsMaximum) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInCounterInfo, "%d, %s, %s", handle, pointerArgument(countMaximum),
                   pointerArgument(secondsMaximum))) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInCounterSet(HDWF handle, double seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInCounterSet, "%d, %.10g", handle, seconds)) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInCounterGet(HDWF handle, double* seconds) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInCounterGet, "%d, %s", handle, pointerArgument(seconds))) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInCounterStatus(HDWF handle, double* count, double* hertz, int* tick) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInCounterStatus, "%d, %s, %s, %s", handle, pointerArgument(count),
                   pointerArgument(hertz), pointerArgument(tick))) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInBuffersStatus(HDWF handle, int* buffers) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInBuffersStatus, "%d, %s", handle, pointerArgument(buffers))) {
        return 0;
    }
    // This stays unsupported even though FDwfAnalogInBuffersGet answers 1, so a caller cannot take
    // the one for a sign of the other.
    return answerNotSupported(handle);
}

int FDwfAnalogInStatusNoise(HDWF handle, int channel, double* minimum, double* maximum, int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusNoise, "%d, %d, %s, %s, %d", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum), count)) {
        return 0;
    }
    return answerNotSupported(handle);
}

int FDwfAnalogInStatusNoise2(HDWF handle, int channel, double* minimum, double* maximum, int first,
                             int count) {
    SIMULATOR_LOCKED;
    if (!beginCall(OP_AnalogInStatusNoise2, "%d, %d, %s, %s, %d, %d", handle, channel,
                   pointerArgument(minimum), pointerArgument(maximum), first, count)) {
        return 0;
    }
    return answerNotSupported(handle);
}
