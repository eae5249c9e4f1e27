// Reads the module's sources for the positions of its library call sites: the raises, the
// functions that pass a position on to them, and their callers' numbers.
#include "tests/unit/robust_call_sites.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct SourceFile {
    std::string path; // under the source tree
    std::string text; // comments blanked, so that offsets and lines stay
};

struct Call {
    std::string name;
    size_t offset;
    std::vector<std::string> arguments; // trimmed, as written
    size_t end;                         // just past the closing parenthesis
};

struct Definition {
    std::string name;
    std::vector<std::string> parameters;
    size_t bodyBegin;
    size_t bodyEnd;
};

std::string blankComments(const std::string& text) {
    std::string out = text;
    size_t index = 0;
    while (index < out.size()) {
        char c = out[index];
        if (c == '"' || c == '\'') {
            for (++index; index < out.size() && out[index] != c; ++index) {
                index += out[index] == '\\' ? 1 : 0;
            }
            ++index;
        } else if (out.compare(index, 2, "//") == 0) {
            for (; index < out.size() && out[index] != '\n'; ++index) {
                out[index] = ' ';
            }
        } else if (out.compare(index, 2, "/*") == 0) {
            size_t close = out.find("*/", index + 2);
            size_t end = close == std::string::npos ? out.size() : close + 2;
            for (; index < end; ++index) {
                out[index] = out[index] == '\n' ? '\n' : ' ';
            }
        } else {
            ++index;
        }
    }
    return out;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\n");
    size_t last = text.find_last_not_of(" \t\n");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The arguments of the call whose '(' is at open, split at the commas outside brackets.
bool readArguments(const std::string& text, size_t open, std::vector<std::string>* arguments,
                   size_t* end) {
    int depth = 0;
    size_t start = open + 1;
    for (size_t index = open; index < text.size(); ++index) {
        char c = text[index];
        if (c == '"' || c == '\'') {
            for (++index; index < text.size() && text[index] != c; ++index) {
                index += text[index] == '\\' ? 1 : 0;
            }
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) {
                arguments->push_back(trimmed(text.substr(start, index - start)));
                *end = index + 1;
                return true;
            }
        } else if (c == ',' && depth == 1) {
            arguments->push_back(trimmed(text.substr(start, index - start)));
            start = index + 1;
        }
    }
    return false;
}

std::vector<Call> callsIn(const std::string& text) {
    std::vector<Call> calls;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '(' || index == 0) {
            continue;
        }
        size_t nameEnd = index;
        while (nameEnd > 0 && text[nameEnd - 1] == ' ') {
            --nameEnd;
        }
        size_t nameBegin = nameEnd;
        while (nameBegin > 0 && isIdentifierChar(text[nameBegin - 1])) {
            --nameBegin;
        }
        static const std::set<std::string> keywords = {"if",    "for",    "while", "switch",
                                                       "catch", "return", "sizeof"};
        if (nameBegin == nameEnd ||
            keywords.count(text.substr(nameBegin, nameEnd - nameBegin)) != 0) {
            continue;
        }
        Call call{text.substr(nameBegin, nameEnd - nameBegin), nameBegin, {}, 0};
        if (readArguments(text, index, &call.arguments, &call.end)) {
            calls.push_back(call);
        }
    }
    return calls;
}

// "int name" or "const int name": the parameter's name, else "".
std::string intParameterName(const std::string& argument) {
    std::istringstream words(argument);
    std::string word;
    std::vector<std::string> all;
    while (words >> word) {
        all.push_back(word);
    }
    if (all.size() >= 2 && all[all.size() - 2] == "int") {
        return all.back();
    }
    return "";
}

std::vector<Definition> definitionsIn(const std::string& text, const std::vector<Call>& calls) {
    std::vector<Definition> definitions;
    for (const Call& call : calls) {
        size_t next = text.find_first_not_of(" \t\n", call.end);
        if (next == std::string::npos || text[next] != '{') {
            continue;
        }
        int depth = 0;
        size_t index = next;
        for (; index < text.size(); ++index) {
            depth += text[index] == '{' ? 1 : text[index] == '}' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        definitions.push_back({call.name, call.arguments, next, index});
    }
    return definitions;
}

bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

size_t lineOf(const std::string& text, size_t offset) {
    size_t line = 1;
    for (size_t index = 0; index < offset && index < text.size(); ++index) {
        line += text[index] == '\n' ? 1 : 0;
    }
    return line;
}

} // namespace

