// The state every instrument folder shares: the instrument kept open across calls, the settings
// last stored, and what each output and node was last set to.
#pragma once

#include "instrument/analog_in/acquisition_settings.h"
#include "instrument/analog_out/waveform.h"
#include "instrument/digital_in/logic_state.h"
#include "instrument/digital_io/dio_state.h"
#include "instrument/digital_out/pattern_state.h"
#include "instrument/protocols/protocol_settings.h"
#include "platform/dwf.h"

// What an output was last set to.
enum class OutputKind {
    None,     // nothing since the load: the bring-up's 0 V
    Level,    // a constant level of "out"
    Waveform, // a waveform of "wave"
};

// The last setting of one output, played again after a reconnect.
struct OutputSetting {
    OutputKind kind;
    bool replayPending; // the instrument was reopened since, and the setting not played again
    int failedReplays;  // replays of it that failed since it was last played
    double volts;       // Level
    Waveform waveform;  // Waveform; its custom samples are in InstrumentState
};

// A node value "aio" set, to be set again after a reopen.
struct RememberedAioNode {
    int channel;
    int node;
    double value;
    bool replayPending; // the instrument was reopened since, and the value not set again
};

// The instrument family has a few settable nodes; room for many more.
constexpr int rememberedAioNodeLimit = 32;

struct RememberedAioNodes {
    int count;
    RememberedAioNode nodes[rememberedAioNodeLimit]; // in the order first set
};

// "open" taking over from the instrument held: what it was driven with, so that it is driven
// again, untouched, should the new one's bring-up or the setting of its outputs or digital pins
// fail.
struct SwitchInProgress {
    bool active;
    HDWF previousHandle;
    bool streamSettingsApplied;
    OutputSetting outputs[2];
    bool waveformOnDevice[2];
    RememberedAioNodes aioNodes;
    // The digital record a replay on the new instrument changes: the pins pending, the patterns
    // pending, the capture's state.
    DioSetting dio;
    bool patternsReplayPending;
    LogicState logic;
};

// The library's default device configuration, which an open without one chooses.
constexpr int defaultConfiguration = -1;

struct InstrumentState {
    HDWF deviceHandle; // the open, brought-up instrument; -1 before the first open
    // The serial number of the instrument held, the one every command drives and a reopen
    // looks for; empty until the first open, when the first free instrument is taken.
    char heldSerial[32];
    int heldConfiguration; // the device configuration it is opened in, or defaultConfiguration
    // An instrument opened for "open" whose bring-up failed: not held, closed at the next call.
    HDWF abandonedHandle;
    SwitchInProgress switchInProgress;
    AcquisitionSettings storedSettings; // the settings last stored by "configure"
    // A full apply of storedSettings and its settling wait are done, and no apply since has
    // failed; false from the start of every apply until that apply succeeds.
    bool configured;
    // A stream's record settings (largest buffer, record without end) are on the instrument in
    // place of the stored ones, until they are applied again.
    bool streamSettingsApplied;
    OutputSetting outputs[2]; // by device channel index
    bool waveformOnDevice[2]; // the output is (or may be, part-set) out of play mode
    double customSamples[2][customSampleCapacity]; // each output's custom period
    RememberedAioNodes aioNodes;
    DioSetting dio;          // the digital pins "dio" drives
    PatternState patterns;   // the pattern generator's pins
    LogicState logic;        // the logic analyzer's capture
    ProtocolState protocols; // what "uart", "spi" and "i2c" last configured
};

// The one instrument state of the process, from the module's load to its unload.
extern InstrumentState instrument;

// What the present call is about to set itself. A reopen's replay skips it, so that an old level
// is never played for a moment before the new one.
struct CallTargets {
    int outputChannel;        // device channel index the call sets, or -1
    int aioChannel;           // analog I/O channel of the node the call sets, or -1
    int aioNode;              // that node, or -1
    unsigned int digitalPins; // the digital pins the call drives (bit k DIO k), by dio or pattern
    int protocol;             // the ProtocolTarget the call configures, noProtocol (0) for none
};

constexpr CallTargets noCallTargets = {-1, -1, -1, 0u, noProtocol};
