# In a build against the vendor library: finds the SDK's dwf.h (its usual place on each
# system, or under DWF_ROOT) and compiles platform/vendor_header_check.cpp, which includes it
# together with our platform/dwf.h, so that a declaration of ours that differs from the
# vendor's fails the build. Without the header the check is skipped, with a note.
option(SCOPEGATE_CHECK_VENDOR_HEADER
    "Compile our declarations of the library against the SDK's dwf.h when it is found" ON)

if(SCOPEGATE_INSTRUMENT_LIBRARY STREQUAL "sdk" AND SCOPEGATE_CHECK_VENDOR_HEADER)
    # Linux installs it as digilent/waveforms/dwf.h on the system include path.
    find_path(DWF_HEADER_DIR NAMES dwf.h
        HINTS ${DWF_ROOT}/inc ${DWF_ROOT}/include
        PATHS "C:/Program Files (x86)/Digilent/WaveFormsSDK/inc"
            /Library/Frameworks/dwf.framework/Headers
        PATH_SUFFIXES digilent/waveforms
        NO_CACHE)
    if(DWF_HEADER_DIR)
        get_filename_component(DWF_HEADER_DIR ${DWF_HEADER_DIR} ABSOLUTE)
        add_library(scopegate_vendor_header_check OBJECT
            ${CMAKE_SOURCE_DIR}/platform/vendor_header_check.cpp)
        target_include_directories(scopegate_vendor_header_check PRIVATE ${CMAKE_SOURCE_DIR})
        # Errors in the vendor's header still count; its warnings are not ours to fix.
        target_include_directories(scopegate_vendor_header_check SYSTEM PRIVATE ${DWF_HEADER_DIR})
        message(STATUS "scopegate: declarations checked against the vendor's header ${DWF_HEADER_DIR}/dwf.h")
    else()
        message(STATUS "scopegate: the vendor's dwf.h was not found (set DWF_ROOT to the SDK's folder); declarations not checked against it")
    endif()
endif()
