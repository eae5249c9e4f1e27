// The simulated instrument's process-wide state record and the value records it is made of.
#pragma once

#include "simulator/analog_in/scripted_status.h"
#include "simulator/devices/configuration_overrides.h"
#include "simulator/digital_io/digital_state.h"
#include "simulator/further_settings.h"
#include "simulator/instrument_faults.h"
#include "simulator/protocols/protocol_state.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxDevices = 8;
constexpr int kInputChannels = 2;
constexpr int kOutputChannels = 2;
constexpr int kOutputNodes = 3;
// The common model reports its four analog I/O channels; dwfsimSetAnalogIOChannels can add
// generic supplies after them, so that a host meets more settable nodes than the model has.
constexpr int kAioModelChannels = 4;
constexpr int kAioChannels = 16;
constexpr int kAioNodes = 4;
constexpr double kConverterHz = 100e6; // analog-in converter clock; one tick is 10 ns
constexpr int kMinBuffer = 16;
constexpr int kDefaultMaxBuffer = 8192;
constexpr int kLargestMaxBuffer = 1 << 20; // bound on dwfsimSetMaxBuffer
constexpr int kPlayRoom = 4096;            // free room FDwfAnalogOutNodePlayStatus reports
constexpr size_t kLogLimit = 100000;
// The generator of the common two-channel model (Analog Discovery 2), from the vendor's public
// reference manual and data sheet: 12 MHz bandwidth, +-5 V output range, a buffer of 4096
// samples per channel in the default device configuration.
constexpr double kGeneratorMaxFrequency = 12e6;
constexpr double kGeneratorMaxAmplitude = 5.0;
constexpr double kGeneratorOffsetLimit = 5.0;
constexpr int kGeneratorBuffer = 4096;

// Analog-in settings as the setters leave them.
struct AnalogInSettings {
    int enabled[kInputChannels];
    int filter[kInputChannels];
    double range[kInputChannels]; // peak to peak: 5.0 or 50.0
    double offset[kInputChannels];
    int64_t divider; // converter ticks per sample
    int bufferSize;
    int mode;
    double recordLength; // seconds, 0 without end
    int triggerSource;
    double triggerAutoTimeout;
    double triggerHoldOff;
    int triggerType;
    int triggerChannel;
    int triggerCondition;
    double triggerLevel;
    double triggerHysteresis;
    AnalogInSdk sdk;
};

// One analog output channel.
struct OutputChannel {
    int nodeEnabled[kOutputNodes];
    unsigned char function[kOutputNodes];
    double frequency[kOutputNodes];
    double amplitude[kOutputNodes];
    double offset[kOutputNodes];
    int repeat;
    bool started;                  // configured with start 1 since the last change of a setting
    double lastSample;             // last sample played or set, 0 before any
    double symmetry[kOutputNodes]; // percent
    double phase[kOutputNodes];    // degrees
    double runSeconds;             // length of one run, 0 without end
    int idle;                      // after a run: 0 disabled (0 V), 1 the offset, 2 the first value
    std::vector<double> customSamples; // the carrier's custom period, as the last data set
    uint64_t noiseSeed;                // fixes the noise period, drawn anew at each noise set
    int64_t startTick;                 // tick of the last start (after its wait)
    OutputSdk sdk;
};

// What one input sees of the generator: an output, directly or through a first-order low-pass.
struct InputWire {
    int output;    // device output index, -1 for none
    double cutoff; // Hz; infinite for a direct wire
};

// The low-pass's memory: its output at the last change of what it sees.
struct FilterMemory {
    int64_t tick;
    double volts;
};

// The steady-state response of a low-pass to a periodic waveform made of pieces, at the start
// of each piece; valid while revision is the output revision it was made for.
struct SteadyStateCache {
    uint64_t revision;
    const void* device;
    std::vector<double> pieceStart;
};

// The analog I/O settings and the readings of the last FDwfAnalogIOStatus.
struct AnalogIO {
    int masterEnable;
    double nodeValue[kAioChannels][kAioNodes];
    double reading[kAioChannels][kAioNodes];
    int statusEnable; // the master enable as the last FDwfAnalogIOStatus read it
};

// One (available, lost, corrupted) report of a record-mode fetch.
struct RecordChunk {
    int available;
    int lost;
    int corrupted;
};

// Where an analog-in acquisition stands.
enum AcquisitionPhase {
    PHASE_IDLE,        // never started, or stopped
    PHASE_CONFIGURING, // started; the next status begins sampling
    PHASE_PREFILLING,  // single mode: gathering the samples before the trigger
    PHASE_ARMED,       // looking for the trigger
    PHASE_RUNNING,     // triggered, gathering the rest
    PHASE_DONE,
};

// The trigger detector's memory between samples.
struct TriggerDetector {
    bool armedRising;  // has been below level - hysteresis since the last rising crossing
    bool armedFalling; // has been above level + hysteresis since the last falling crossing
};

// One analog-in acquisition, from FDwfAnalogInConfigure with start 1 on. It works on a copy
// of the settings taken at the start, so that setters called meanwhile change nothing of it.
struct Acquisition {
    AcquisitionPhase phase;
    AnalogInSettings settings;
    int64_t origin;        // tick of sample 0
    int64_t acquired;      // samples taken so far (sample indices 0..acquired-1)
    int64_t triggerSample; // sample index of the trigger event, -1 before it
    int64_t eligibleFrom;  // first sample index at which the trigger may fire
    int64_t forcedAt;      // sample index at which the auto-timeout fires, -1 without
    TriggerDetector detector;
    std::vector<double> ring[kInputChannels]; // single mode: the newest bufferSize samples
    int64_t recordTotal;   // record mode: samples of the whole record, -1 without end
    int64_t recordCursor;  // record mode: record samples delivered or lost so far
    int64_t lastFetchTick; // record mode: tick of the previous fetch
    double transferCredit; // record mode: samples the link may still move
    int chunks;            // record mode: fetches since the trigger
    std::vector<double> fetched[kInputChannels]; // the samples of the last fetch
    RecordChunk lastChunk;                       // record mode: the last fetch's report
    int64_t outputStartTick[kOutputChannels];    // tick an output was started while this ran, -1
};

