// The SPI master's library calls: configuration, the select, and the writes and reads in the
// word width the configuration chose (8, 16 or 32 bits a word).
#include "instrument/protocols/spi.h"

#include "errors/errors.h"
#include "instrument/instrument_state.h"
#include "instrument/protocols/protocol_results.h"

#include <cstdint>
#include <cstring>

namespace {

// The library's data lines: MOSI is DQ 0, MISO DQ 1; transfers use both (standard SPI).
constexpr int mosiLine = 0;
constexpr int misoLine = 1;
constexpr int standardSpi = 1;

// The words to send, in the width the library takes for the configured bits.
union WordBuffer {
    uint8_t bytes[protocolDataCapacity];
    uint16_t shorts[protocolDataCapacity];
    uint32_t words[protocolDataCapacity];
};
WordBuffer transmitBuffer;
WordBuffer receiveBuffer;

size_t wordBytes(int bits) {
    return bits <= 8 ? 1 : bits <= 16 ? 2 : 4;
}

template <typename Word> void narrowInto(Word* target, const unsigned int* words, int count) {
    for (int index = 0; index < count; ++index) {
        target[index] = static_cast<Word>(words[index]);
    }
}

// The words into the buffer in the width the library takes for bits; words of at most 8 bits
// come as bytes.
void fillTransmit(const ProtocolWords& sent, int bits) {
    if (bits <= 8) {
        std::memcpy(transmitBuffer.bytes, sent.bytes, static_cast<size_t>(sent.count));
    } else if (bits <= 16) {
        narrowInto(transmitBuffer.shorts, sent.words, sent.count);
    } else {
        narrowInto(transmitBuffer.words, sent.words, sent.count);
    }
}

int write(HDWF handle, int bits, int count) {
    if (bits <= 8) {
        return FDwfDigitalSpiWrite(handle, standardSpi, bits, transmitBuffer.bytes, count);
    }
    if (bits <= 16) {
        return FDwfDigitalSpiWrite16(handle, standardSpi, bits, transmitBuffer.shorts, count);
    }
    return FDwfDigitalSpiWrite32(handle, standardSpi, bits, transmitBuffer.words, count);
}

int writeRead(HDWF handle, int bits, int count, void* received) {
    if (bits <= 8) {
        return FDwfDigitalSpiWriteRead(handle, standardSpi, bits, transmitBuffer.bytes, count,
                                       static_cast<unsigned char*>(received), count);
    }
    if (bits <= 16) {
        return FDwfDigitalSpiWriteRead16(handle, standardSpi, bits, transmitBuffer.shorts, count,
                                         static_cast<unsigned short*>(received), count);
    }
    return FDwfDigitalSpiWriteRead32(handle, standardSpi, bits, transmitBuffer.words, count,
                                     static_cast<unsigned int*>(received), count);
}

int read(HDWF handle, int bits, int count, void* received) {
    if (bits <= 8) {
        return FDwfDigitalSpiRead(handle, standardSpi, bits, static_cast<unsigned char*>(received),
                                  count);
    }
    if (bits <= 16) {
        return FDwfDigitalSpiRead16(handle, standardSpi, bits,
                                    static_cast<unsigned short*>(received), count);
    }
    return FDwfDigitalSpiRead32(handle, standardSpi, bits, static_cast<unsigned int*>(received),
                                count);
}

// Raises the failure of a call within the select once the select is released again, so that
// the peer is never left selected; the call's own error is the one raised.
void requireWithinSelect(int libraryResult, int position) {
    if (libraryResult == 1) {
        return;
    }
    LibraryError error;
    readLastLibraryError(&error);
    ProtocolState& state = instrument.protocols;
    if (FDwfDigitalSpiSelect(instrument.deviceHandle, state.spi.select,
                             1 - state.spi.activeLevel) == 1) {
        state.spiReplayPending = false;
    }
    raiseLibraryError(error, position);
}

} // namespace

void configureSpi(HDWF handle, const SpiSettings& settings) {
    ProtocolState& state = instrument.protocols;
    state.spiConfigured = false;
    requireSuccess(FDwfDigitalSpiReset(handle), 1781);
    requireSuccess(FDwfDigitalSpiFrequencySet(handle, settings.frequency), 1782);
    requireSuccess(FDwfDigitalSpiClockSet(handle, settings.clock), 1783);
    if (settings.mosi >= 0) {
        requireSuccess(FDwfDigitalSpiDataSet(handle, mosiLine, settings.mosi), 1784);
    }
    if (settings.miso >= 0) {
        requireSuccess(FDwfDigitalSpiDataSet(handle, misoLine, settings.miso), 1785);
    }
    requireSuccess(FDwfDigitalSpiModeSet(handle, settings.mode), 1786);
    requireSuccess(FDwfDigitalSpiOrderSet(handle, settings.msbFirst), 1787);
    requireSuccess(FDwfDigitalSpiSelect(handle, settings.select, 1 - settings.activeLevel), 1788);
    state.spi = settings;
    state.spiConfigured = true;
    state.spiReplayPending = false;
}

void transferSpi(const SpiTransfer& transfer, mxArray* plhs[]) {
    HDWF handle = instrument.deviceHandle;
    const SpiSettings& settings = instrument.protocols.spi;
    int bits = settings.bits;
    // The words come into the module's buffer and go to the host once the select is released,
    // so that nothing of the host's can fail while the peer is selected.
    void* received = receiveBuffer.bytes;
    requireSuccess(FDwfDigitalSpiSelect(handle, settings.select, settings.activeLevel), 1789);
    // Until the select is released again, a failure leaves SPI to be configured again by the
    // next call, whose reset releases it: the peer is not left selected.
    instrument.protocols.spiReplayPending = true;
    int commandCount = transfer.command.count;
    int dataCount = transfer.data.count;
    if (commandCount > 0) {
        fillTransmit(transfer.command, bits);
        requireWithinSelect(write(handle, bits, commandCount), 1791);
    }
    if (dataCount > 0) {
        fillTransmit(transfer.data, bits);
        if (transfer.fullDuplex) {
            requireWithinSelect(writeRead(handle, bits, dataCount, received), 1790);
        } else {
            requireWithinSelect(write(handle, bits, dataCount), 1792);
        }
    }
    if (transfer.receiveCount > 0) {
        requireWithinSelect(read(handle, bits, transfer.receiveCount, received), 1793);
    }
    requireSuccess(FDwfDigitalSpiSelect(handle, settings.select, 1 - settings.activeLevel), 1794);
    instrument.protocols.spiReplayPending = false;
    if (transfer.fullDuplex || commandCount > 0 || transfer.receiveCount > 0) {
        int count = transfer.fullDuplex ? dataCount : transfer.receiveCount;
        void* data = nullptr;
        plhs[0] = createWordColumn(bits, count, &data);
        if (count > 0) {
            std::memcpy(data, receiveBuffer.bytes, wordBytes(bits) * static_cast<size_t>(count));
        }
    }
}
