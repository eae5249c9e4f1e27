// A module loaded for the length of a scope, for test fixtures: unloaded at the end unless the
// test unloaded it itself.
#pragma once

#include "test_host.h"

#include <string>

class LoadedModule {
  public:
    explicit LoadedModule(const std::string& path) { hostLoad(path); }
    ~LoadedModule() {
        if (hostIsLoaded()) {
            hostUnload();
        }
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
};