// One device slot. A slot below Simulator::deviceCount is plugged in unless unplugged.
struct Device {
    char name[32];     // what FDwfEnumDeviceName reports
    char serial[32];   // what FDwfEnumSN reports, distinct for each slot
    bool unplugged;    // detached by dwfsimUnplug until dwfsimPlug
    bool busy;         // another program holds it: listed as opened, and its open fails
    int handle;        // 0 when not open
    int configuration; // the device configuration it was opened in; 0 when not open
    int autoConfigure;
    AnalogInSettings analogIn;
    OutputChannel outputs[kOutputChannels];
    AnalogIO analogIO;
    Acquisition acquisition;
    FilterMemory filters[kInputChannels]; // by input, for a wire with a low-pass
    DeviceSdk sdk;
    DigitalDevice digital;     // pins, static I/O, patterns, logic analyzer
    ProtocolEngines protocols; // the UART, SPI and I2C masters
};

// A fault armed with dwfsimFail.
struct Fault {
    int operation;
    int remaining; // calls of the operation until it fires; fires on reaching 0
    int code;
    std::string text;
};

// An unplug armed with dwfsimUnplugAfter.
struct ArmedUnplug {
    int operation; // the operation counted
    int remaining; // its calls until the unplug; 0 when none is armed
    bool due;      // the counted call has been made: unplug before anything else happens
};

// A generated waveform added to one input channel.
struct InputSignal {
    int shape; // DWFSIM_SIGNAL_...
    double amplitude;
    double frequency;
    double offset;
};

// Everything the simulator holds, for all devices and calls.
struct Simulator {
    Device devices[kMaxDevices];
    int deviceCount; // slots plugged in or unplugged, 0..8
    int nextHandle;  // handle of the next open; never reused until reset
    int lastErrorCode;
    char lastErrorText[512];
    std::vector<Fault> faults; // armed faults, in arming order
    ArmedUnplug armedUnplug;
    std::vector<std::string> log; // call log ring, at most kLogLimit lines
    size_t logOldest;             // index in log of the oldest line once the ring is full
    int maxBuffer;                // largest analog-in buffer
    int64_t clock;                // virtual time in converter ticks
    InputSignal signals[kInputChannels];
    double noiseSigma; // volts, 0 for none
    uint64_t noiseSeed;

    // Measurement faults injected on purpose (measurement_faults.cpp).
    double inputGain[kInputChannels]; // 1 unless a gain error is injected
    int64_t triggerLateSamples;       // samples the detector looks behind, 0 for none
    double triggerLevelError;         // volts added to the level the detector compares with

    double transferLimit; // record-mode link, samples per second
    int corruptChunk;     // record fetch (1 = first after the trigger) to corrupt, 0 none
    std::vector<RecordChunk> script; // scripted record fetches; empty for the FIFO model
    int aioChannelCount;             // analog I/O channels the device reports
    int aioNodeCount[kAioChannels];  // nodes each channel reports
    bool readingForced[kAioChannels][kAioNodes];
    double forcedReading[kAioChannels][kAioNodes];
    bool unterminatedTexts;   // texts fill their whole buffer, without a terminator
    bool reuseHandles;        // handles are numbered from 1 again after FDwfDeviceCloseAll
    double pace;              // virtual seconds per wall-clock second; 0: the clock runs free
    int64_t paceAnchorTick;   // the clock when the pacing was last anchored
    double paceAnchorSeconds; // the wall clock then, in seconds
    int shownStateChunk;      // record fetch (1 = first after the trigger) to show shownState
    int shownState;           // the DwfState its status reports in place of its own
    int pendingShownState;    // set by that fetch for the status making it; -1 for none
    InputWire wires[kInputChannels];         // by input device index
    uint64_t outputRevision;                 // counts every change of what an output plays
    SteadyStateCache steady[kInputChannels]; // by input
    uint64_t noiseDraws;                     // noise periods drawn since the reset
    int enumeratedConfigSlot;      // slot of the last FDwfEnumConfig, whose configurations
                                   // FDwfEnumConfigInfo describes; -1 before any
    ScriptedStatus scriptedStatus; // a status showing a chosen state (scripted_status.cpp)
    ConfigurationOverrides configurationOverrides; // configuration_overrides.cpp

    // Timing and generator faults injected on purpose (instrument_faults.h).
    InstrumentFaults instrumentFaults;
    ProtocolPeers peers; // the chips and the echo on the digital pins, and their faults
};

extern Simulator simulator;

// Power-on values of a device's settings, with the buffer size given; at every open.
void powerOnDevice(Device& device, int bufferSize);
// The outputs at power-on: stopped, at 0 V; also what closing a device leaves.
void powerOnOutputs(Device& device);
// The name and the serial number of the device in slot, distinct for each slot.
void assignIdentity(Device& device, int slot);
// The SDK's further settings at power-on (sdk_power_on.cpp).
void powerOnSdk(Device& device);
// The library's parameters (FDwfParamSet) back at their power-on values.
void resetLibraryParams();
// The generator channels' further settings at power-on, and the configuration held as they are.
void powerOnOutputSdk(Device& device);
// The analog I/O at power-on, readings included.
void powerOnAnalogIO(AnalogIO& analogIO);
