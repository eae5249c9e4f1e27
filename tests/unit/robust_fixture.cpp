// Helpers of the robustness suites.
#include "tests/unit/robust_fixture.h"

#include <algorithm>

HostOutcome in(double readMode) {
    return hostCall(readMode == 12 ? 2 : 1, {argText("in"), argDouble(readMode)});
}

HostOutcome out(double channel, double volts) {
    return hostCall(0, {argText("out"), argDouble(channel), argDouble(volts)});
}

HostOutcome aio() {
    return hostCall(0, {argText("aio")});
}

int countCalls(const std::vector<std::string>& log, const std::string& prefix) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0;
    }));
}

bool reopened(const std::vector<std::string>& log) {
    return countCalls(log, "FDwfDeviceOpen(") > 0;
}

int applies(const std::vector<std::string>& log) {
    return countCalls(log, "FDwfAnalogInChannelEnableSet(");
}

void sineOnBothInputs() {
    for (int channel : {0, 1}) {
        ASSERT_EQ(dwfsimSetSignal(channel, DWFSIM_SIGNAL_SINE, 1.0, 1000.0, 0.0), 1);
    }
}
