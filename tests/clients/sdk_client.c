/* A client of the instrument library written from its public reference manual, in C, run
   against the simulator: each scenario does what the manual describes and checks the physics
   of what comes back. Every input of the simulated device sees the output of the same index.
   Prints one line per check and "N passed, M failed" at the end; exits 1 on any failure. */
#include "platform/dwf.h"
#include "simulator/sdk_analog_in.h"
#include "simulator/sdk_analog_io.h"
#include "simulator/sdk_analog_out.h"
#include "simulator/sdk_device.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

/* The library's codes, as its manual numbers them. */
enum {
    STATE_DONE = 2,
    STATE_RUNNING = 3,
    STATE_WAIT = 7,
    TRIGSRC_NONE = 0,
    TRIGSRC_DETECTOR_ANALOG_IN = 2,
    TRIGSRC_ANALOG_OUT1 = 7,
    FUNC_SINE = 1,
    FUNC_SQUARE = 2,
    NODE_CARRIER = 0,
    NODE_AM = 2,
    SLOPE_RISE = 0,
    DECI_ANALOG_IN_BUFFER = 7,
    DECI_TEXT = -1,
    ERC_NOT_SUPPORTED = 4
};

static int passed;
static int failed;

static void check(int ok, const char* what) {
    printf("%s  %s\n", ok ? "PASS" : "FAIL", what);
    if (ok) {
        ++passed;
    } else {
        ++failed;
    }
}

static int near(double value, double expected, double tolerance) {
    return fabs(value - expected) <= tolerance;
}

/* Polls the scope until it is done, at most a bound of times. */
static int acquire(HDWF handle) {
    DwfState state = 0;
    for (int polls = 0; polls < 1000000; ++polls) {
        if (!FDwfAnalogInStatus(handle, 1, &state)) {
            return 0;
        }
        if (state == STATE_DONE) {
            return 1;
        }
    }
    return 0;
}

/* The scope on both channels at rate, buffer samples, 5 V range. */
static void setUpScope(HDWF handle, double rate, int buffer) {
    FDwfAnalogInChannelEnableSet(handle, -1, 1);
    FDwfAnalogInChannelRangeSet(handle, -1, 5.0);
    FDwfAnalogInFrequencySet(handle, rate);
    FDwfAnalogInBufferSizeSet(handle, buffer);
}

/* A sine on channel: frequency, amplitude, phase. */
static void setUpSine(HDWF handle, int channel, double hertz, double volts, double degrees) {
    FDwfAnalogOutNodeEnableSet(handle, channel, NODE_CARRIER, 1);
    FDwfAnalogOutNodeFunctionSet(handle, channel, NODE_CARRIER, FUNC_SINE);
    FDwfAnalogOutNodeFrequencySet(handle, channel, NODE_CARRIER, hertz);
    FDwfAnalogOutNodeAmplitudeSet(handle, channel, NODE_CARRIER, volts);
    FDwfAnalogOutNodePhaseSet(handle, channel, NODE_CARRIER, degrees);
}

/* The time of the first rising zero crossing at or after sample from, interpolated, in
   samples; -1 when none. */
static double risingCrossing(const double* samples, int count, int from) {
    for (int i = from + 1; i < count; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            return i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
        }
    }
    return -1;
}

static double peakToPeakHalf(const double* samples, int from, int to) {
    double low = samples[from], high = samples[from];
    for (int i = from; i < to; ++i) {
        low = samples[i] < low ? samples[i] : low;
        high = samples[i] > high ? samples[i] : high;
    }
    return (high - low) / 2;
}

static double largestMagnitude(const double* samples, int from, int to) {
    double largest = 0;
    for (int i = from; i < to; ++i) {
        largest = fabs(samples[i]) > largest ? fabs(samples[i]) : largest;
    }
    return largest;
}

