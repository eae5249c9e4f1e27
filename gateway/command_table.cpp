// The table of commands. A new command is one row here, plus its family's checks in gateway/
// and its work in the instrument's folder; the words are compared in the rows' order, as a
// whole and case-sensitively.
#include "gateway/command_table.h"

#include "errors/errors.h"
#include "gateway/aio_request.h"
#include "gateway/analog_in_request.h"
#include "gateway/analog_out_request.h"
#include "gateway/arguments.h"
#include "gateway/device_request.h"
#include "gateway/digital_in_request.h"
#include "gateway/digital_io_request.h"
#include "gateway/digital_out_request.h"
#include "gateway/protocol_i2c_request.h"
#include "gateway/protocol_spi_request.h"
#include "gateway/protocol_uart_request.h"
#include "gateway/stream_request.h"
#include "gateway/version.h"
#include "gateway/wave_request.h"

#include <cstring>

namespace {

// word, check, holds the library, probes, refused while streaming, sets, work
const CommandRow commandRows[] = {
    {"configure", checkConfigure, true, true, 1631, nullptr, runConfigure},
    {"in", checkIn, true, true, 1632, nullptr, runIn},
    {"out", checkOut, true, true, 0, outputLevelTargets, runOut},
    {"aio", checkAio, true, true, 0, aioTargets, runAio},
    // The version answers without the instrument: it must work when none is connected.
    {"version", checkVersion, false, false, 0, nullptr, reportVersions},
    {"wave", checkWave, true, true, 0, waveTargets, runWave},
    // The list needs no instrument, and "open" must work when the one held is gone, which is
    // when a user most needs another.
    {"devices", checkDevices, true, false, 0, nullptr, runDevices},
    {"open", checkOpen, true, false, 1634, nullptr, runOpen},
    {"start", checkStart, true, true, 1633, nullptr, runStart},
    // "read" takes from the stream's buffer and "stop" ends the worker.
    {"read", checkRead, false, false, 0, nullptr, runRead},
    {"stop", checkStop, false, false, 0, nullptr, runStop},
    // The digital pins: dio and pattern drive pins a stream does not use; the logic analyzer
    // would be programmed or read under a stream's record.
    {"dio", checkDio, true, true, 0, dioTargets, runDio},
    {"logic", checkLogic, true, true, 1265, nullptr, runLogic},
    {"capture", checkCapture, true, true, 1267, nullptr, runCapture},
    {"pattern", checkPattern, true, true, 0, patternTargets, runPattern},
    // The protocols work beside a stream: they use the digital pins alone.
    {"uart", checkUart, true, true, 0, uartTargets, runUart},
    {"spi", checkSpi, true, true, 0, spiTargets, runSpi},
    {"i2c", checkI2c, true, true, 0, i2cTargets, runI2c},
};

} // namespace

const CommandRow& recognizeCommand(const mxArray* word) {
    // The rows' words compared as matchWord compares them, without gathering them every call.
    char text[longestWord + 1];
    if (readText(word, text, sizeof text)) {
        for (const CommandRow& row : commandRows) {
            if (text[0] == row.word[0] && std::strcmp(text, row.word) == 0) {
                return row;
            }
        }
    }
    raiseValueError("Valid valued for command are: configure, in and out", 118);
}
