// The "version" command. The library's version needs no instrument, so nothing here opens or
// probes one: a user without an instrument can still report what is installed.
#include "gateway/version.h"

#include "errors/errors.h"
#include "platform/dwf.h"
#include "platform/host_build.h"

#include <cstring>

#ifndef SCOPEGATE_VERSION
#error "SCOPEGATE_VERSION must name the module's version, as the build defines it"
#endif
#define SCOPEGATE_TEXT(token) #token
#define SCOPEGATE_EXPANDED_TEXT(token) SCOPEGATE_TEXT(token)

const char* moduleVersion() {
    return SCOPEGATE_EXPANDED_TEXT(SCOPEGATE_VERSION);
}

void checkVersion(int nlhs, int nrhs, const mxArray*[], Request*) {
    if (nrhs != 1) {
        raiseArgumentError("", 106);
    }
    if (nlhs > 3) {
        raiseArgumentError("Wrong number of left hand side arguments", 108);
    }
}

void reportVersions(int nlhs, const Request&, mxArray* plhs[]) {
    if (nlhs >= 2) {
        // Zeroed before and terminated after, whatever the library writes.
        char libraryVersion[32];
        std::memset(libraryVersion, 0, sizeof libraryVersion);
        requireSuccess(FDwfGetVersion(libraryVersion), 107);
        libraryVersion[sizeof libraryVersion - 1] = '\0';
        plhs[1] = mxCreateString(libraryVersion);
    }
    if (nlhs == 3) {
        plhs[2] = mxCreateString(hostBuild());
    }
    plhs[0] = mxCreateString(moduleVersion());
}
