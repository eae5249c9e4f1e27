// The tested arguments of one call, whatever its command, and the shapes of the checks and the
// work that the table of commands names.
#pragma once

#include "gateway/aio_request.h"
#include "gateway/digital_in_request.h"
#include "gateway/digital_io_request.h"
#include "gateway/digital_out_request.h"
#include "gateway/protocol_i2c_request.h"
#include "gateway/protocol_spi_request.h"
#include "gateway/protocol_uart_request.h"
#include "gateway/wave_request.h"
#include "instrument/analog_in/acquisition_settings.h"
#include "platform/host.h"

struct Request {
    AcquisitionSettings settings; // "configure": the settings to apply
    int readMode;                 // "in" and "start": 1, 2 or 12
    int outputChannel;            // "out": device channel index 0 or 1
    double outputVoltage;         // "out": volts, -5 to 5
    AioRequest aio;               // "aio": its form, and the node it reads or sets
    WaveRequest wave;             // "wave": the output and its waveform
    char serial[32];              // "open": the serial number of the instrument chosen
    int configuration;            // "open": its device configuration, or -1 for the default
    DioRequest dio;               // "dio": its form, pins and levels
    LogicRequest logic;           // "logic": the capture to program
    CaptureRequest capture;       // "capture": its form and pins
    PatternRequest pattern;       // "pattern": the pin and its pattern
    UartRequest uart;             // "uart": its action and arguments
    SpiRequest spi;               // "spi": its action and arguments
    I2cRequest i2c;               // "i2c": its action and arguments
};

// A request before any check has filled it in.
Request emptyRequest();

// Tests the arguments after the command word in their fixed order and fills in request; raises
// the error of the first check that fails. Nothing a checker does calls the instrument library.
using CheckRequest = void (*)(int nlhs, int nrhs, const mxArray* prhs[], Request* request);

// A command's work with its checked request; places its results in plhs.
using RunCommand = void (*)(int nlhs, const Request& request, mxArray* plhs[]);