static void enumeration(void) {
    /* The manual's samples pass 16 bytes: the text and its end must fit them. */
    char version[32];
    memset(version, 'x', sizeof version);
    check(FDwfGetVersion(version) && memchr(version, '\0', 16) != NULL && version[16] == 'x',
          "the version fits a 16-byte buffer");
    check(strspn(version, "0123456789.") == strlen(version) && strlen(version) > 0,
          "the version is digits and dots");
    int count = 0;
    check(FDwfEnum(0, &count) && count == 1, "one device enumerated");
    int id = 0, revision = 0;
    check(FDwfEnumDeviceType(0, &id, &revision) && id == 3 && revision == 3,
          "its type: Analog Discovery 2, revision C");
    char name[32], user[32], serial[32];
    check(FDwfEnumDeviceName(0, name) && strcmp(name, "Analog Discovery 2") == 0, "its name");
    check(FDwfEnumUserName(0, user) && strlen(user) > 0, "its user name");
    check(FDwfEnumSN(0, serial) && strncmp(serial, "SN:", 3) == 0, "its serial number");
    int opened = 1;
    check(FDwfEnumDeviceIsOpened(0, &opened) && opened == 0, "not opened yet");
    int configurations = 0;
    check(FDwfEnumConfig(0, &configurations) && configurations == 4, "four configurations");
    int buffer = 0;
    check(FDwfEnumConfigInfo(0, DECI_ANALOG_IN_BUFFER, &buffer) && buffer == 8192,
          "the first configuration's scope buffer: 8192");
    char text[256];
    check(FDwfEnumConfigInfo(1, DECI_TEXT, (int*)text) && strstr(text, "Scope 16k") != NULL,
          "the second configuration's text names its scope buffer");
    HDWF handle = 0;
    check(FDwfDeviceConfigOpen(0, 1, &handle) && handle != 0, "opened in configuration 1");
    int largest = 0;
    check(FDwfAnalogInBufferSizeInfo(handle, NULL, &largest) && largest == 16384,
          "that configuration's largest buffer");
    FDwfDeviceClose(handle);
}

static void sineReadBack(HDWF handle) {
    setUpSine(handle, 0, 1000, 1.5, 0);
    FDwfAnalogOutConfigure(handle, 0, 1);
    setUpScope(handle, 100e3, 8192);
    FDwfAnalogInTriggerSourceSet(handle, TRIGSRC_DETECTOR_ANALOG_IN);
    FDwfAnalogInTriggerChannelSet(handle, 0);
    FDwfAnalogInTriggerLevelSet(handle, 0);
    FDwfAnalogInTriggerConditionSet(handle, SLOPE_RISE);
    FDwfAnalogInConfigure(handle, 1, 1);
    static double samples[8192];
    double rate = 0;
    FDwfAnalogInFrequencyGet(handle, &rate);
    int ok = acquire(handle) && FDwfAnalogInStatusData(handle, 0, samples, 8192);
    double first = risingCrossing(samples, 8192, 0);
    double crossings = 0, last = first;
    for (double at = first; at >= 0; at = risingCrossing(samples, 8192, (int)at + 2)) {
        last = at;
        crossings += 1;
    }
    double hertz = (crossings - 1) / ((last - first) / rate);
    check(ok && near(hertz, 1000, 1), "the sine reads back at 1 kHz");
    check(ok && near(peakToPeakHalf(samples, 0, 8192), 1.5, 0.01), "at 1.5 V amplitude");
    check(near(samples[4096], 0, 0.1) && samples[4097] > samples[4095],
          "the trigger, a rising zero crossing, in the buffer's middle");
    double sample = 9;
    check(FDwfAnalogInStatusSample(handle, 0, &sample) && fabs(sample) <= 1.51,
          "the latest sample lies on the sine");
}

static void masterPhase(HDWF handle) {
    setUpSine(handle, 0, 1000, 1, 0);
    setUpSine(handle, 1, 1000, 1, 90);
    check(FDwfAnalogOutMasterSet(handle, 1, 0), "channel 2 follows channel 1");
    int master = -1;
    check(FDwfAnalogOutMasterGet(handle, 1, &master) && master == 0, "its master reads back");
    FDwfAnalogOutConfigure(handle, 0, 1);
    DwfState follower = 0;
    check(FDwfAnalogOutStatus(handle, 1, &follower) && follower == STATE_RUNNING,
          "starting the master starts the follower");
    setUpScope(handle, 1e6, 4000);
    FDwfAnalogInTriggerSourceSet(handle, TRIGSRC_NONE);
    FDwfAnalogInConfigure(handle, 1, 1);
    static double first[4000], second[4000];
    int ok = acquire(handle) && FDwfAnalogInStatusData(handle, 0, first, 4000) &&
             FDwfAnalogInStatusData(handle, 1, second, 4000);
    double a = risingCrossing(first, 4000, 1000);
    double b = risingCrossing(second, 4000, (int)a - 500);
    double degrees = (a - b) / 1000.0 * 360.0;
    check(ok && near(degrees, 90, 1), "channel 2 leads channel 1 by 90 degrees");
    FDwfAnalogOutConfigure(handle, -1, 0);
    FDwfAnalogOutMasterSet(handle, 1, 1);
}

