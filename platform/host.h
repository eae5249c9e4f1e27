// The host operations the module uses, from the host's own mex.h: MATLAB's, Octave's or the
// C++ test host's, chosen by the build.
#pragma once

#include <mex.h>
