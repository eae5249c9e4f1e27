// The I2C master's library calls, and the errors of a refused byte and of a bus held low.
#include "instrument/protocols/i2c.h"

#include "errors/errors.h"
#include "instrument/instrument_state.h"
#include "instrument/protocols/protocol_results.h"

#include <cstdio>
#include <cstring>

namespace {

unsigned char transmitBuffer[protocolDataCapacity];
unsigned char receiveBuffer[protocolDataCapacity];

// How long the master waits for a device that stretches the clock before the transfer fails.
constexpr double stretchTimeoutSeconds = 1.0;
// The addresses a scan asks: those below 0x08 and above 0x77 are reserved by the protocol.
constexpr int firstScannedAddress = 0x08;
constexpr int lastScannedAddress = 0x77;

[[noreturn]] void raiseBusHeldLow() {
    raiseFunctionError("The I2C bus is not free: SCL or SDA stays low. Check the pull-ups, "
                       "and that no device holds the bus",
                       1819);
}

// The transfer call failed: a bus held low is said as such; otherwise the library's error.
[[noreturn]] void raiseFailedTransfer(int position) {
    LibraryError error;
    readLastLibraryError(&error);
    int busFree = 1;
    if (FDwfDigitalI2cClear(instrument.deviceHandle, &busFree) == 1 && busFree == 0) {
        raiseBusHeldLow();
    }
    raiseLibraryError(error, position);
}

[[noreturn]] void raiseRefused(const I2cTransfer& transfer, int nak) {
    char what[120];
    if (nak == 1) {
        std::snprintf(what, sizeof what, "its address");
    } else if (nak >= 2 && nak <= transfer.txCount + 1) {
        std::snprintf(what, sizeof what, "data byte %d (0x%02X)", nak - 1,
                      transfer.tx[nak - 2] & 0xFF);
    } else if (transfer.reading && nak == transfer.txCount + 2) {
        std::snprintf(what, sizeof what, "its address for the read after the repeated start");
    } else {
        std::snprintf(what, sizeof what, "a byte");
    }
    char description[240];
    std::snprintf(description, sizeof description,
                  "The I2C device at address 0x%02X (%d) did not acknowledge %s: NAK at byte %d",
                  transfer.address, transfer.address, what, nak);
    raiseFunctionError(description, 1818);
}

} // namespace

bool configureI2c(HDWF handle, const I2cSettings& settings) {
    ProtocolState& state = instrument.protocols;
    state.i2cConfigured = false;
    requireSuccess(FDwfDigitalI2cReset(handle), 1821);
    requireSuccess(FDwfDigitalI2cStretchSet(handle, 1), 1822);
    requireSuccess(FDwfDigitalI2cRateSet(handle, settings.rate), 1823);
    requireSuccess(FDwfDigitalI2cReadNakSet(handle, 1), 1824);
    requireSuccess(FDwfDigitalI2cSclSet(handle, settings.scl), 1825);
    requireSuccess(FDwfDigitalI2cSdaSet(handle, settings.sda), 1826);
    requireSuccess(FDwfDigitalI2cTimeoutSet(handle, stretchTimeoutSeconds), 1827);
    int busFree = 0;
    requireSuccess(FDwfDigitalI2cClear(handle, &busFree), 1828);
    state.i2c = settings;
    state.i2cConfigured = true;
    state.i2cReplayPending = false;
    return busFree != 0;
}

void requireFreeBus(bool busFree) {
    if (!busFree) {
        raiseBusHeldLow();
    }
}

void transferI2c(const I2cTransfer& transfer, mxArray* plhs[], mxArray** nakResult) {
    HDWF handle = instrument.deviceHandle;
    unsigned char address = static_cast<unsigned char>(transfer.address << 1);
    if (transfer.txCount > 0) {
        std::memcpy(transmitBuffer, transfer.tx, static_cast<size_t>(transfer.txCount));
    }
    // Bytes a refused transfer never brought read as 0.
    if (transfer.reading) {
        std::memset(receiveBuffer, 0, static_cast<size_t>(transfer.rxCount));
    }
    int nak = 0;
    if (!transfer.reading) {
        if (FDwfDigitalI2cWrite(handle, address, transmitBuffer, transfer.txCount, &nak) != 1) {
            raiseFailedTransfer(1829);
        }
    } else if (transfer.txCount == 0) {
        if (FDwfDigitalI2cRead(handle, address, receiveBuffer, transfer.rxCount, &nak) != 1) {
            raiseFailedTransfer(1830);
        }
    } else if (FDwfDigitalI2cWriteRead(handle, address, transmitBuffer, transfer.txCount,
                                       receiveBuffer, transfer.rxCount, &nak) != 1) {
        raiseFailedTransfer(1831);
    }
    if (nak != 0 && nakResult == nullptr) {
        raiseRefused(transfer, nak);
    }
    if (transfer.reading) {
        plhs[0] = createByteColumn(receiveBuffer, transfer.rxCount);
    }
    if (nakResult != nullptr) {
        *nakResult = mxCreateDoubleScalar(nak);
    }
}

void scanI2c(mxArray* plhs[]) {
    HDWF handle = instrument.deviceHandle;
    int found[lastScannedAddress + 1];
    int count = 0;
    for (int address = firstScannedAddress; address <= lastScannedAddress; ++address) {
        int nak = 0;
        if (FDwfDigitalI2cWrite(handle, static_cast<unsigned char>(address << 1), transmitBuffer, 0,
                                &nak) != 1) {
            raiseFailedTransfer(1832);
        }
        if (nak == 0) {
            found[count++] = address;
        }
    }
    plhs[0] = mxCreateDoubleMatrix(1, static_cast<size_t>(count), mxREAL);
    double* row = mxGetPr(plhs[0]);
    for (int index = 0; index < count; ++index) {
        row[index] = found[index];
    }
}
