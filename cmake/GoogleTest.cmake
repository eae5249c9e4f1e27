# GoogleTest for the suites: the installed one, or, in a cross build, one built here from
# Debian's googletest source package with the cross compiler.
set(SCOPEGATE_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
    "GoogleTest's sources, built with the tests when cross compiling")
if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS ${SCOPEGATE_GOOGLETEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest's sources are not in ${SCOPEGATE_GOOGLETEST_SOURCE}: install Debian's googletest")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${SCOPEGATE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its sources are not ours to hold to our warnings.
    target_compile_options(gtest PRIVATE -Wno-error)
    target_compile_options(gtest_main PRIVATE -Wno-error)
else()
    find_package(GTest REQUIRED)
endif()

# Registers a GoogleTest program with CTest: each of its tests as a CTest test of its own, or,
# in a cross build, the whole program as one test, so that wine starts once per program rather
# than once per test and once more to list them.
include(GoogleTest)
# The suites' own code is compiled without optimisation and with line tables, and GoogleTest's
# header once per program: what a failing test's report needs, at a third of the compile time
# of -O2 with full debug information (the sanitizers' instrumentation of the tables of cases is
# what costs most), since the test command builds the suites three times (sanitized,
# thread-sanitized and for Windows). The module and the simulator they load keep their own
# optimisation.
function(scopegate_add_gtest_program target)
    target_compile_options(${target} PRIVATE -O0 -g1)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
