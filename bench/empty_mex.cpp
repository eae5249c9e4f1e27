// bench_empty: a MEX file that does nothing and returns, so that what Octave itself spends on
// a call, with any arguments, can be set beside scopegate's.
#include <mex.h>

void mexFunction(int, mxArray*[], int, const mxArray*[]) {}
