# The ready-built MATLAB module (SCOPEGATE_HOST=matlab-prebuilt): a scopegate.mexw64 or
# scopegate.mexa64 that any MATLAB since R2017b loads, built without MATLAB. Everything it needs
# of MATLAB comes from cmake/matlab_api.txt: the header that renames each host call to MATLAB's
# name for it, the libraries the module links in place of MATLAB's libmx, libmex and libut
# (import libraries made with dlltool on Windows, link-only libraries on Linux), and the test
# stand-ins that forward each of MATLAB's names to the C++ test host.

set(SCOPEGATE_MATLAB_API_TABLE ${CMAKE_SOURCE_DIR}/cmake/matlab_api.txt)
set(SCOPEGATE_MATLAB_LIBRARIES libmx libmex libut)
set(SCOPEGATE_MATLAB_API_DIR ${CMAKE_BINARY_DIR}/matlab_api)
# The version record's values: built by release R2017b, for MATLAB's 7.3 API.
set(SCOPEGATE_MATLAB_BUILT_BY_RELEASE 0x2017b)
set(SCOPEGATE_MATLAB_TARGET_API 0x07300000)

# Reads the table into SCOPEGATE_MATLAB_API_<library> (the names in that library),
# SCOPEGATE_MATLAB_API_ROWS_<library> and SCOPEGATE_MATLAB_API_ROWS (its and all the libraries'
# "documented=versioned" pairs), refusing a malformed line.
function(scopegate_read_matlab_api_table)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${SCOPEGATE_MATLAB_API_TABLE})
    file(STRINGS ${SCOPEGATE_MATLAB_API_TABLE} lines)
    set(rows)
    foreach(library ${SCOPEGATE_MATLAB_LIBRARIES})
        set(names_${library})
        set(rows_${library})
    endforeach()
    foreach(line ${lines})
        if(line MATCHES "^[ \t]*(#|$)")
            continue()
        endif()
        if(NOT line MATCHES "^[ \t]*((mx|mex|ut)[A-Za-z0-9]+)[ \t]+(libmx|libmex|libut)[ \t]+((mx|mex|ut)[A-Za-z0-9_]+)[ \t]*$")
            message(FATAL_ERROR "cmake/matlab_api.txt: \"${line}\" is not "
                "\"documented-name libmx|libmex|libut name-in-that-library\"")
        endif()
        list(APPEND rows "${CMAKE_MATCH_1}=${CMAKE_MATCH_4}")
        list(APPEND names_${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
        list(APPEND rows_${CMAKE_MATCH_3} "${CMAKE_MATCH_1}=${CMAKE_MATCH_4}")
    endforeach()
    set(SCOPEGATE_MATLAB_API_ROWS ${rows} PARENT_SCOPE)
    foreach(library ${SCOPEGATE_MATLAB_LIBRARIES})
        set(SCOPEGATE_MATLAB_API_${library} ${names_${library}} PARENT_SCOPE)
        set(SCOPEGATE_MATLAB_API_ROWS_${library} ${rows_${library}} PARENT_SCOPE)
    endforeach()
endfunction()

if(SCOPEGATE_HOST STREQUAL "matlab-prebuilt")
    if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        message(FATAL_ERROR "The ready-built MATLAB module is made for x86_64 only, not ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
    scopegate_read_matlab_api_table()
    if(NOT WIN32)
        include(${CMAKE_CURRENT_LIST_DIR}/GlibcFloor.cmake)
    endif()

    # The header: each documented name defined to MATLAB's, then the declarations of MATLAB's
    # documented interface that the test host keeps (tests/host/mex.h, names, types and
    # signatures as in MATLAB's headers), which the definitions rename with them.
    string(CONCAT header "/* Generated from cmake/matlab_api.txt: the host functions under MATLAB's names for\n"
        "   the separate-complex API with 64-bit sizes (R2017b and later). */\n"
        "#ifndef SCOPEGATE_MATLAB_API_MEX_H\n#define SCOPEGATE_MATLAB_API_MEX_H\n")
    foreach(row ${SCOPEGATE_MATLAB_API_ROWS})
        string(REPLACE "=" ";" pair ${row})
        list(GET pair 0 documented)
        list(GET pair 1 versioned)
        if(NOT documented STREQUAL versioned)
            string(APPEND header "#define ${documented} ${versioned}\n")
        endif()
    endforeach()
    string(APPEND header "#include \"${CMAKE_SOURCE_DIR}/tests/host/mex.h\"\n#endif\n")
    file(WRITE ${SCOPEGATE_MATLAB_API_DIR}/include/mex.h.new "${header}")
    configure_file(${SCOPEGATE_MATLAB_API_DIR}/include/mex.h.new
        ${SCOPEGATE_MATLAB_API_DIR}/include/mex.h COPYONLY)

    # What MATLAB's libraries give the module, one library at a time.
    foreach(library ${SCOPEGATE_MATLAB_LIBRARIES})
        if(WIN32)
            # The .def file of the DLL and its import library, as MATLAB documents making MinGW
            # import libraries for its DLLs.
            set(definitions "LIBRARY ${library}.dll\nEXPORTS\n")
            foreach(name ${SCOPEGATE_MATLAB_API_${library}})
                string(APPEND definitions "    ${name}\n")
            endforeach()
            file(WRITE ${SCOPEGATE_MATLAB_API_DIR}/${library}.def.new "${definitions}")
            configure_file(${SCOPEGATE_MATLAB_API_DIR}/${library}.def.new
                ${SCOPEGATE_MATLAB_API_DIR}/${library}.def COPYONLY)
        else()
            # A library that only lends its names to the link, so that the module needs
            # libmx.so, libmex.so and libut.so by those names; MATLAB has them loaded already.
            # Should it ever be loaded in their place, a call stops at once.
            set(stubs "/* Generated from cmake/matlab_api.txt: the names of ${library}, for linking only. */\n")
            foreach(name ${SCOPEGATE_MATLAB_API_${library}})
                string(APPEND stubs "void ${name}(void);\nvoid ${name}(void) { __builtin_trap(); }\n")
            endforeach()
            file(WRITE ${SCOPEGATE_MATLAB_API_DIR}/${library}_names.c.new "${stubs}")
            configure_file(${SCOPEGATE_MATLAB_API_DIR}/${library}_names.c.new
                ${SCOPEGATE_MATLAB_API_DIR}/${library}_names.c COPYONLY)
        endif()
    endforeach()

    if(WIN32)
        find_program(SCOPEGATE_DLLTOOL NAMES ${SCOPEGATE_MINGW_PREFIX}-dlltool dlltool REQUIRED)
    endif()
endif()

# The libraries named <library>, standing for MATLAB's, that a ready-built module links.
function(scopegate_matlab_link_libraries output)
    set(libraries)
    foreach(library ${SCOPEGATE_MATLAB_LIBRARIES})
        string(REGEX REPLACE "^lib" "" stem ${library})
        if(WIN32)
            set(archive ${SCOPEGATE_MATLAB_API_DIR}/${library}.dll.a)
            add_custom_command(OUTPUT ${archive}
                COMMAND ${SCOPEGATE_DLLTOOL} -d ${SCOPEGATE_MATLAB_API_DIR}/${library}.def
                    -l ${archive}
                DEPENDS ${SCOPEGATE_MATLAB_API_DIR}/${library}.def
                COMMENT "Import library of MATLAB's ${library}.dll from the table")
            add_custom_target(matlab_import_${stem} DEPENDS ${archive})
            add_library(matlab_${stem} UNKNOWN IMPORTED)
            set_target_properties(matlab_${stem} PROPERTIES IMPORTED_LOCATION ${archive})
            add_dependencies(matlab_${stem} matlab_import_${stem})
        else()
            add_library(matlab_${stem} SHARED ${SCOPEGATE_MATLAB_API_DIR}/${library}_names.c)
            set_target_properties(matlab_${stem} PROPERTIES OUTPUT_NAME ${stem}
                LIBRARY_OUTPUT_DIRECTORY ${SCOPEGATE_MATLAB_API_DIR}/link)
        endif()
        list(APPEND libraries matlab_${stem})
    endforeach()
    set(${output} ${libraries} PARENT_SCOPE)
endfunction()

# The ready-built module: target, sources. Its objects are checked against the table before it
# is linked, so that a host function missing from the table, or a line the module no longer
# needs, stops the build with the function's name.
function(scopegate_add_matlab_prebuilt_mex target)
    add_library(${target}_objects OBJECT ${ARGN} ${CMAKE_SOURCE_DIR}/platform/matlab_version_record.cpp)
    target_include_directories(${target}_objects BEFORE PRIVATE ${SCOPEGATE_MATLAB_API_DIR}/include)
    target_include_directories(${target}_objects PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${target}_objects PRIVATE SCOPEGATE_READY_BUILT
        SCOPEGATE_MATLAB_BUILT_BY_RELEASE=${SCOPEGATE_MATLAB_BUILT_BY_RELEASE}
        SCOPEGATE_MATLAB_TARGET_API=${SCOPEGATE_MATLAB_TARGET_API})

    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_host_imports.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DTABLE=${SCOPEGATE_MATLAB_API_TABLE}
            "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:${target}_objects>,|>" -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_host_imports.cmake
        DEPENDS ${target}_objects $<TARGET_OBJECTS:${target}_objects> ${SCOPEGATE_MATLAB_API_TABLE}
            ${CMAKE_SOURCE_DIR}/cmake/check_host_imports.cmake
        COMMENT "Checking the module's host functions against cmake/matlab_api.txt"
        VERBATIM)
    add_custom_target(${target}_host_imports DEPENDS ${stamp})

    add_library(${target} MODULE $<TARGET_OBJECTS:${target}_objects>)
    add_dependencies(${target} ${target}_host_imports)
    scopegate_matlab_link_libraries(matlab_libraries)
    target_link_libraries(${target} PRIVATE ${matlab_libraries})
    if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "sdk")
        target_link_libraries(${target} PRIVATE ${DWF_LIBRARY})
    else()
        # The simulator stands in for the vendor's library at link time only: it exports the
        # same operations under the same library name (dwf.dll, libdwf.so), so the module
        # imports exactly what it imports from the vendor's. The zip does not hold it.
        target_link_libraries(${target} PRIVATE dwfsim)
        if(NOT WIN32)
            set_target_properties(dwfsim PROPERTIES OUTPUT_NAME dwf)
        endif()
    endif()
    scopegate_find_instrument_at_run_time(${target})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME scopegate)
    if(WIN32)
        # The toolchain file links the compiler's runtime in statically already.
        set_target_properties(${target} PROPERTIES SUFFIX ".mexw64")
        target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/matlab_exports.def)
    else()
        set_target_properties(${target} PROPERTIES SUFFIX ".mexa64")
        scopegate_link_prebuilt_linux(${target})
    endif()
endfunction()

# The ready-built Linux file's link, which tests/prebuilt's unwind probe shares: the C++ runtime
# and the glibc floor, nothing left undefined, mexFunction and mexfilerequiredapiversion alone
# exported.
function(scopegate_link_prebuilt_linux target)
    scopegate_link_glibc_floor(${target})
    target_link_options(${target} PRIVATE "LINKER:--no-undefined"
        "LINKER:--version-script=${CMAKE_SOURCE_DIR}/cmake/matlab_exports.map")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${CMAKE_SOURCE_DIR}/cmake/matlab_exports.map)
endfunction()
