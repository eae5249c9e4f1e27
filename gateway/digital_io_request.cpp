// Request checking of "dio" and its work. Argument k is prhs[k - 1], the command word being
// argument 1.
#include "gateway/digital_io_request.h"

#include "errors/errors.h"
#include "gateway/arguments.h"
#include "gateway/digital_arguments.h"
#include "gateway/request.h"
#include "instrument/digital_io/dio_pins.h"

#include <cstdio>

namespace {

const char* const lhsMessage = "Wrong number of left hand side arguments";
const char* const releaseWords[] = {"z"};

} // namespace

void checkDio(int nlhs, int nrhs, const mxArray* prhs[], Request* request) {
    DioRequest& dio = request->dio;
    if (nrhs != 1 && nrhs != 3) {
        raiseArgumentError("dio takes no further arguments (the pins' levels), or pins and their "
                           "levels, or pins and 'z'",
                           1101);
    }
    if (nrhs == 1) {
        if (nlhs > 1) {
            raiseArgumentError(lhsMessage, 1103);
        }
        dio.form = nlhs == 1 ? DioForm::Read : DioForm::List;
        return;
    }
    requireNoResult(nlhs, 1105);
    PinList pins = readPinList(prhs[1]);
    if (pins.fault == PinListFault::NotPins) {
        raiseValueError("Pins must be a vector of whole numbers from 0 to 15 (DIO 0 to DIO 15)",
                        1107);
    }
    if (pins.fault == PinListFault::Repeated) {
        char description[96];
        std::snprintf(description, sizeof description,
                      "Pins must be distinct: DIO %d is given twice", pins.faultPin);
        raiseValueError(description, 1109);
    }
    dio.pins = pins.mask;
    if (mxIsChar(prhs[2])) {
        if (matchWord(prhs[2], releaseWords, 1) < 0) {
            raiseValueError("Levels must be 0 or 1 (double or logical), or 'z' to release the pins",
                            1111);
        }
        dio.form = DioForm::Release;
        return;
    }
    unsigned char levels[16];
    long count = readBits(prhs[2], levels, 16);
    if (count == -1 || count == -2) {
        raiseValueError("Levels must be 0 or 1 (double or logical), or 'z' to release the pins",
                        1111);
    }
    if (count != 1 && count != pins.count) {
        char description[128];
        std::snprintf(description, sizeof description,
                      "Levels must be one value for all pins or one per pin (%d)", pins.count);
        raiseValueError(description, 1113);
    }
    dio.form = DioForm::Drive;
    for (int index = 0; index < pins.count; ++index) {
        if (levels[count == 1 ? 0 : index] != 0) {
            dio.levels |= 1u << pins.pins[index];
        }
    }
}

CallTargets dioTargets(const Request& request) {
    CallTargets targets = noCallTargets;
    targets.digitalPins = request.dio.pins;
    return targets;
}

void runDio(int, const Request& request, mxArray* plhs[]) {
    const DioRequest& dio = request.dio;
    switch (dio.form) {
    case DioForm::List:
        listDioPins();
        break;
    case DioForm::Read:
        plhs[0] = readDioLevels();
        break;
    case DioForm::Drive:
        driveDioPins(dio.pins, dio.levels);
        break;
    case DioForm::Release:
        releaseDioPins(dio.pins);
        break;
    }
}
