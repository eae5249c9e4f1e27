// The protocols' replay after a reopen: each configured again as it was last set.
#include "instrument/protocols/protocol_replay.h"

#include "instrument/instrument_state.h"
#include "instrument/protocols/i2c.h"
#include "instrument/protocols/spi.h"
#include "instrument/protocols/uart.h"

void markProtocolsForReplay() {
    ProtocolState& state = instrument.protocols;
    state.uartReplayPending = state.uartReplayPending || state.uartConfigured;
    state.spiReplayPending = state.spiReplayPending || state.spiConfigured;
    state.i2cReplayPending = state.i2cReplayPending || state.i2cConfigured;
}

void replayProtocols(int skippedProtocol) {
    ProtocolState& state = instrument.protocols;
    HDWF handle = instrument.deviceHandle;
    // Each configure clears its pending mark once it has succeeded; a failed one keeps it, for
    // the next call to try again.
    if (state.uartReplayPending && skippedProtocol != uartProtocol) {
        UartSettings settings = state.uart;
        configureUart(handle, settings);
    }
    if (state.spiReplayPending && skippedProtocol != spiProtocol) {
        SpiSettings settings = state.spi;
        configureSpi(handle, settings);
    }
    if (state.i2cReplayPending && skippedProtocol != i2cProtocol) {
        I2cSettings settings = state.i2c;
        configureI2c(handle, settings);
    }
}
