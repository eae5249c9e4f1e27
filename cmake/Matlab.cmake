# Builds the module for MATLAB through CMake's FindMatlab: the separate-complex API with 32-bit
# dimensions, so that mxCreateDoubleMatrix binds to the host's mxCreateDoubleMatrix_700, and
# MATLAB's API version stamp, which matlab_add_mex adds.

# The definitions of a MATLAB build, shared by the MATLAB module and the compile check below.
set(SCOPEGATE_MATLAB_DEFINITIONS MATLAB_MEX_FILE MATLAB_DEFAULT_RELEASE=R2017b MX_COMPAT_32)

function(scopegate_add_matlab_mex target)
    # libut, beside libmex, holds utIsInterruptPending, which matlab_add_mex does not link.
    get_filename_component(_scopegate_matlab_libraries ${Matlab_MEX_LIBRARY} DIRECTORY)
    find_library(SCOPEGATE_MATLAB_UT_LIBRARY NAMES ut libut
        PATHS ${_scopegate_matlab_libraries} NO_DEFAULT_PATH REQUIRED)
    matlab_add_mex(NAME ${target} MODULE R2017b OUTPUT_NAME scopegate
        SRC ${ARGN}
        LINK_TO ${SCOPEGATE_MATLAB_UT_LIBRARY}
        DOCUMENTATION ${CMAKE_SOURCE_DIR}/scopegate.m)
    # matlab_add_mex defines the API release itself; what it leaves out is the 32-bit dimensions.
    target_compile_definitions(${target} PRIVATE MX_COMPAT_32)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    scopegate_link_instrument(${target})
    if(APPLE)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "@loader_path")
    elseif(UNIX)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN")
    endif()
endfunction()

# Compiles the module's sources with the MATLAB definitions against another host's mex.h, so
# that a machine without MATLAB still catches what only a MATLAB build would see.
function(scopegate_add_matlab_compile_check target include_dirs)
    add_library(${target} OBJECT ${ARGN})
    target_compile_definitions(${target} PRIVATE ${SCOPEGATE_MATLAB_DEFINITIONS})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_include_directories(${target} SYSTEM PRIVATE ${include_dirs})
endfunction()
