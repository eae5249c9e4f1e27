// The one instrument state of the process, at its values at load.
#include "instrument/instrument_state.h"

InstrumentState instrument = {-1,    "",    defaultConfiguration,
                              0,     {},    unsetAcquisitionSettings,
                              false, false, {},
                              {},    {},    {},
                              {},    {},    {},
                              {}};
