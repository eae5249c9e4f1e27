// Setting up and running the digital commands that the instruction benchmark counts.
#include "bench/digital_scenario.h"

#include "bench/call_log_fill.h"
#include "bench/plain_capture.h"
#include "bench/plain_digital_calls.h"
#include "bench/scenario_calls.h"
#include "simulator/control.h"
#include "tests/host/test_host.h"

#include <cstring>

namespace {

constexpr int captureSamples = 1000000;
constexpr int protocolBytes = 256;
constexpr int spiSelect = 7;
constexpr int i2cAddress = 80;
const int capturedPins[] = {0, 1, 2, 3};
constexpr int capturedPinCount = 4;

ModuleEntry* entry = nullptr;

// The module's mexFunction, found once: the runs measured make no lookup.
ModuleEntry* moduleEntry() {
    if (entry == nullptr) {
        entry = loadedModuleEntry();
    }
    return entry;
}

// The protocols' data: the bytes 0 to 255, or the SPI EEPROM's read (0x03) from address 0 with
// as many bytes read.
std::vector<double> countingBytes(bool readCommand) {
    std::vector<double> bytes(protocolBytes, 0.0);
    for (int index = 0; index < protocolBytes; ++index) {
        bytes[static_cast<size_t>(index)] = readCommand ? 0.0 : index;
    }
    if (readCommand) {
        bytes[0] = 3;
    }
    return bytes;
}

unsigned char plainBytes[protocolBytes];
unsigned char spiReadCommand[protocolBytes] = {3};
unsigned char receivedBytes[65536];
std::vector<unsigned short> plainWords(captureSamples);

mxArray* byteArgument(bool readCommand) {
    return argNumbers(mxUINT8_CLASS, 1, protocolBytes, countingBytes(readCommand));
}

HDWF probed(HDWF handle) {
    FDwfAnalogInStatus(handle, 0, nullptr);
    return handle;
}

void destroyByteColumn(const unsigned char* bytes, int count) {
    mxArray* column = mxCreateNumericMatrix(static_cast<size_t>(count), 1, mxUINT8_CLASS, mxREAL);
    std::memcpy(mxGetData(column), bytes, static_cast<size_t>(count));
    mxDestroyArray(column);
}

const std::vector<DigitalCase> cases = {
    {"dio",
     "dio [0 1 2], [1 0 1]",
     {{0,
       [] {
           return std::vector<mxArray*>{argText("dio"), argDoubles(1, 3, {0, 1, 2}),
                                        argDoubles(1, 3, {1, 0, 1})};
       }}},
     [](HDWF handle) { plainDriveDio(probed(handle), 0x7u, 0x5u); }},
    {"dioread",
     "levels = dio",
     {{1, [] { return std::vector<mxArray*>{argText("dio")}; }}},
     [](HDWF handle) {
         unsigned int levels = plainReadDio(probed(handle));
         mxArray* row = mxCreateLogicalMatrix(1, 16);
         mxLogical* values = mxGetLogicals(row);
         for (int pin = 0; pin < 16; ++pin) {
             values[pin] = (levels & (1u << pin)) != 0;
         }
         mxDestroyArray(row);
     }},
    {"capture",
     "capture: 1e6 samples, record mode",
     {{1, [] { return std::vector<mxArray*>{argText("capture")}; }}},
     [](HDWF handle) {
         mxArray* words = mxCreateNumericMatrix(captureSamples, 1, mxUINT16_CLASS, mxREAL);
         plainCaptureRecord(probed(handle), static_cast<unsigned short*>(mxGetData(words)),
                            captureSamples);
         mxDestroyArray(words);
     }},
    {"capturepins",
     "capture, pins [0 1 2 3]",
     {{1,
       [] {
           return std::vector<mxArray*>{argText("capture"), argDoubles(1, 4, {0, 1, 2, 3})};
       }}},
     [](HDWF handle) {
         plainCaptureRecord(probed(handle), plainWords.data(), captureSamples);
         mxArray* columns = mxCreateDoubleMatrix(captureSamples, capturedPinCount, mxREAL);
         plainPinColumns(plainWords.data(), captureSamples, capturedPins, capturedPinCount,
                         mxGetPr(columns));
         mxDestroyArray(columns);
     }},
    {"uart",
     "uart write, read: 256 bytes echoed",
     {{0,
       [] {
           return std::vector<mxArray*>{argText("uart"), argText("write"), byteArgument(false)};
       }},
      {1,
       [] {
           return std::vector<mxArray*>{argText("uart"), argText("read")};
       }}},
     [](HDWF handle) {
         plainUartWrite(probed(handle), plainBytes, protocolBytes);
         int count = plainUartRead(probed(handle), receivedBytes, sizeof receivedBytes);
         destroyByteColumn(receivedBytes, count);
     }},
    {"spi",
     "spi transfer: 256 bytes",
     {{1,
       [] {
           return std::vector<mxArray*>{argText("spi"), argText("transfer"), byteArgument(true)};
       }}},
     [](HDWF handle) {
         plainSpiTransfer(probed(handle), spiSelect, spiReadCommand, receivedBytes, protocolBytes);
         destroyByteColumn(receivedBytes, protocolBytes);
     }},
    {"i2cwrite",
     "i2c write: 256 bytes",
     {{0,
       [] {
           return std::vector<mxArray*>{argText("i2c"), argText("write"), argDouble(i2cAddress),
                                        byteArgument(false)};
       }}},
     [](HDWF handle) { plainI2cWrite(probed(handle), i2cAddress, plainBytes, protocolBytes); }},
    {"i2cread",
     "i2c read: 256 bytes",
     {{1,
       [] {
           return std::vector<mxArray*>{argText("i2c"), argText("read"), argDouble(i2cAddress),
                                        argDouble(protocolBytes)};
       }}},
     [](HDWF handle) {
         plainI2cRead(probed(handle), i2cAddress, receivedBytes, protocolBytes);
         destroyByteColumn(receivedBytes, protocolBytes);
     }},
};

} // namespace

