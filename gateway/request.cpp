// The request before any check, as each call starts from it.
#include "gateway/request.h"

Request emptyRequest() {
    Request request = {
        unsetAcquisitionSettings, 0, 0, 0.0, noAioRequest, {}, "", -1, {}, {}, {}, {}, {}, {}, {}};
    return request;
}
