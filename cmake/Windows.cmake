# What differs when the build is for Windows: the file names of modules, the exports of the
# module and of the simulator, and how test programs name files under wine.

# The test host's modules: .dll on Windows, .so elsewhere.
if(WIN32)
    set(SCOPEGATE_TEST_MODULE_SUFFIX ".dll")
else()
    set(SCOPEGATE_TEST_MODULE_SUFFIX ".so")
endif()

# A test program run by wine on a Unix machine sees the Unix root as its drive Z:, so the paths
# built into it get that drive in front.
if(WIN32 AND CMAKE_HOST_UNIX)
    set(SCOPEGATE_TEST_PATH_PREFIX "Z:")
else()
    set(SCOPEGATE_TEST_PATH_PREFIX "")
endif()

# A module leaves only mexFunction visible. On Windows the linker would otherwise export every
# function of a DLL that marks none for export.
function(scopegate_export_mex_function target)
    if(WIN32)
        target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/mexfunction.def)
    endif()
endfunction()

# The simulator as Windows names the vendor library, dwf.dll (import library libdwf.dll.a),
# exporting the library's operations and the control interface, as read from their headers.
function(scopegate_windows_simulator target)
    set(definitions "LIBRARY dwf.dll\nEXPORTS\n")
    set(exported "")
    # The simulator's section headers declare what dwf.h lacks; a call both declare is one export.
    file(GLOB sectionHeaders RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/simulator/sdk_*.h)
    foreach(header platform/dwf.h simulator/control.h ${sectionHeaders})
        file(STRINGS ${CMAKE_SOURCE_DIR}/${header} lines REGEX "^[a-zA-Z].*[ *](FDwf|dwfsim)[A-Za-z0-9]*\\(")
        foreach(line ${lines})
            string(REGEX MATCH "(FDwf|dwfsim)[A-Za-z0-9]*\\(" name "${line}")
            string(REPLACE "(" "" name "${name}")
            if(NOT name IN_LIST exported)
                list(APPEND exported ${name})
                string(APPEND definitions "    ${name}\n")
            endif()
        endforeach()
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/${header})
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/dwf.def CONTENT "${definitions}")
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/dwf.def)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME dwf PREFIX "")
endfunction()
