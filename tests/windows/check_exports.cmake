# Reads the export and import tables of scopegate.mexw64 and dwf.dll with objdump: the module
# exports mexFunction alone, the simulator exactly the library's operations and its control
# interface, and neither needs the compiler's runtime DLLs, which a user's machine lacks.
# cmake -DOBJDUMP=... -DMODULE=... -DSIMULATOR=... -DSOURCE_DIR=... -P check_exports.cmake
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)

function(read_table dll exports_variable imports_variable)
    execute_process(COMMAND ${OBJDUMP} -p ${dll} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objdump cannot read ${dll}")
    endif()
    # The name table's rows: "\t[   0] mexFunction".
    string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_@]*" rows "${dump}")
    set(exports)
    foreach(row ${rows})
        string(REGEX REPLACE ".*\\] " "" name "${row}")
        list(APPEND exports ${name})
    endforeach()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imported "${dump}")
    list(TRANSFORM imported REPLACE "DLL Name: " "")
    list(SORT exports)
    set(${exports_variable} ${exports} PARENT_SCOPE)
    set(${imports_variable} ${imported} PARENT_SCOPE)
endfunction()

set(faults)

read_table(${MODULE} module_exports module_imports)
if(NOT module_exports STREQUAL "mexFunction")
    list(APPEND faults "scopegate.mexw64 exports [${module_exports}], not mexFunction alone")
endif()

# What the library's operations and the control interface declare.
set(declared)
file(GLOB family_headers RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/simulator/sdk_*.h ${SOURCE_DIR}/simulator/control_*.h)
foreach(header platform/dwf.h simulator/control.h ${family_headers})
    file(STRINGS ${SOURCE_DIR}/${header} lines REGEX "(FDwf|dwfsim)[A-Za-z0-9]*\\(")
    foreach(line ${lines})
        if(line MATCHES "^[a-zA-Z].*[ *]((FDwf|dwfsim)[A-Za-z0-9]*)\\(")
            list(APPEND declared ${CMAKE_MATCH_1})
        endif()
    endforeach()
endforeach()
# A call that platform/dwf.h (what the module makes) and a section header both declare is one
# export.
list(REMOVE_DUPLICATES declared)
list(SORT declared)
read_table(${SIMULATOR} simulator_exports simulator_imports)
if(NOT simulator_exports STREQUAL declared)
    list(APPEND faults "dwf.dll exports [${simulator_exports}], not the declared [${declared}]")
endif()

foreach(imports module_imports simulator_imports)
    foreach(dll ${${imports}})
        string(TOLOWER ${dll} dll)
        if(dll MATCHES "^(libstdc\\+\\+|libgcc|libwinpthread)")
            list(APPEND faults "${imports}: ${dll} is the compiler's runtime, not on a user's machine")
        endif()
    endforeach()
endforeach()
if(NOT "dwf.dll" IN_LIST module_imports)
    list(APPEND faults "scopegate.mexw64 does not import dwf.dll: [${module_imports}]")
endif()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "scopegate.mexw64 exports mexFunction and imports [${module_imports}]; "
    "dwf.dll exports the declared operations")
