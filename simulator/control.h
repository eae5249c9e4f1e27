/* The simulated instrument's control interface: what tests, demos and the dwfsim MEX use to
   set up devices, arm faults, read the call log and look at what the device holds. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* What one analog output channel of the device holds now. Nodes: 0 carrier, 1 FM, 2 AM. */
typedef struct DwfsimOutputState {
    int nodeEnabled[3];
    unsigned char function[3];
    double frequency[3];
    double amplitude[3];
    double offset[3];
    int repeat;
    int started; /* FDwfAnalogOutConfigure with start 1 since the last change */
    /* volts at the output: last played sample * amplitude + offset, 0 unless started (dc: the
       offset; a periodic shape while it runs: its mean, the offset; after a burst: its idle
       level) */
    double level;
    double symmetry[3]; /* percent */
    double phase[3];    /* degrees */
    double runSeconds;  /* one run's length, 0 without end */
    int idle;           /* after a run: 0 disabled, 1 the offset, 2 the first value */
    int customSamples;  /* samples of the custom period (the last data block set) */
    int running;        /* started and its burst not over */
} DwfsimOutputState;

/* What the device holds now: the open device, or the first attached one when none is open. */
typedef struct DwfsimState {
    int attachedDevices;   /* devices plugged in */
    int openHandle;        /* handle of the open device, 0 when none is open */
    int openDevice;        /* number k (from 1) of the open device, 0 when none is open */
    int openConfiguration; /* the device configuration it is open in, -1 when none is open */
    int autoConfigure;
    int inputEnabled[2];
    int filter[2];
    double range[2]; /* the range in effect, peak to peak: 5.0 or 50.0 */
    double offset[2];
    double frequency; /* the rate in effect, as quantised */
    int bufferSize;
    int maxBuffer;
    int acquisitionMode;
    double recordLength;
    int triggerSource;
    double triggerAutoTimeout;
    double triggerHoldOff;
    int triggerType;
    int triggerChannel;
    int triggerCondition;
    double triggerLevel;
    double triggerHysteresis;
    DwfsimOutputState output[2];
    int analogIOEnabled;          /* master enable */
    double analogIONode[4][4];    /* [channel][node] values set with FDwfAnalogIOChannelNodeSet */
    double analogIOReading[4][4]; /* [channel][node] readings of the last FDwfAnalogIOStatus */
    int analogIOChannels;         /* channels FDwfAnalogIOChannelCount reports */
    int analogIONodeCount[4];     /* nodes FDwfAnalogIOChannelInfo reports per channel */
    int acquisitionState;         /* the state FDwfAnalogInStatus would report now */
    double clock;                 /* virtual seconds since the reset */
    int signalShape[2];           /* DWFSIM_SIGNAL_... added to each input */
    double signalAmplitude[2];
    double signalFrequency[2];
    double signalOffset[2];
    double noiseSigma;    /* volts of Gaussian noise on both inputs */
    double transferLimit; /* record-mode link, samples per second */
    int corruptChunk;     /* record fetch armed to be corrupted, 0 for none */
    int scriptedChunks;   /* rows of the scripted record, 0 for the FIFO model */
    double pace;          /* virtual seconds per wall-clock second, 0 when the clock runs free */
} DwfsimState;

/* One device's identity and whether it is attached, held by another program or open. */
typedef struct DwfsimDeviceInfo {
    char name[32];
    char serial[32];
    int plugged;
    int busy;
    int handle;        /* 0 when not open */
    int configuration; /* the device configuration it is open in, -1 when not open */
} DwfsimDeviceInfo;

/* Waveforms that dwfsimSetSignal adds to an input. */
#define DWFSIM_SIGNAL_NONE 0
#define DWFSIM_SIGNAL_DC 1
#define DWFSIM_SIGNAL_SINE 2
#define DWFSIM_SIGNAL_SQUARE 3
#define DWFSIM_SIGNAL_TRIANGLE 4

/* One scripted record fetch: what FDwfAnalogInStatusRecord reports for it. */
typedef struct DwfsimChunk {
    int available;
    int lost;
    int corrupted;
} DwfsimChunk;

/* Power-on state: one device attached, all handles closed, no faults, empty log, defaults. */
void dwfsimReset(void);
/* Number of attached devices (0 to 8); open handles of removed devices stop answering. */
void dwfsimSetDeviceCount(int count);
/* The open device (or the first attached one) stops answering and is detached; its handle
   stays invalid for good. */
void dwfsimUnplug(void);
/* Attaches again every device that was unplugged; it must be opened anew. */
void dwfsimPlug(void);
/* Devices by number k from 1, in slot order (the library's order when all are attached); k
   stays with its device while it is unplugged. Each returns 0 (and changes nothing) for a k
   that names no device (1 to the count of dwfsimSetDeviceCount), else 1. */
