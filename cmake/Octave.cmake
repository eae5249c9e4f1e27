# Finds GNU Octave's MEX headers and libraries through mkoctfile and builds MEX files for it.
if(SCOPEGATE_HOST STREQUAL "octave")
    find_program(MKOCTFILE mkoctfile)
    if(NOT MKOCTFILE)
        message(FATAL_ERROR "mkoctfile not found: install Debian's octave and liboctave-dev, or set SCOPEGATE_HOST=none")
    endif()
    execute_process(COMMAND ${MKOCTFILE} -p OCTINCLUDEDIR
        OUTPUT_VARIABLE OCTAVE_INCLUDE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${MKOCTFILE} -p OCTLIBDIR
        OUTPUT_VARIABLE OCTAVE_LIBRARY_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_program(OCTAVE_CLI octave-cli)
    message(STATUS "scopegate: Octave headers in ${OCTAVE_INCLUDE_DIR}")
endif()

# A MEX file for Octave: target, file stem, sources.
function(scopegate_add_octave_mex target stem)
    add_library(${target} MODULE ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".mex" OUTPUT_NAME ${stem})
    target_include_directories(${target} SYSTEM PRIVATE ${OCTAVE_INCLUDE_DIR}/.. ${OCTAVE_INCLUDE_DIR})
    target_link_directories(${target} PRIVATE ${OCTAVE_LIBRARY_DIR})
    target_link_libraries(${target} PRIVATE octinterp octave)
endfunction()
