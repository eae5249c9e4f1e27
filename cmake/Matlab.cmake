# Builds the module for MATLAB through CMake's FindMatlab: the separate-complex API with 32-bit
# dimensions, so that mxCreateDoubleMatrix binds to the host's mxCreateDoubleMatrix_700, and
# MATLAB's API version stamp, which matlab_add_mex adds.

# The definitions of a MATLAB build, shared by the MATLAB module and the compile check below.
set(SCOPEGATE_MATLAB_DEFINITIONS MATLAB_MEX_FILE MATLAB_DEFAULT_RELEASE=R2017b MX_COMPAT_32)

# MATLAB's utility library (libut), beside libmex, for asking MATLAB whether the user pressed
# Ctrl-C.
if(SCOPEGATE_HOST STREQUAL "matlab")
    if(WIN32)
        if(MINGW)
            set(SCOPEGATE_MATLAB_LIBRARY_FOLDER ${Matlab_EXTERN_LIBRARY_DIR}/mingw64)
        else()
            set(SCOPEGATE_MATLAB_LIBRARY_FOLDER ${Matlab_EXTERN_LIBRARY_DIR}/microsoft)
        endif()
    else()
        set(SCOPEGATE_MATLAB_LIBRARY_FOLDER ${Matlab_BINARIES_DIR})
    endif()
    find_library(SCOPEGATE_MATLAB_UT_LIBRARY NAMES ut libut
        PATHS ${SCOPEGATE_MATLAB_LIBRARY_FOLDER} NO_DEFAULT_PATH)
    if(NOT SCOPEGATE_MATLAB_UT_LIBRARY)
        message(FATAL_ERROR "MATLAB's libut was not found in ${SCOPEGATE_MATLAB_LIBRARY_FOLDER}")
    endif()
endif()

function(scopegate_add_matlab_mex target)
    # matlab_add_mex links with target_link_libraries' plain signature, so everything else the
    # module links goes through its LINK_TO, in that same signature.
    if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "sdk")
        set(instrument ${DWF_LIBRARY})
    else()
        set(instrument dwfsim)
    endif()
    matlab_add_mex(NAME ${target} MODULE R2017b OUTPUT_NAME scopegate
        SRC ${ARGN}
        LINK_TO ${instrument} ${SCOPEGATE_MATLAB_UT_LIBRARY}
        DOCUMENTATION ${CMAKE_SOURCE_DIR}/scopegate.m)
    # The help text is copied beside the MEX file, not compiled (CMake takes .m for
    # Objective-C).
    set_source_files_properties(${CMAKE_SOURCE_DIR}/scopegate.m PROPERTIES HEADER_FILE_ONLY ON)
    # matlab_add_mex defines the API release itself; what it leaves out is the 32-bit dimensions.
    target_compile_definitions(${target} PRIVATE MX_COMPAT_32)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    # The install's run-time path (the module's own folder) is set with the other installed
    # targets' in Install.cmake.
    scopegate_find_instrument_at_run_time(${target})
endfunction()

# Compiles the module's sources with the MATLAB definitions against another host's mex.h, so
# that a machine without MATLAB still catches what only a MATLAB build would see.
function(scopegate_add_matlab_compile_check target include_dirs)
    add_library(${target} OBJECT ${ARGN})
    target_compile_definitions(${target} PRIVATE ${SCOPEGATE_MATLAB_DEFINITIONS})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_include_directories(${target} SYSTEM PRIVATE ${include_dirs})
endfunction()
