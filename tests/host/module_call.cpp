// One call of the module's mexFunction, framed as a host frames it.
#include "host_array.h"
#include "host_misuse.h"
#include "host_state.h"
#include "module_activity.h"
#include "test_host.h"

#include "utf16.h"

#include <algorithm>
#include <cstdio>
#include <set>

using testhost::hostState;

namespace {

// Slots after plhs that the module must leave alone: a write there would land past the end of
// a real host's array.
constexpr size_t guardSlots = 8;

std::string renderedValue(const mxArray* value);

// One element of a struct array as "field=value ...".
std::string renderedElement(const mxArray& array, size_t element) {
    std::string text;
    for (size_t field = 0; field < array.fieldNames.size(); ++field) {
        text += (field > 0 ? " " : "") + array.fieldNames[field] + "=" +
                renderedValue(array.elements[element * array.fieldNames.size() + field].get());
    }
    return text;
}

std::string renderedValue(const mxArray* value) {
    if (value == nullptr) {
        return "[]";
    }
    switch (value->classId) {
    case mxCHAR_CLASS:
        return "'" + testhost::utf8FromUtf16(value->characters) + "'";
    case mxLOGICAL_CLASS:
        return value->rows * value->columns == 1
                   ? (testhost::valuesOf(*value)[0] != 0 ? "true" : "false")
                   : "logical";
    case mxSTRUCT_CLASS: {
        std::string text = "[";
        for (size_t element = 0; element < value->rows * value->columns; ++element) {
            text += (element > 0 ? "; " : "") + renderedElement(*value, element);
        }
        return text + "]";
    }
    default:
        if (value->real.size() == 1) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", value->real[0]);
            return number;
        }
        return std::to_string(value->rows) + "x" + std::to_string(value->columns);
    }
}

HostOutcome::Result copiedResult(const mxArray& array) {
    HostOutcome::Result result;
    if (array.classId == mxSTRUCT_CLASS) {
        for (size_t element = 0; element < array.rows * array.columns; ++element) {
            result.structElements.push_back(renderedElement(array, element));
        }
    }
    result.present = true;
    result.rows = array.rows;
    result.columns = array.columns;
    if (array.classId == mxCHAR_CLASS) {
        result.values.assign(array.characters.begin(), array.characters.end());
    } else if (array.classId == mxSTRUCT_CLASS) {
        result.fieldNames = array.fieldNames;
        for (const auto& field : array.elements) {
            result.fields.push_back(field ? copiedResult(*field) : HostOutcome::Result{});
        }
    } else {
        result.values = testhost::valuesOf(array);
    }
    result.classId = array.classId;
    return result;
}

} // namespace

HostOutcome hostCall(int nlhs, const std::vector<mxArray*>& arguments) {
    if (!hostIsLoaded()) {
        testhost::failHost("hostCall with no module loaded");
    }
    if (nlhs < 0) {
        testhost::failHost("hostCall with nlhs " + std::to_string(nlhs));
    }
    for (size_t index = 0; index < arguments.size(); ++index) {
        if (!testhost::isLiveArray(arguments[index])) {
            testhost::failHost("hostCall: argument " + std::to_string(index) +
                               " is no live array (each built array goes to one call only)");
        }
    }
    const std::vector<const mxArray*> prhs(arguments.begin(), arguments.end());
    const size_t slots = std::max(nlhs, 1);
    std::vector<mxArray*> plhs(slots + guardSlots, nullptr);

    HostOutcome outcome;
    testhost::beginActivity(testhost::Activity::call);
    hostState.callArguments = prhs;
    testhost::runModuleCode(
        [&] {
            hostState.entry(nlhs, plhs.data(), static_cast<int>(prhs.size()),
                            prhs.empty() ? nullptr : const_cast<const mxArray**>(prhs.data()));
        },
        "mexFunction", outcome);
    hostState.callArguments.clear();

    for (size_t slot = slots; slot < plhs.size(); ++slot) {
        if (plhs[slot] != nullptr) {
            testhost::recordMisuse("mexFunction wrote plhs[" + std::to_string(slot) +
                                   "] with nlhs " + std::to_string(nlhs) + ": only plhs[0.." +
                                   std::to_string(slots - 1) + "] exist");
        }
    }
    if (!outcome.raised) {
        for (size_t slot = 0; slot < slots; ++slot) {
            if (plhs[slot] == nullptr) {
                outcome.results.emplace_back();
            } else if (!testhost::isLiveArray(plhs[slot])) {
                testhost::recordMisuse("plhs[" + std::to_string(slot) +
                                       "] holds no live array (destroyed, or never created)");
                outcome.results.emplace_back();
            } else {
                outcome.results.push_back(copiedResult(*plhs[slot]));
            }
        }
    }

    // The call's arguments and results go, whatever happened; an array that is both (a module
    // may return an argument) goes once.
    std::set<mxArray*> callArrays(arguments.begin(), arguments.end());
    callArrays.insert(plhs.begin(), plhs.end());
    for (mxArray* array : callArrays) {
        testhost::destroyTrackedArray(array);
    }
    testhost::finishActivity(outcome);
    return outcome;
}

HostOutcome hostCallWithoutArguments(int nlhs) {
    return hostCall(nlhs, {});
}
