# Chooses the instrument library the module links: the installed vendor library (sdk) or the
# simulated instrument (simulator). DWF_ROOT, as a CMake or environment variable, names the
# vendor library's install folder when it is not in its usual place.
if(NOT DWF_ROOT AND DEFINED ENV{DWF_ROOT})
    set(DWF_ROOT $ENV{DWF_ROOT})
endif()

find_library(DWF_LIBRARY NAMES dwf
    HINTS ${DWF_ROOT} ${DWF_ROOT}/lib ${DWF_ROOT}/lib/x64
    PATHS "C:/Program Files (x86)/Digilent/WaveFormsSDK/lib/x64" /Library/Frameworks
    NO_CACHE)

if(SCOPEGATE_INSTRUMENT STREQUAL "auto")
    if(DWF_LIBRARY)
        set(SCOPEGATE_INSTRUMENT_LIBRARY sdk)
    else()
        set(SCOPEGATE_INSTRUMENT_LIBRARY simulator)
    endif()
elseif(SCOPEGATE_INSTRUMENT STREQUAL "sdk" OR SCOPEGATE_INSTRUMENT STREQUAL "simulator")
    set(SCOPEGATE_INSTRUMENT_LIBRARY ${SCOPEGATE_INSTRUMENT})
else()
    message(FATAL_ERROR "SCOPEGATE_INSTRUMENT must be auto, sdk or simulator, not ${SCOPEGATE_INSTRUMENT}")
endif()

if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "sdk")
    if(NOT DWF_LIBRARY)
        message(FATAL_ERROR "The vendor's dwf library was not found; set DWF_ROOT to its install folder")
    endif()
    set(SCOPEGATE_INSTRUMENT_DESCRIPTION "the vendor library ${DWF_LIBRARY}")
else()
    set(SCOPEGATE_INSTRUMENT_DESCRIPTION "the simulated instrument (libdwfsim)")
endif()

# Links the chosen instrument library into a module target.
function(scopegate_link_instrument target)
    if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "sdk")
        target_link_libraries(${target} PRIVATE ${DWF_LIBRARY})
    else()
        target_link_libraries(${target} PRIVATE dwfsim)
    endif()
    scopegate_find_instrument_at_run_time(${target})
endfunction()

# The vendor library's folder on the module's run-time search path (Linux and macOS), so that
# the module finds it where it was built against. On macOS the library is a framework, found
# through the folder that holds dwf.framework, whatever install name the vendor gave it.
function(scopegate_find_instrument_at_run_time target)
    if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "sdk" AND UNIX)
        get_filename_component(folder ${DWF_LIBRARY} DIRECTORY)
        set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${folder})
        set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH ${folder})
    endif()
endfunction()