static void waitBeforeBurst(HDWF handle) {
    setUpSine(handle, 0, 10e3, 1, 0);
    FDwfAnalogOutRunSet(handle, 0, 1e-3);
    FDwfAnalogOutWaitSet(handle, 0, 2e-3);
    FDwfAnalogOutRepeatSet(handle, 0, 1);
    double wait = 0;
    check(FDwfAnalogOutWaitGet(handle, 0, &wait) && wait == 2e-3, "the wait reads back");
    setUpScope(handle, 1e6, 8192);
    FDwfAnalogInTriggerSourceSet(handle, TRIGSRC_ANALOG_OUT1);
    /* The trigger 100 samples into the buffer: 3996 samples before its middle. */
    FDwfAnalogInTriggerPositionSet(handle, 3996e-6);
    FDwfAnalogInConfigure(handle, 1, 1);
    DwfState state = 0;
    while (FDwfAnalogInStatus(handle, 1, &state) && state != 1) {
    }
    FDwfAnalogOutConfigure(handle, 0, 1);
    DwfState output = 0;
    check(FDwfAnalogOutStatus(handle, 0, &output) && output == STATE_WAIT, "the output waits");
    static double samples[8192];
    int ok = acquire(handle) && FDwfAnalogInStatusData(handle, 0, samples, 8192);
    check(ok && largestMagnitude(samples, 0, 2095) < 0.01, "nothing in the 2 ms of the wait");
    check(ok && near(largestMagnitude(samples, 2105, 3095), 1, 0.01),
          "then the burst of 1 ms at 1 V");
    check(ok && largestMagnitude(samples, 3105, 8192) < 0.01, "and nothing after it");
    while (FDwfAnalogOutStatus(handle, 0, &output) && output != STATE_DONE) {
    }
    check(output == STATE_DONE, "the output's state comes to done");
    FDwfAnalogOutReset(handle, 0);
    FDwfAnalogInTriggerPositionSet(handle, 0);
}

/* The rising edge of a 1 kHz square with the trigger position at seconds. */
static double edgeAt(HDWF handle, double seconds) {
    FDwfAnalogInTriggerPositionSet(handle, seconds);
    FDwfAnalogInConfigure(handle, 1, 1);
    static double samples[4000];
    if (!acquire(handle) || !FDwfAnalogInStatusData(handle, 0, samples, 4000)) {
        return -1;
    }
    for (int i = 1; i < 4000; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            return i;
        }
    }
    return -1;
}

static void triggerPosition(HDWF handle) {
    FDwfAnalogOutNodeEnableSet(handle, 0, NODE_CARRIER, 1);
    FDwfAnalogOutNodeFunctionSet(handle, 0, NODE_CARRIER, FUNC_SQUARE);
    FDwfAnalogOutNodeFrequencySet(handle, 0, NODE_CARRIER, 300);
    FDwfAnalogOutNodeAmplitudeSet(handle, 0, NODE_CARRIER, 1);
    FDwfAnalogOutConfigure(handle, 0, 1);
    setUpScope(handle, 1e6, 4000);
    FDwfAnalogInTriggerSourceSet(handle, TRIGSRC_DETECTOR_ANALOG_IN);
    FDwfAnalogInTriggerChannelSet(handle, 0);
    FDwfAnalogInTriggerLevelSet(handle, 0);
    FDwfAnalogInTriggerConditionSet(handle, SLOPE_RISE);
    check(edgeAt(handle, 0) == 2000, "position 0: the edge in the buffer's middle");
    check(edgeAt(handle, 1e-3) == 1000, "position 1 ms: the edge 1000 samples earlier");
    check(edgeAt(handle, -0.5e-3) == 2500, "position -0.5 ms: 500 samples later");
    double position = 0;
    check(FDwfAnalogInTriggerPositionStatus(handle, &position) && near(position, -0.5e-3, 1e-9),
          "the acquisition's position");
    FDwfAnalogInTriggerPositionSet(handle, 0);
}

