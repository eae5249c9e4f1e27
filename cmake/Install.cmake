# The install: one folder under the prefix (scopegate/) that MATLAB or Octave takes with addpath
# alone, holding the module's MEX file, the MATLAB files of SCOPEGATE_MATLAB_FILES, the
# examples, the guides (docs/, SCOPEGATE_GUIDE_FILES), a short README.txt and the LICENSE and,
# in a build for the simulated instrument,
# the dwfsim MEX with libdwfsim, which both MEX files find beside themselves. The ready-built
# MATLAB module ships without the simulator, which only lent it the library's names at link
# time. cpack packs that folder into a zip named with the version and the platform.
set(SCOPEGATE_INSTALL_FOLDER scopegate)
if(SCOPEGATE_HOST STREQUAL "matlab-prebuilt")
    set(SCOPEGATE_PACKAGE_HOST matlab)
    set(SCOPEGATE_PACKAGED_SIMULATOR FALSE)
else()
    set(SCOPEGATE_PACKAGE_HOST ${SCOPEGATE_HOST})
    if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "simulator")
        set(SCOPEGATE_PACKAGED_SIMULATOR TRUE)
    else()
        set(SCOPEGATE_PACKAGED_SIMULATOR FALSE)
    endif()
endif()

# The guides and their pictures, as paths from the source folder; the install and zip tests
# expect the same list.
file(GLOB SCOPEGATE_GUIDE_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.png)

if(TARGET scopegate)
    set(installed_targets scopegate)
    if(SCOPEGATE_PACKAGED_SIMULATOR)
        list(APPEND installed_targets dwfsim)
        if(TARGET dwfsim_mex)
            list(APPEND installed_targets dwfsim_mex)
        endif()
    endif()
    # Appended, so that a module built against the vendor library keeps that library's folder
    # too. Windows finds a DLL beside the MEX file that loads it without any of this.
    if(APPLE)
        set_property(TARGET ${installed_targets} APPEND PROPERTY INSTALL_RPATH "@loader_path")
    elseif(UNIX)
        set_property(TARGET ${installed_targets} APPEND PROPERTY INSTALL_RPATH "\$ORIGIN")
    endif()
    # A MEX file is a module library; libdwfsim is a shared library, a DLL on Windows, whose
    # import library no script needs.
    install(TARGETS ${installed_targets}
        LIBRARY DESTINATION ${SCOPEGATE_INSTALL_FOLDER}
        RUNTIME DESTINATION ${SCOPEGATE_INSTALL_FOLDER}
        ARCHIVE DESTINATION ${SCOPEGATE_INSTALL_FOLDER} EXCLUDE_FROM_ALL)
    install(FILES ${SCOPEGATE_MATLAB_FILES} LICENSE DESTINATION ${SCOPEGATE_INSTALL_FOLDER})
    install(DIRECTORY examples DESTINATION ${SCOPEGATE_INSTALL_FOLDER})
    install(FILES ${SCOPEGATE_GUIDE_FILES} DESTINATION ${SCOPEGATE_INSTALL_FOLDER}/docs)
    # The short README names the MEX file and the host of this build.
    get_target_property(suffix scopegate SUFFIX)
    set(SCOPEGATE_README_MEX_FILE scopegate${suffix})
    if(SCOPEGATE_PACKAGE_HOST STREQUAL "octave")
        set(SCOPEGATE_README_HOST "GNU Octave (6 or later)")
    else()
        set(SCOPEGATE_README_HOST "MATLAB (any release since R2017b)")
    endif()
    if(WIN32)
        set(SCOPEGATE_README_LIBRARY "dwf.dll")
    elseif(APPLE)
        set(SCOPEGATE_README_LIBRARY "dwf.framework")
    else()
        set(SCOPEGATE_README_LIBRARY "libdwf.so")
    endif()
    if(SCOPEGATE_PACKAGED_SIMULATOR)
        set(SCOPEGATE_README_INSTRUMENT "This build drives the simulated instrument beside it (dwfsim),\nnot a real one, whose outputs are wired to its inputs: steps 1 and 3 do not apply.")
    else()
        set(SCOPEGATE_README_INSTRUMENT "It drives the instrument through the vendor's library, ${SCOPEGATE_README_LIBRARY}.")
    endif()
    configure_file(${CMAKE_SOURCE_DIR}/docs/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION ${SCOPEGATE_INSTALL_FOLDER})
endif()

# scopegate-<version>-<system>-<processor>-<host>.zip; a build for the simulated instrument
# says so, since its module drives no real instrument.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" processor)
set(SCOPEGATE_PACKAGE_NAME
    "scopegate-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${processor}-${SCOPEGATE_PACKAGE_HOST}")
if(SCOPEGATE_PACKAGED_SIMULATOR)
    string(APPEND SCOPEGATE_PACKAGE_NAME "-simulator")
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME scopegate)
set(CPACK_PACKAGE_VENDOR scopegate)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MATLAB and Octave access to a two-channel USB instrument")
set(CPACK_PACKAGE_FILE_NAME ${SCOPEGATE_PACKAGE_NAME})
# The zip holds the folder itself, so that unpacking it anywhere gives .../scopegate.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
