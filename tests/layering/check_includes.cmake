# Fails when a file of the module includes across its layers or its folders: the arrows run
# gateway -> instrument -> platform, with the error routines in errors/ below the first two;
# platform/ takes from none of them, and no module file includes the simulator or the tests,
# whose stand-ins are chosen at link time. Under instrument/, the shared state record stands
# flat and each instrument of the library has a folder of its own, named as the library names
# it; a folder may include a sibling's headers but never its private ones (*_private.h).
# Usage: cmake -DSOURCE_DIR=<repository> -P check_includes.cmake
cmake_policy(SET CMP0057 NEW)
set(instrument_folders analog_in analog_out analog_io devices stream digital_io digital_in
    digital_out protocols)
set(problems "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/instrument ${SOURCE_DIR}/instrument/*)
foreach(folder ${folders})
    if(IS_DIRECTORY ${SOURCE_DIR}/instrument/${folder} AND NOT folder IN_LIST instrument_folders)
        string(APPEND problems "\n  instrument/${folder} is not one of the library's instruments (${instrument_folders})")
    endif()
endforeach()
foreach(layer gateway errors instrument platform)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
        ${SOURCE_DIR}/${layer}/*.c)
    foreach(source ${sources})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        # The folder of a file under instrument/, empty for the shared state record.
        set(own_folder "")
        if(name MATCHES "^instrument/([^/]+)/")
            set(own_folder ${CMAKE_MATCH_1})
        endif()
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
        foreach(line ${includes})
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
            set(refused FALSE)
            if(included MATCHES "^(simulator|tests)/")
                set(refused TRUE)
            elseif(layer STREQUAL "instrument" AND included MATCHES "^gateway/")
                set(refused TRUE)
            elseif(layer STREQUAL "errors" AND included MATCHES "^(gateway|instrument)/")
                set(refused TRUE)
            elseif(layer STREQUAL "platform" AND included MATCHES "^(gateway|errors|instrument)/")
                set(refused TRUE)
            elseif(included MATCHES "^instrument/([^/]+)/.*_private\\.h$"
                   AND NOT CMAKE_MATCH_1 STREQUAL own_folder)
                set(refused TRUE)
            endif()
            if(refused)
                string(APPEND problems "\n  ${name} includes ${included}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "includes across the module's layers:${problems}")
endif()
message(STATUS "the module's layers include only what they may")
