// The fault sweep's row: one library call of the module failed on purpose on one road that
// reaches it. A family lists its rows in tests/unit/robust_fault_sweep_<family>_test.cpp and
// registers them with SCOPEGATE_FAULT_SWEEP_ROWS; the checks every row runs, and the format,
// are written at the top of robust_fault_sweep_test.cpp.
#pragma once

#include "tests/unit/robust_fixture.h"

#include <vector>

// Which thread meets the fault.
enum class SweepThread {
    Host,   // the command's own call: the log ends with it and the two error queries
    Worker, // the stream's worker: the read after it reports it
};

struct SweepRow {
    int position;            // the position the failure raises
    const char* operation;   // the library call that fails, e.g. "FDwfAnalogOutConfigure"
    int nth;                 // which call of it fails, counted from the start of act
    const char* failingCall; // the start of that call's log line, '@' standing for the handle
    const char* road;        // how the call is reached: letters and digits, for the test's name
    // After a reset of the simulator and a fresh load of the module: brings the module to where
    // act starts. May be nullptr.
    void (*prepare)();
    // The command that meets the fault. It must not raise when no fault is armed.
    HostOutcome (*act)(const SweepRow& row);
    SweepThread thread;
    // Checks of the outputs in place of the common one (outputs as before act, and after a
    // reconnect's replay), or nullptr.
    void (*aftermath)();
    // True when the module makes calls of its own after the failing one before it raises
    // (e.g. reopening the configuration held before): the log then starts with the clean
    // run's calls, the failing one and the two error queries. May be left out.
    bool callsAfter = false;
};

// Every row of every family, for the coverage check.
std::vector<const SweepRow*>& registeredSweepRows();
// Positions whose sites a table of another form covers (the first sweep's Site table).
std::vector<int>& registeredSweepPositions();

bool registerSweepRows(const SweepRow* rows, size_t count);

// The common test of one row, instantiated once per family by SCOPEGATE_FAULT_SWEEP_ROWS.
class FaultSweepRow : public ModuleTest, public ::testing::WithParamInterface<const SweepRow*> {};
std::string sweepRowName(const ::testing::TestParamInfo<const SweepRow*>& info);
std::vector<const SweepRow*> sweepRowPointers(const SweepRow* rows, size_t count);

// One test per row, named <family>/FaultSweepRow.Fails/Site<position>_<road>_Call<nth>.
#define SCOPEGATE_FAULT_SWEEP_ROWS(family, rows)                                                   \
    static const bool family##SweepRowsRegistered =                                                \
        registerSweepRows(rows, sizeof(rows) / sizeof((rows)[0]));                                 \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        family, FaultSweepRow,                                                                     \
        ::testing::ValuesIn(sweepRowPointers(rows, sizeof(rows) / sizeof((rows)[0]))),             \
        sweepRowName)

// Helpers rows use.
HostOutcome wave(double channel, const char* shape, double frequency, double amplitude,
                 double offset);
HostOutcome startStream(double channels);
HostOutcome readStream(double channels);
HostOutcome stopStream();
HostOutcome openDevice(const std::string& serial, double configuration);
HostOutcome listDevices();
// Starts a stream of channel 1 and reads until a read raises, or until the worker has made the
// row's call and a read has followed it; the read that raised, else the last (an act for rows
// of SweepThread::Worker).
HostOutcome startAndReadUntilFailure(const SweepRow& row);
// A millisecond for the stream's worker.
void sweepPause();
// The instrument unplugged and plugged again: the next call opens it anew and replays what
// was set.
void reconnect();

// Acts more than one family uses.
HostOutcome listing(const SweepRow&); // "aio"
HostOutcome acquire(const SweepRow&); // "in" of input 1
HostOutcome openOther(const SweepRow&);
HostOutcome reconfigureHeld(const SweepRow&); // the held instrument opened in configuration 1
// A start that succeeds ends with its stream, so that the next start is not refused.
HostOutcome startThenStop(const SweepRow&);
