// The choice between the generator and the pattern generator as the trigger the module starts,
// made alike for "in" and "start".
#include "instrument/analog_in/started_trigger.h"

#include "instrument/analog_in/generator_trigger.h"
#include "instrument/digital_out/pattern_trigger.h"

void prepareStartedTrigger(HDWF handle) {
    if (triggeredByGenerator()) {
        prepareGeneratorTrigger(handle);
    } else if (triggeredByPattern()) {
        preparePatternTrigger(handle);
    }
}

bool startTriggerOnceArmed(HDWF handle, bool (*stoppedOnInterrupt)(HDWF handle)) {
    if (triggeredByGenerator()) {
        return startWaveformsOnceArmed(handle, stoppedOnInterrupt);
    }
    if (triggeredByPattern()) {
        return startPatternsOnceArmed(handle, stoppedOnInterrupt);
    }
    return true;
}
