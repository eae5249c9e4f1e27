// The floors of "dio" and of the protocols: the module's library calls without its checks.
#include "bench/plain_digital_calls.h"

namespace {

// What the floor drives, kept across calls as the module keeps it.
unsigned int drivenPins = 0;
unsigned int drivenLevels = 0;

constexpr int standardSpi = 1;
constexpr int bitsPerByte = 8;

} // namespace

void plainDriveDio(HDWF handle, unsigned int pins, unsigned int levels) {
    unsigned int driveable = 0;
    FDwfDigitalIOOutputEnableInfo(handle, &driveable);
    drivenPins |= pins;
    drivenLevels = (drivenLevels & ~pins) | (levels & pins);
    FDwfDigitalIOOutputSet(handle, drivenLevels & drivenPins);
    FDwfDigitalIOOutputEnableSet(handle, drivenPins);
}

unsigned int plainReadDio(HDWF handle) {
    FDwfDigitalIOStatus(handle);
    unsigned int levels = 0;
    FDwfDigitalIOInputStatus(handle, &levels);
    return levels;
}

void plainUartWrite(HDWF handle, const unsigned char* bytes, int count) {
    FDwfDigitalUartTx(handle, reinterpret_cast<char*>(const_cast<unsigned char*>(bytes)), count);
}

int plainUartRead(HDWF handle, unsigned char* received, int capacity) {
    int total = 0;
    while (total < capacity) {
        int count = 0;
        int parity = 0;
        FDwfDigitalUartRx(handle, reinterpret_cast<char*>(received + total), capacity - total,
                          &count, &parity);
        if (count <= 0) {
            break;
        }
        total += count;
    }
    return total;
}

void plainSpiTransfer(HDWF handle, int select, const unsigned char* sent, unsigned char* received,
                      int count) {
    FDwfDigitalSpiSelect(handle, select, 0);
    FDwfDigitalSpiWriteRead(handle, standardSpi, bitsPerByte, const_cast<unsigned char*>(sent),
                            count, received, count);
    FDwfDigitalSpiSelect(handle, select, 1);
}

void plainI2cWrite(HDWF handle, int address, const unsigned char* bytes, int count) {
    int nak = 0;
    FDwfDigitalI2cWrite(handle, static_cast<unsigned char>(address << 1),
                        const_cast<unsigned char*>(bytes), count, &nak);
}

void plainI2cRead(HDWF handle, int address, unsigned char* received, int count) {
    int nak = 0;
    FDwfDigitalI2cRead(handle, static_cast<unsigned char>(address << 1), received, count, &nak);
}