static void supplies(HDWF handle) {
    int channels = 0;
    check(FDwfAnalogIOChannelCount(handle, &channels) && channels == 4, "four analog I/O channels");
    char name[32], label[16];
    check(FDwfAnalogIOChannelName(handle, 0, name, label) && strcmp(label, "V+") == 0,
          "channel 0 is the positive supply");
    FDwfAnalogIOChannelNodeSet(handle, 0, 0, 1);
    FDwfAnalogIOChannelNodeSet(handle, 0, 1, 3.3);
    FDwfAnalogIOEnableSet(handle, 0);
    double volts = -1;
    int status = -1;
    FDwfAnalogIOStatus(handle);
    check(FDwfAnalogIOChannelNodeStatus(handle, 0, 1, &volts) && volts == 0 &&
              FDwfAnalogIOEnableStatus(handle, &status) && status == 0,
          "without the master enable the supply stays off");
    FDwfAnalogIOEnableSet(handle, 1);
    FDwfAnalogIOStatus(handle);
    check(FDwfAnalogIOChannelNodeStatus(handle, 0, 1, &volts) && near(volts, 3.3, 1e-9) &&
              FDwfAnalogIOEnableStatus(handle, &status) && status == 1,
          "with it the supply reads 3.3 V");
    int enabled = 0, settable = 0, readable = 0;
    double set = 0;
    check(FDwfAnalogIOEnableGet(handle, &enabled) && enabled == 1 &&
              FDwfAnalogIOEnableInfo(handle, &settable, &readable) && settable && readable &&
              FDwfAnalogIOChannelNodeGet(handle, 0, 1, &set) && near(set, 3.3, 1e-9),
          "the enable and the voltage read back as set");
    FDwfAnalogIOEnableSet(handle, 0);
}

static void autoConfigure(HDWF handle) {
    setUpSine(handle, 0, 1000, 1, 0);
    FDwfAnalogOutConfigure(handle, 0, 1);
    setUpScope(handle, 100e3, 1000);
    FDwfAnalogInTriggerSourceSet(handle, TRIGSRC_NONE);
    static double samples[1000];
    FDwfAnalogOutNodeAmplitudeSet(handle, 0, NODE_CARRIER, 2);
    DwfState state = 0;
    FDwfAnalogInConfigure(handle, 1, 1);
    int ok = acquire(handle) && FDwfAnalogInStatusData(handle, 0, samples, 1000);
    check(ok && FDwfAnalogOutStatus(handle, 0, &state) && state == STATE_RUNNING &&
              near(peakToPeakHalf(samples, 0, 1000), 2, 0.01),
          "auto-configure: a new amplitude plays on at once");
    FDwfDeviceAutoConfigureSet(handle, 0);
    int autoConfigure = 1;
    check(FDwfDeviceAutoConfigureGet(handle, &autoConfigure) && autoConfigure == 0,
          "auto-configure off reads back");
    FDwfAnalogOutNodeAmplitudeSet(handle, 0, NODE_CARRIER, 0.5);
    FDwfAnalogInConfigure(handle, 1, 1);
    ok = acquire(handle) && FDwfAnalogInStatusData(handle, 0, samples, 1000);
    check(ok && near(peakToPeakHalf(samples, 0, 1000), 2, 0.01),
          "without it nothing changes until configured");
    check(FDwfAnalogOutConfigure(handle, 0, 3), "configure 3 applies");
    FDwfAnalogInConfigure(handle, 1, 1);
    ok = acquire(handle) && FDwfAnalogInStatusData(handle, 0, samples, 1000);
    check(ok && FDwfAnalogOutStatus(handle, 0, &state) && state == STATE_RUNNING &&
              near(peakToPeakHalf(samples, 0, 1000), 0.5, 0.01),
          "and the channel plays on with the new amplitude");
    FDwfDeviceAutoConfigureSet(handle, 1);
    FDwfAnalogOutConfigure(handle, 0, 0);
}

static void notSupported(HDWF handle) {
    int code = 0;
    check(!FDwfAnalogOutNodeEnableSet(handle, 0, NODE_AM, 1) && FDwfGetLastError(&code) &&
              code == ERC_NOT_SUPPORTED,
          "a modulation node is not supported");
    check(!FDwfAnalogOutModeSet(handle, 0, 1) && FDwfGetLastError(&code) &&
              code == ERC_NOT_SUPPORTED,
          "a current mode is not supported");
}

int main(void) {
    enumeration();
    HDWF handle = 0;
    if (!FDwfDeviceOpen(-1, &handle)) {
        char text[512];
        FDwfGetLastErrorMsg(text);
        printf("FAIL  open: %s", text);
        return 1;
    }
    sineReadBack(handle);
    masterPhase(handle);
    waitBeforeBurst(handle);
    triggerPosition(handle);
    supplies(handle);
    autoConfigure(handle);
    notSupported(handle);
    FDwfDeviceCloseAll();
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
