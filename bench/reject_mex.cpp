// bench_reject: a MEX file that only raises the error that scopegate('in', 3) raises, so that
// what Octave itself spends on an error can be set beside a rejected scopegate call.
#include <mex.h>

void mexFunction(int, mxArray*[], int, const mxArray*[]) {
    mexErrMsgIdAndTxt("Value:error", "Value error: %s\nPosition: %d\n%s\n", "", 219,
                      "Bitte help scopegate f\xC3\xBCr Details zur Benutzung aufrufen");
}
