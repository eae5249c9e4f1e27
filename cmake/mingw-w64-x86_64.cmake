# Cross build for 64-bit Windows with Debian's mingw-w64 (its posix-thread compilers), the
# programs run under wine: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SCOPEGATE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SCOPEGATE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SCOPEGATE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SCOPEGATE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SCOPEGATE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's own runtime (libgcc, libstdc++, winpthread) goes into every program and DLL,
# so that each runs on a machine without mingw, as a MEX file must run inside MATLAB. A DLL
# that exports all its functions still keeps that runtime's to itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a:libwinpthread.a:libpthread.a")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a:libwinpthread.a:libpthread.a")

# CTest runs the test programs, and GoogleTest's discovery lists their tests, under wine.
find_program(SCOPEGATE_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SCOPEGATE_WINE})
