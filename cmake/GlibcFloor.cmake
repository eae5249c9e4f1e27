# The ready-built Linux MEX file's link for glibc 2.17 and later, whatever the glibc it is built
# with: libstdc++ linked in statically, libgcc_s shared (the host's unwinder, so that a host
# error thrown as a C++ exception through the module's frames runs their cleanups: a static
# libgcc_eh of the module's own aborts there, and needs _dl_find_object of glibc 2.35 besides),
# every glibc name newer than 2.17 that the module or the static libstdc++ asks for wrapped
# and bound to its old version (platform/glibc_floor.c), and libpthread.so.0 needed by name,
# where glibc before 2.34 keeps the pthread names. tests/prebuilt/check_prebuilt.cmake proves
# the floor on the zipped file.
include(CheckSymbolExists)

# The names platform/glibc_floor.c forwards.
set(SCOPEGATE_GLIBC_FLOOR_WRAPPED pthread_create pthread_join pthread_detach pthread_once
    pthread_key_create __pthread_key_create pthread_key_delete pthread_getspecific
    pthread_setspecific pthread_cond_clockwait arc4random getentropy)
check_symbol_exists(__libc_single_threaded sys/single_threaded.h
    SCOPEGATE_LIBC_HAS_SINGLE_THREADED)
if(SCOPEGATE_LIBC_HAS_SINGLE_THREADED)
    list(APPEND SCOPEGATE_GLIBC_FLOOR_WRAPPED __libc_single_threaded)
endif()

function(scopegate_link_glibc_floor target)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform/glibc_floor.c)
    set(wraps)
    foreach(name ${SCOPEGATE_GLIBC_FLOOR_WRAPPED})
        list(APPEND wraps "LINKER:--wrap=${name}")
    endforeach()
    target_link_options(${target} PRIVATE -static-libstdc++ ${wraps})
    target_link_libraries(${target} PRIVATE
        "-Wl,--push-state,--no-as-needed" -l:libpthread.so.0 "-Wl,--pop-state")
endfunction()
