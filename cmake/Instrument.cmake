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
endfunction()
