# One case of the vendor header check, run as a CMake script: the fixture header, changed by
# one replacement, laid out as an SDK under a scratch DWF_ROOT beside a stand-in library file;
# this project configured against it as a build for the vendor library; then the check
# compiled. Without a replacement the check must compile, and the fixture must declare every
# operation of platform/dwf.h; with one it must fail to compile, naming EXPECT_NAME.
# Variables: SOURCE_DIR, WORK_DIR, FIXTURE, HEADER_FOLDER (where the header sits under the
# root), REPLACE and WITH, EXPECT_NAME, GENERATOR, C_COMPILER, CXX_COMPILER, and SYSTEM_NAME
# when the compilers build for another system (Windows, with MinGW).
file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/sdk)
file(READ ${FIXTURE} header)
if(REPLACE)
    string(REPLACE "${REPLACE}" "${WITH}" changed "${header}")
    if(changed STREQUAL header)
        message(FATAL_ERROR "The fixture has no '${REPLACE}' to change")
    endif()
    set(header "${changed}")
else()
    file(READ ${SOURCE_DIR}/platform/dwf.h ours)
    string(REGEX MATCHALL "FDwf[A-Za-z]+\\(" operations "${ours}")
    foreach(operation ${operations})
        string(FIND "${header}" "${operation}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "The fixture does not declare ${operation}), which platform/dwf.h declares")
        endif()
    endforeach()
endif()
file(WRITE ${root}/${HEADER_FOLDER}/dwf.h "${header}")
# The build only looks for the library (by its name on each system); this check links nothing.
foreach(library libdwf.so libdwf.dylib dwf.lib)
    file(WRITE ${root}/lib/${library} "")
endforeach()

set(cross)
if(SYSTEM_NAME)
    set(cross -DCMAKE_SYSTEM_NAME=${SYSTEM_NAME} -DCMAKE_SYSTEM_PROCESSOR=AMD64)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR} ${cross}
        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        -DSCOPEGATE_HOST=none -DSCOPEGATE_TESTS=OFF -DSCOPEGATE_INSTRUMENT=sdk
        -DDWF_ROOT=${root}
    RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "Configuring failed:\n${output}")
endif()
string(FIND "${output}" "checked against the vendor's header ${root}/${HEADER_FOLDER}/dwf.h" at)
if(at EQUAL -1)
    message(FATAL_ERROR "The build did not take the fixture header:\n${output}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target scopegate_vendor_header_check
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT REPLACE)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "The check failed on the agreeing header:\n${output}")
    endif()
elseif(built EQUAL 0)
    message(FATAL_ERROR "The check compiled although '${REPLACE}' became '${WITH}'")
elseif(NOT output MATCHES "error" OR NOT output MATCHES "${EXPECT_NAME}")
    message(FATAL_ERROR "The check failed, but not on ${EXPECT_NAME}:\n${output}")
else()
    message(STATUS "Failed to compile, as it should:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
