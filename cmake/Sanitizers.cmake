# AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer on every target of
# the build, for the C++ suites: -DSCOPEGATE_SANITIZE=ON, in a build folder of its own and
# with SCOPEGATE_HOST=none, since a host that is not itself built with them cannot load
# modules that are.
option(SCOPEGATE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(SCOPEGATE_SANITIZE)
    # Any finding ends the test that made it, so that CTest reports it.
    set(SCOPEGATE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${SCOPEGATE_SANITIZER_FLAGS})
    add_link_options(${SCOPEGATE_SANITIZER_FLAGS})
    # -O1 with line tables only: what the sanitizers' reports need, at less than half the
    # compile time of -O2 with full debug information.
    add_compile_options(-O1 -g1)
    message(STATUS "scopegate: built with AddressSanitizer and UndefinedBehaviorSanitizer")
endif()

# The gateway's fuzzer (tests/fuzz): -DSCOPEGATE_FUZZ=ON with clang, in a build folder of its
# own. Every target gets libFuzzer's coverage and both sanitizers, so that the fuzzer sees the
# branches of the module, the test host and the simulator.
option(SCOPEGATE_FUZZ "Build the gateway's fuzzer with libFuzzer (clang only)" OFF)
if(SCOPEGATE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "SCOPEGATE_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    message(STATUS "scopegate: built for fuzzing with libFuzzer and both sanitizers")
endif()

# ThreadSanitizer, for the suites that start a stream's worker: -DSCOPEGATE_TSAN=ON with clang,
# in a build folder of its own and with SCOPEGATE_HOST=none, as above.
option(SCOPEGATE_TSAN "Build with ThreadSanitizer" OFF)
if(SCOPEGATE_TSAN)
    set(SCOPEGATE_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${SCOPEGATE_TSAN_FLAGS})
    # As for the sanitizers above: -O1 with line tables.
    add_compile_options(-O1 -g1)
    add_link_options(${SCOPEGATE_TSAN_FLAGS})
    message(STATUS "scopegate: built with ThreadSanitizer")
endif()