/* Device k alone stops answering and is detached; its handle stays invalid for good. */
int dwfsimUnplugDevice(int k);
/* Device k is attached again; it must be opened anew. */
int dwfsimPlugDevice(int k);
/* With busy 1, another program holds device k: enumeration lists it as opened and opening it
   fails with code 1 and "Devices are busy, used by other applications.". */
int dwfsimSetBusy(int k, int busy);
/* Device k's name, serial number, and whether it is attached, busy and open. */
int dwfsimGetDeviceInfo(int k, DwfsimDeviceInfo* info);
/* What device k holds now, as dwfsimGetState describes the open device. */
int dwfsimGetDeviceState(int k, DwfsimState* state);
/* Arms an unplug: right after the nth next call (1 = the very next) of the named operation
   has returned, the device is unplugged as by dwfsimUnplug, so that the calls after it find
   it gone. One unplug is armed at a time; arming again replaces it. Returns 0 (and changes
   nothing) for an unknown operation name or nth below 1, else 1. */
int dwfsimUnplugAfter(const char* operation, int nth);
/* With enabled 1, FDwfDeviceCloseAll numbers the next handles from 1 again, as a library
   might: a handle closed by it then names the device opened after it. 0 (the default) never
   reuses a handle. */
void dwfsimReuseHandles(int enabled);
/* Arms a fault: the nth next call (1 = the very next) of the named operation fails with the
   code and text (a line break is added when the text has none). Returns 0 for an unknown
   operation name or nth below 1, else 1. */
int dwfsimFail(const char* operation, int nth, int code, const char* text);
/* The library operations, by index from 0 while below dwfsimOperationCount(), for arming
   faults on each in turn or at random; null for an index out of range. */
int dwfsimOperationCount(void);
const char* dwfsimOperationName(int index);
/* Disarms every fault. */
void dwfsimClearFaults(void);
/* The call log, oldest first, bounded to the newest 100000 lines. dwfsimLogLine gives null
   for an index out of range; a line stays valid until the same thread's next dwfsimLogLine. */
int dwfsimLogCount(void);
const char* dwfsimLogLine(int index);
void dwfsimClearLog(void);
/* Largest analog-in buffer that FDwfAnalogInBufferSizeInfo reports (default 8192, kept within
   1 to 1048576); buffers set larger are cut to it. The smallest buffer is 16 samples, or the
   largest when that is smaller, so that tests can record from a tiny buffer. */
void dwfsimSetMaxBuffer(int samples);
void dwfsimGetState(DwfsimState* state);

/* Adds a waveform to what input channel (device index 0 or 1) sees, on top of the output of
   the same index: offset + amplitude * wave(frequency * t), the wave going from -1 to 1 (sine
   and triangle rise through 0 at t = 0, square starts high); DC is offset + amplitude. NONE
   removes it. Returns 0 (and changes nothing) for a bad channel, shape or number, else 1. */
int dwfsimSetSignal(int channel, int shape, double amplitude, double frequency, double offset);
/* Wires input (device index 0 or 1) to output (device index 0 or 1, or -1 for none) through a
   first-order low-pass of cutoff Hz (HUGE_VAL/Inf: directly), as an RC network would: exact
   for every waveform, from the low-pass's value at each change of the output. A new low-pass
   starts settled on what the output plays. The default is each input on the output of the
   same index, directly. Returns 0 (and changes nothing) for a bad input, output or cutoff. */
int dwfsimSetWire(int input, int output, double cutoff);
/* Gaussian noise of sigma volts (0 for none) on both inputs, fixed by the seed: the same seed
   and settings give the same samples. Returns 0 for a negative or non-finite sigma. */
int dwfsimSetNoise(double sigma, unsigned int seed);
/* Scales what input channel (device index 0 or 1) sees by gain (default 1), as a front end
   out of calibration would, noise and quantisation coming after it. Returns 0 (and changes
   nothing) for a bad channel or a gain that is not positive and finite, else 1. */
int dwfsimSetInputGain(int channel, double gain);
/* A trigger detector out of order: it looks at the samples lateSamples behind the ones it
   fires on (0 for none, at most 1000000), so that it fires that many samples after the edge,
   and at the level plus levelError volts. Returns 0 (and changes nothing) for a count out of
   range or a non-finite error, else 1. */
int dwfsimSetTriggerFault(int lateSamples, double levelError);
/* The record-mode link's transfer limit in samples per second (default 4e6); returns 0 for a
   value that is not positive. */
int dwfsimSetTransferLimit(double samplesPerSecond);
/* Arms corruption: the chunk-th record fetch after the trigger (1 = first) of the current or
   next record reports all its available samples corrupted, once; 0 disarms. */
