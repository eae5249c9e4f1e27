# Compares the simulator's exported library calls with the SDK's calls listed in
# simulator/sdk_calls/*.txt (one file per section of the SDK, names only): a listed call the
# simulator lacks, or an exported FDwf call no list names, fails, so that the next gap shows.
# cmake -DTOOL=nm|objdump -DPROGRAM=<path of nm or objdump> -DLIBRARY=... -DSOURCE_DIR=...
#       -P check_sdk_calls.cmake
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)

file(GLOB list_files ${SOURCE_DIR}/simulator/sdk_calls/*.txt)
set(listed)
foreach(list_file ${list_files})
    file(STRINGS ${list_file} names REGEX "^FDwf[A-Za-z0-9]+$")
    list(APPEND listed ${names})
endforeach()
list(REMOVE_DUPLICATES listed)
list(SORT listed)

if(TOOL STREQUAL "nm")
    execute_process(COMMAND ${PROGRAM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE dump
        RESULT_VARIABLE failed)
    string(REGEX MATCHALL " T FDwf[A-Za-z0-9]+" rows "${dump}")
    list(TRANSFORM rows REPLACE " T " "")
else()
    execute_process(COMMAND ${PROGRAM} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] FDwf[A-Za-z0-9]+" rows "${dump}")
    list(TRANSFORM rows REPLACE ".*\\] " "")
endif()
if(failed)
    message(FATAL_ERROR "${TOOL} cannot read ${LIBRARY}")
endif()
set(exported ${rows})
list(REMOVE_DUPLICATES exported)
list(SORT exported)

set(missing)
foreach(name ${listed})
    if(NOT name IN_LIST exported)
        list(APPEND missing ${name})
    endif()
endforeach()
set(unlisted)
foreach(name ${exported})
    if(NOT name IN_LIST listed)
        list(APPEND unlisted ${name})
    endif()
endforeach()
list(LENGTH listed listed_count)
if(missing OR unlisted)
    message(FATAL_ERROR "listed in simulator/sdk_calls but not exported: [${missing}]\n"
        "exported but listed in no file of simulator/sdk_calls: [${unlisted}]")
endif()
message(STATUS "the simulator exports the ${listed_count} calls of simulator/sdk_calls, no more")
