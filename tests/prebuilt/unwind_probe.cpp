// A MEX file linked as the ready-built one is, whose error unwinds through a frame with a
// cleanup. The ready-built module has no such frame on an error's way (it gives back what it
// holds before it raises, so that a longjmp loses nothing), but its link must carry one: a
// host that raises by a C++ exception then unwinds the module's frames with the module's own
// personality routine and the host's unwinder, and a static unwinder of the module's own
// aborts the process at the first cleanup. Called with an argument, it raises from inside a
// scope with a destructor; without one, it tells how many of those destructors have run.
#include "mex.h"

namespace {

int cleanupsRun = 0;

struct CountedCleanup {
    ~CountedCleanup() { ++cleanupsRun; }
};

} // namespace

void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray*[]) {
    if (nrhs == 0) {
        plhs[0] = mxCreateDoubleScalar(cleanupsRun);
        return;
    }
    CountedCleanup cleanup;
    mexErrMsgIdAndTxt("probe:raised", "raised through a cleanup");
}