void dwfsimCorruptChunk(int chunk);
/* Scripts record mode: the k-th fetch after the trigger reports chunks[k], and delivers that
   many samples of the signal, in order, after skipping its lost ones; the record is done at
   the last row (or earlier, at its length). count 0 returns to the FIFO model. Returns 0 for
   a negative count or value, or an available count above 1048576, else 1. */
int dwfsimSetRecordChunks(const DwfsimChunk* chunks, int count);
/* Arms a state: the status that makes the chunk-th record fetch after the trigger (1 = first)
   reports state (a DwfState code) in place of its own, once; the fetch itself is made as
   usual. 0 disarms. */
void dwfsimShowStateAtChunk(int chunk, int state);
/* Arms a state: the nth next FDwfAnalogInStatus that answers (1 = the very next) reports state
   (a DwfState code) in place of its own, once; 0 disarms. Returns 0 for a negative nth. */
int dwfsimShowStateAtStatus(int nth, int state);
/* Every device lists (and opens in) only its first count configurations, 0 to 4 (default 4).
   Returns 0 for a count out of range. */
int dwfsimSetConfigurationCount(int count);
/* FDwfEnumConfigInfo reports analogIn and analogOut channels (1 or 2 each) for configuration;
   only the report changes. Returns 0 for a value out of range. */
int dwfsimSetConfigurationChannels(int configuration, int analogIn, int analogOut);
/* Paces the virtual clock to the wall clock: with factor above 0, a status call that moves the
   clock returns only once factor virtual seconds have passed per wall-clock second (1: real
   time), so that an acquisition takes time as on the hardware; after a pause of the caller the
   next status call catches the clock up with the wall clock, so that samples keep coming while
   nobody polls and a record's FIFO overflows as on the hardware. 0 (the default) lets the
   clock run free. Returns 0 (and changes nothing) for a negative or non-finite factor, else 1. */
int dwfsimSetPace(double factor);
/* Analog I/O channels the device reports (0 to 16, default 4): the model's four, then generic
   supplies "Supply 5" to "Supply 16" with a settable enable, voltage and current each. */
void dwfsimSetAnalogIOChannels(int count);
/* Nodes one of the model's analog I/O channels (0 to 3) reports, from 0 to its full count (the
   default). Returns 0 for a bad channel or count. */
int dwfsimSetAnalogIONodeCount(int channel, int nodes);
/* Makes a node read value from the next FDwfAnalogIOStatus on, whatever it is set to. Returns
   0 for a bad channel (the model's 0 to 3 only) or node or a non-finite value. */
int dwfsimSetAnalogIOReading(int channel, int node, double value);
/* With enabled 1, every text the library writes (error text, names, labels, units) fills its
   whole buffer without a terminator: the text, then '#' up to the buffer's last byte, as a
   faulty library might. 0 returns to terminated texts. */
void dwfsimSetUnterminatedTexts(int enabled);

/* Faults of the instrument's timing, generators and digital pins, for checking that a self-test
   fails them; each by name, with value (the sound instrument's in brackets):
   "triggeredge"        1: an edge trigger fires on the opposite edge (0)
   "autotimeout"        the auto-timeout lasts value times the one set (1)
   "burstoffset"        an output's start triggers value samples after it, before it when
                        negative (0)
   "generatorfrequency" the outputs run at value times the frequency set (1)
   "acquisitiontime"    an acquisition's samples come value times their period apart: below 1
                        it ends early, above 1 it runs slow (1)
   "patternfrequency"   the pattern generator's channels play at value times the frequency set
                        (1)
   "stucklow"           the DIO pins of the mask value (bit k DIO k, 0 to 0xFFFF) read 0
                        whatever drives them, as a damaged input does: the static I/O, the logic
                        analyzer and the triggers read them so, while what the pin's own output
                        drives still reaches the pins wired to it (0)
   "stuckhigh"          the same, reading 1; a pin in both masks reads 0 (0)
   Factors lie above 0 and up to 1000. Returns 0 (and changes nothing) for another name or a
   value out of its range, else 1. */
int dwfsimSetInstrumentFault(const char* name, double value);

/* The digital pins (DIO 0 to 15) of every attached instrument, wired alike. A pin that nothing
   drives reads 0: the simulator's choice for a floating input. */
/* A jumper: from now on pin `to` reads what drives pin `from` (and whatever drives that pin's
   own jumper source, and so on). A pin has one jumper to it; a new one replaces the old.
   Returns 0 (and changes nothing) for a pin out of range, from equal to to, or a jumper that
   would close a loop, else 1. */
int dwfsimDigitalWire(int from, int to);
/* A jumper wire both ways, as on a bench: pin a reads what drives pin b and b what drives a
   (and what their other jumpers bring). It replaces the jumpers to both pins; the loop of its
   two pins is the one a jumper may close. Returns 0 (and changes nothing) for a pin out of
   range or a equal to b, else 1. */