CallSiteScan scanCallSites(const std::string& sourceRoot,
                           const std::vector<IndirectCallSite>& indirect) {
    namespace fs = std::filesystem;
    std::vector<SourceFile> files;
    for (const char* folder : {"gateway", "instrument"}) {
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(fs::path(sourceRoot) / folder)) {
            std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream stream(entry.path());
            std::stringstream text;
            text << stream.rdbuf();
            files.push_back({fs::relative(entry.path(), sourceRoot).generic_string(),
                             blankComments(text.str())});
        }
    }
    std::vector<std::vector<Call>> calls;
    std::vector<std::vector<Definition>> definitions;
    for (const SourceFile& file : files) {
        calls.push_back(callsIn(file.text));
        definitions.push_back(definitionsIn(file.text, calls.back()));
    }

    // The raises, by the indices of their position arguments (-1: the last), then every
    // function that passes int parameters on as a raise's position, until no more are found.
    std::map<std::string, std::set<int>> raises = {{"requireSuccess", {-1}},
                                                   {"raiseApiError", {-1}},
                                                   {"raiseApiErrorText", {-1}},
                                                   {"raiseLibraryError", {-1}},
                                                   {"recordLibraryFailure", {-1}}};
    auto positionArguments = [&](const Call& call) {
        std::vector<const std::string*> arguments;
        auto found = raises.find(call.name);
        if (found == raises.end() || call.arguments.empty()) {
            return arguments;
        }
        for (int position : found->second) {
            size_t index = position < 0 ? call.arguments.size() - 1 : position;
            if (index < call.arguments.size()) {
                arguments.push_back(&call.arguments[index]);
            }
        }
        return arguments;
    };
    auto passesOn = [&](const std::vector<Call>& fileCalls, const Definition& definition,
                        const std::string& name) {
        for (const Call& call : fileCalls) {
            if (call.offset <= definition.bodyBegin || call.offset >= definition.bodyEnd) {
                continue;
            }
            for (const std::string* argument : positionArguments(call)) {
                if (*argument == name) {
                    return true;
                }
            }
        }
        return false;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t file = 0; file < files.size(); ++file) {
            for (const Definition& definition : definitions[file]) {
                auto known = raises.find(definition.name);
                if (known != raises.end() && known->second.count(-1) != 0) {
                    continue; // a raise of its own
                }
                for (size_t index = 0; index < definition.parameters.size(); ++index) {
                    std::string name = intParameterName(definition.parameters[index]);
                    int position = static_cast<int>(index);
                    if (name.empty() ||
                        (known != raises.end() && known->second.count(position) != 0) ||
                        !passesOn(calls[file], definition, name)) {
                        continue;
                    }
                    raises[definition.name].insert(position);
                    known = raises.find(definition.name);
                    grew = true;
                }
            }
        }
    }

    CallSiteScan scan;
    std::vector<bool> indirectUsed(indirect.size(), false);
    for (size_t file = 0; file < files.size(); ++file) {
        const std::string& text = files[file].text;
        for (const Call& call : calls[file]) {
            if (call.name == "mexPrintf" && call.arguments.size() >= 2 &&
                call.arguments[0].find("Position: %d") != std::string::npos &&
                isNumber(call.arguments.back())) {
                scan.positions.insert(std::stoi(call.arguments.back()));
                continue;
            }
            for (const std::string* argument : positionArguments(call)) {
                if (!intParameterName(*argument).empty()) {
                    continue; // a declaration
                }
                if (isNumber(*argument)) {
                    scan.positions.insert(std::stoi(*argument));
                    continue;
                }
                bool passedOn = false;
                for (const Definition& definition : definitions[file]) {
                    if (call.offset > definition.bodyBegin && call.offset < definition.bodyEnd &&
                        raises.count(definition.name) != 0) {
                        for (const std::string& parameter : definition.parameters) {
                            passedOn = passedOn || intParameterName(parameter) == *argument;
                        }
                    }
                }
                if (passedOn) {
                    continue;
                }
                bool listed = false;
                for (size_t index = 0; index < indirect.size(); ++index) {
                    if (files[file].path == indirect[index].file &&
                        *argument == indirect[index].expression) {
                        scan.positions.insert(indirect[index].positions.begin(),
                                              indirect[index].positions.end());
                        indirectUsed[index] = listed = true;
                    }
                }
                if (!listed) {
                    scan.unread.push_back(files[file].path + ":" +
                                          std::to_string(lineOf(text, call.offset)) + ": " +
                                          call.name + "(..., " + *argument + ")");
                }
            }
        }
    }
    for (size_t index = 0; index < indirect.size(); ++index) {
        if (!indirectUsed[index]) {
            scan.staleIndirect.push_back(std::string(indirect[index].file) + ": " +
                                         indirect[index].expression);
        }
    }
    return scan;
}

const std::vector<IndirectCallSite>& moduleIndirectCallSites() {
    static const std::vector<IndirectCallSite> sites = {
        // Each channel's read, by mode: the table bothChannels, userChannelOne, userChannelTwo.
        {"instrument/analog_in/readout.cpp", "position", {374, 378, 383, 388, 425, 429, 434, 439}},
        // The stream's data read of its first and its second result.
        {"instrument/stream/stream_worker.cpp", "1653 + result", {1653, 1654}},
        // The stream's worker recorded it: the read raises it.
        {"instrument/stream/stream_commands.cpp", "failure.position", {}},
    };
    return sites;
}
