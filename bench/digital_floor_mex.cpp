// bench_digital_floor: the floors of the digital commands inside Octave's process, on the
// instrument that scopegate opened and configured (both MEX files share one libdwfsim). Each
// makes the library calls of the scopegate call with the same arguments, the probe included,
// without checks:
//   bench_digital_floor('dio', pins, levels)     pins and levels: double vectors
//   levels = bench_digital_floor('dio')          a 1-by-16 logical row
//   d = bench_digital_floor('capture', n)        the record of n samples into a new uint16
//                                                column, returned
//   d = bench_digital_floor('capture', n, pins)  the same into a kept array, then one double
//                                                column per pin into a new result
//   bench_digital_floor('uart', 'write', data)   data: a uint8 vector
//   rx = bench_digital_floor('uart', 'read')
//   rx = bench_digital_floor('spi', 'transfer', data, cs)  cs: the select pin, active low
//   bench_digital_floor('i2c', 'write', address, data)
//   rx = bench_digital_floor('i2c', 'read', address, count)
#include "bench/floor_handle.h"
#include "bench/plain_capture.h"
#include "bench/plain_digital_calls.h"

#include <mex.h>

#include <cstring>
#include <vector>

namespace {

// The protocols' room, as the module's buffers.
constexpr int protocolCapacity = 65536;
unsigned char receiveBuffer[protocolCapacity];
// The words of a capture by pins, kept across calls as the module keeps them.
std::vector<unsigned short> captureWords;

// The probe scopegate makes before every command.
HDWF probedHandle() {
    HDWF handle = openHandle();
    FDwfAnalogInStatus(handle, 0, nullptr);
    return handle;
}

unsigned int pinMask(const mxArray* pins) {
    const double* values = mxGetPr(pins);
    unsigned int mask = 0;
    for (size_t index = 0; index < mxGetNumberOfElements(pins); ++index) {
        mask |= 1u << static_cast<int>(values[index]);
    }
    return mask;
}

unsigned int levelMask(const mxArray* pins, const mxArray* levels) {
    const double* pinValues = mxGetPr(pins);
    const double* levelValues = mxGetPr(levels);
    bool one = mxGetNumberOfElements(levels) == 1;
    unsigned int mask = 0;
    for (size_t index = 0; index < mxGetNumberOfElements(pins); ++index) {
        if (levelValues[one ? 0 : index] != 0) {
            mask |= 1u << static_cast<int>(pinValues[index]);
        }
    }
    return mask;
}

mxArray* levelRow(unsigned int levels) {
    mxArray* row = mxCreateLogicalMatrix(1, 16);
    mxLogical* values = mxGetLogicals(row);
    for (int pin = 0; pin < 16; ++pin) {
        values[pin] = (levels & (1u << pin)) != 0;
    }
    return row;
}

mxArray* byteColumn(const unsigned char* bytes, int count) {
    mxArray* column = mxCreateNumericMatrix(static_cast<size_t>(count), 1, mxUINT8_CLASS, mxREAL);
    if (count > 0) {
        std::memcpy(mxGetData(column), bytes, static_cast<size_t>(count));
    }
    return column;
}

const unsigned char* bytesOf(const mxArray* data) {
    return static_cast<const unsigned char*>(mxGetData(data));
}

int countOf(const mxArray* data) {
    return static_cast<int>(mxGetNumberOfElements(data));
}

bool isWord(const mxArray* argument, const char* word) {
    char text[16] = {0};
    return mxGetString(argument, text, sizeof text) == 0 && std::strcmp(text, word) == 0;
}

void capture(int nrhs, const mxArray* prhs[], mxArray* plhs[]) {
    int sampleCount = static_cast<int>(mxGetScalar(prhs[1]));
    auto rows = static_cast<size_t>(sampleCount);
    HDWF handle = probedHandle();
    if (nrhs == 2) {
        plhs[0] = mxCreateNumericMatrix(rows, 1, mxUINT16_CLASS, mxREAL);
        plainCaptureRecord(handle, static_cast<unsigned short*>(mxGetData(plhs[0])), sampleCount);
        return;
    }
    if (captureWords.size() != rows) {
        captureWords.assign(rows, 0);
    }
    plainCaptureRecord(handle, captureWords.data(), sampleCount);
    const double* pinValues = mxGetPr(prhs[2]);
    int pins[16];
    int pinCount = countOf(prhs[2]);
    for (int index = 0; index < pinCount; ++index) {
        pins[index] = static_cast<int>(pinValues[index]);
    }
    plhs[0] = mxCreateDoubleMatrix(rows, static_cast<size_t>(pinCount), mxREAL);
    plainPinColumns(captureWords.data(), sampleCount, pins, pinCount, mxGetPr(plhs[0]));
}

void protocol(const char* name, int nrhs, const mxArray* prhs[], mxArray* plhs[]) {
    if (std::strcmp(name, "uart") == 0 && isWord(prhs[1], "write") && nrhs == 3) {
        plainUartWrite(probedHandle(), bytesOf(prhs[2]), countOf(prhs[2]));
    } else if (std::strcmp(name, "uart") == 0 && isWord(prhs[1], "read") && nrhs == 2) {
        int count = plainUartRead(probedHandle(), receiveBuffer, protocolCapacity);
        plhs[0] = byteColumn(receiveBuffer, count);
    } else if (std::strcmp(name, "spi") == 0 && isWord(prhs[1], "transfer") && nrhs == 4) {
        int count = countOf(prhs[2]);
        plainSpiTransfer(probedHandle(), static_cast<int>(mxGetScalar(prhs[3])), bytesOf(prhs[2]),
                         receiveBuffer, count);
        plhs[0] = byteColumn(receiveBuffer, count);
    } else if (std::strcmp(name, "i2c") == 0 && isWord(prhs[1], "write") && nrhs == 4) {
        plainI2cWrite(probedHandle(), static_cast<int>(mxGetScalar(prhs[2])), bytesOf(prhs[3]),
                      countOf(prhs[3]));
    } else if (std::strcmp(name, "i2c") == 0 && isWord(prhs[1], "read") && nrhs == 4) {
        int count = static_cast<int>(mxGetScalar(prhs[3]));
        plainI2cRead(probedHandle(), static_cast<int>(mxGetScalar(prhs[2])), receiveBuffer, count);
        plhs[0] = byteColumn(receiveBuffer, count);
    } else {
        mexErrMsgIdAndTxt("bench:usage", "bench_digital_floor: no such form of %s", name);
    }
}

} // namespace

void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char action[16] = {0};
    if (nrhs < 1 || mxGetString(prhs[0], action, sizeof action) != 0) {
        mexErrMsgIdAndTxt("bench:usage", "bench_digital_floor(action, ...)");
    }
    if (std::strcmp(action, "dio") == 0 && nrhs == 1) {
        plhs[0] = levelRow(plainReadDio(probedHandle()));
    } else if (std::strcmp(action, "dio") == 0 && nrhs == 3) {
        plainDriveDio(probedHandle(), pinMask(prhs[1]), levelMask(prhs[1], prhs[2]));
    } else if (std::strcmp(action, "capture") == 0 && (nrhs == 2 || nrhs == 3)) {
        capture(nrhs, prhs, plhs);
    } else if (nrhs >= 2) {
        protocol(action, nrhs, prhs, plhs);
    } else {
        mexErrMsgIdAndTxt("bench:usage", "bench_digital_floor: no action %s", action);
    }
}