int dwfsimDigitalWireBoth(int a, int b);
/* Removes every jumper. */
void dwfsimDigitalUnwire(void);
/* An outside square signal on pin: frequency in Hz (above 0, up to 50 MHz), duty in percent
   (above 0, below 100), rising now. Returns 0 (and changes nothing) for a bad pin or number. */
int dwfsimDigitalSignal(int pin, double frequency, double duty);
/* Removes the outside signal of pin, or of every pin for -1. Returns 0 for a bad pin. */
int dwfsimDigitalSignalOff(int pin);

/* What the digital half of the instrument holds now (the open one, or the first attached). */
typedef struct DwfsimPatternChannel {
    int enabled;
    int type;   /* 0 pulse, 1 custom, 2 random */
    int output; /* 0 push-pull, 1 open drain, 2 open source, 3 three-state */
    int idle;   /* 0 initial, 1 low, 2 high, 3 three-state */
    unsigned int divider;
    unsigned int dividerInit;
    unsigned int counterLow;
    unsigned int counterHigh;
    int counterInitHigh;
    unsigned int counterInit;
    int bits;         /* custom bits held */
    double frequency; /* Hz: a pulse's period, or a custom or random bit's rate; 0 steady */
} DwfsimPatternChannel;

typedef struct DwfsimDigitalState {
    unsigned int levels;    /* every pin's level now, bit k for DIO k */
    unsigned int dioEnable; /* static outputs in effect */
    unsigned int dioOutput;
    int driver[16];             /* 0 input, 1 dio, 2 pattern, 3 protocol engine */
    int jumperFrom[16];         /* the pin whose drivers pin k sees, -1 for none */
    double signalFrequency[16]; /* outside signals, 0 for none */
    double signalDuty[16];
    unsigned int pullUps;
    int patternState; /* what FDwfDigitalOutStatus reports */
    int patternTriggerSource;
    double patternRunSeconds;
    double patternWaitSeconds;
    unsigned int patternRepeat;
    DwfsimPatternChannel pattern[16];
    unsigned int logicDivider;
    double logicRate; /* Hz */
    int logicSampleFormat;
    int logicBufferSize;
    int logicMaxBuffer;
    int logicMode;
    int logicTriggerSource;
    int logicTriggerPosition; /* samples from the trigger on, as in effect */
    unsigned int logicPrefill;
    double logicAutoTimeout;
    unsigned int logicLevelLow, logicLevelHigh, logicEdgeRise, logicEdgeFall;
    int logicState; /* what FDwfDigitalInStatus would report now */
} DwfsimDigitalState;

void dwfsimGetDigitalState(DwfsimDigitalState* state);

/* The peers on the digital pins, for the protocols (UART, SPI, I2C), and their faults. Pins are
   DIO numbers 0 to 15. Each returns 0 (and changes nothing) for a value out of range, else 1. */
/* A 256-byte 24C02-type EEPROM at the 7-bit address (0 to 127), erased (0xFF), on SCL and SDA
   (-1: on whatever pins the instrument's I2C uses); up to 4, one per address. */
int dwfsimAddI2cEeprom(int address, int scl, int sda);
/* A 256-byte 25LC020A-type EEPROM, erased, whose active-low select is pin select; up to 4. */
int dwfsimAddSpiEeprom(int select);
/* The UART echo: it listens on pin listen and sends each byte back on pin answer, in the
   instrument's UART format. dwfsimSetUartEchoFormat gives it a format of its own (baud above 0,
   bits 5 to 8, parity 0 none, 1 odd, 2 even, 3 mark, 4 space, stop bits 1, 1.5 or 2, polarity 0
   normal or 1 inverted); baud 0 returns it to the instrument's. */
int dwfsimSetUartEcho(int listen, int answer);
int dwfsimSetUartEchoFormat(double baud, int bits, int parity, double stop, int polarity);
/* Removes every peer (I2C and SPI EEPROMs, the echo). */
void dwfsimRemovePeers(void);
/* The memory of the I2C EEPROM at address, or of the SPI EEPROM on select, into 256 bytes. */
int dwfsimI2cEepromMemory(int address, unsigned char memory[256]);
int dwfsimSpiEepromMemory(int select, unsigned char memory[256]);
/* Faults: byte index (1 = the address byte) of the next I2C transfer is refused (NAK), once,
   0 disarms; a device holds SDA low (held 1) or lets go (0); an addressed I2C device stretches
   the clock by seconds after each byte (0 for none); the nth next byte the echo sends has a
   wrong parity bit (a broken stop bit without parity), 0 disarms. */
int dwfsimI2cNakAt(int byteIndex);
void dwfsimI2cHoldBusLow(int held);
int dwfsimI2cStretch(double seconds);
int dwfsimUartParityErrorAt(int nth);

#ifdef __cplusplus
}
#endif
