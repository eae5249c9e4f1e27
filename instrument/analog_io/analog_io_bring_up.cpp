// The analog I/O's part of a newly opened instrument's bring-up: reset, master enable and the
// supplies' enables.
#include "instrument/analog_io/analog_io_bring_up.h"

#include "errors/errors.h"
#include "platform/sleep.h"

namespace {

constexpr int supplyWaitMilliseconds = 100;

} // namespace

void enableAnalogIO(HDWF handle, const SupplyEnables& enables) {
    requireSuccess(FDwfAnalogIOReset(handle), 723);
    requireSuccess(FDwfAnalogIOEnableSet(handle, 1), 725);
    requireSuccess(FDwfAnalogIOChannelNodeSet(handle, 0, 0, enables.first), 730);
    sleepMilliseconds(supplyWaitMilliseconds);
    requireSuccess(FDwfAnalogIOChannelNodeSet(handle, 1, 0, enables.second), 735);
}
