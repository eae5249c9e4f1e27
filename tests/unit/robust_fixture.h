// Helpers of the robustness suites: the three commands besides "configure" as one call each,
// and what a call's library log shows of the instrument's bring-up and applies.
#pragma once

#include "tests/unit/module_fixture.h"

#include <string>
#include <vector>

// "in" with as many results as the read mode gives: two for 12, else one.
HostOutcome in(double readMode);
HostOutcome out(double channel, double volts);
HostOutcome aio();

// Lines of the log that start with prefix.
int countCalls(const std::vector<std::string>& log, const std::string& prefix);
// Whether the log shows the instrument opened.
bool reopened(const std::vector<std::string>& log);
// Applies of acquisition settings the log shows: each starts by enabling all input channels.
int applies(const std::vector<std::string>& log);

// A 1 V sine of 1 kHz on both inputs, so that every trigger level within 1 V is crossed.
void sineOnBothInputs();
