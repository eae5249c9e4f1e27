# Makes the zip with cpack, checks that it holds the folder scopegate with exactly the files a
# user needs, and unpacks it, for the tests that read and run the MEX file from it.
# cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DZIP=<name.zip> -DUNPACKED=<folder>
#       -DEXPECTED=<files in the folder> -DMODULE_FILE=<MEX file name> -P unpack_zip.cmake
execute_process(COMMAND ${CPACK} --config CPackConfig.cmake WORKING_DIRECTORY ${BUILD_DIR}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${BUILD_DIR}/${ZIP})
    message(FATAL_ERROR "cpack made no ${ZIP}:\n${output}")
endif()

file(REMOVE_RECURSE ${UNPACKED})
file(MAKE_DIRECTORY ${UNPACKED})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${BUILD_DIR}/${ZIP}
    WORKING_DIRECTORY ${UNPACKED} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${ZIP} does not unpack")
endif()

file(GLOB_RECURSE held RELATIVE ${UNPACKED} ${UNPACKED}/*)
set(expected)
foreach(file ${EXPECTED})
    list(APPEND expected scopegate/${file})
endforeach()
list(SORT held)
list(SORT expected)
if(NOT held STREQUAL expected)
    message(FATAL_ERROR "${ZIP} holds [${held}], not [${expected}]")
endif()

# The short README tells what this zip's user needs: the MEX file by its name, the vendor's
# library, addpath, the self-test and the guides beside it.
file(READ ${UNPACKED}/scopegate/README.txt readme)
foreach(needed ${MODULE_FILE} "WaveForms" "addpath(" "scopegate_selftest()" "help scopegate"
        "docs/building.md")
    string(FIND "${readme}" "${needed}" at)
    if(at LESS 0)
        message(FATAL_ERROR "README.txt in ${ZIP} does not mention ${needed}")
    endif()
endforeach()
message(STATUS "${ZIP}: [${held}]")
