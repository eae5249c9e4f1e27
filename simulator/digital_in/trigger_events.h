// The trigger events the instruments share, as the library's trigger sources: the scope's
// detector (2), the logic analyzer's detector (3), the pattern generator's start (6) and the
// analog outputs' starts (7, 8).
#pragma once

#include "simulator/state.h"

// Whether the logic analyzer's detector fires on word, previous being the sample before it:
// every pin of the low mask at 0, every pin of the high mask at 1, and, when an edge mask is
// set, an edge of one of its pins (rise, fall; both masks for either). Without any mask it
// never fires.
bool digitalDetectorFires(const LogicSettings& settings, uint32_t previous, uint32_t word);
// The tick of source's event at or after from, up to now, or -1 when there is none (yet, or
// for a source the model does not drive: the PC, the instruments' own starts, the externals).
int64_t triggerEventTick(Device& device, int source, int64_t from);
// A pattern generator armed on a trigger starts at its event, once it has come.
void resolvePatternStart(Device& device);

// The scope's trigger on a digital source (3: the logic analyzer's detector on the pins at the
// scope's own samples; 6: the pattern generator's start): the first sample of [from, to) that
// triggers, the auto-timeout's sample, or -1, as runTriggerDetector.
bool isDigitalTriggerSource(int source);
int64_t digitalSourceTrigger(const Device& device, const Acquisition& acquisition, int64_t from,
                             int64_t to);