const std::vector<DigitalCase>& digitalCases() {
    return cases;
}

HDWF setUpDigitalScenario() {
    dwfsimReset();
    dwfsimSetTransferLimit(1.0e12);
    dwfsimDigitalSignal(3, 10e3, 50);
    dwfsimSetUartEcho(10, 11);
    dwfsimAddSpiEeprom(spiSelect);
    dwfsimAddI2cEeprom(i2cAddress, -1, -1);
    hostLoad(SCOPEGATE_TESTHOST_MODULE);
    stopOnRaise(hostCall(1, {argText("dio")}), "dio");
    stopOnRaise(hostCall(0, {argText("logic"), argDouble(captureSamples), argDouble(1e6)}),
                "logic");
    stopOnRaise(hostCall(0, {argText("uart"), argText("configure"), argDouble(1e6), argDouble(10),
                             argDouble(11)}),
                "uart configure");
    stopOnRaise(hostCall(0, {argText("spi"), argText("configure"), argDouble(1e6), argDouble(4),
                             argDouble(5), argDouble(6), argDouble(spiSelect)}),
                "spi configure");
    stopOnRaise(hostCall(0, {argText("i2c"), argText("configure"), argDouble(400e3), argDouble(8),
                             argDouble(9)}),
                "i2c configure");
    for (int index = 0; index < protocolBytes; ++index) {
        plainBytes[index] = static_cast<unsigned char>(index);
    }
    DwfsimState state;
    dwfsimGetState(&state);
    fillCallLog(state.openHandle);
    return state.openHandle;
}

ModuleRun::ModuleRun(const DigitalCase& digitalCase) : calls(digitalCase.moduleCalls) {
    for (const ModuleCall& call : calls) {
        arguments.push_back(call.arguments());
    }
}

ModuleRun::~ModuleRun() {
    for (const std::vector<mxArray*>& callArguments : arguments) {
        for (mxArray* argument : callArguments) {
            mxDestroyArray(argument);
        }
    }
}

void ModuleRun::run() {
    for (size_t index = 0; index < calls.size(); ++index) {
        mxArray* results[2] = {nullptr, nullptr};
        std::vector<mxArray*>& callArguments = arguments[index];
        moduleEntry()(calls[index].nlhs, results, static_cast<int>(callArguments.size()),
                      const_cast<const mxArray**>(callArguments.data()));
        for (mxArray* result : results) {
            if (result != nullptr) {
                mxDestroyArray(result);
            }
        }
    }
}

std::string firstDigitalCallDifference(const DigitalCase& digitalCase, HDWF handle) {
    ModuleRun module(digitalCase);
    dwfsimClearLog();
    module.run();
    std::vector<std::string> moduleCalls = takeLog();
    digitalCase.plain(handle);
    std::vector<std::string> plainCalls = takeLog();
    fillCallLog(handle);
    std::string difference = firstLogDifference(moduleCalls, plainCalls, "plain");
    return difference.empty() ? difference
                              : std::string(digitalCase.description) + ": " + difference;
}
