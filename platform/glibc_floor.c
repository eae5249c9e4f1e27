/* The ready-built Linux MEX file's floor of glibc 2.17: the C library's names that are newer
   than 2.17, bound to their 2.17-era versions. The static libstdc++ linked into the file was
   built against today's glibc, so its own objects ask for pthread_create@GLIBC_2.34 and the
   like; a .symver in our sources cannot reach those references, but the linker's --wrap of
   each name (cmake/GlibcFloor.cmake) sends every reference to the __wrap_ function here, which
   calls the old version. Linked into that file only. */
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

/* Declares old_<name> as the reference to name@GLIBC_2.2.5, x86_64's first version. Before
   glibc 2.34 these names live in libpthread.so.0, which the file therefore needs by name; the
   loader finds a versioned name in whichever loaded library defines it. */
#define OLD_VERSION(name) __asm__(".symver old_" #name ", " #name "@GLIBC_2.2.5")

int old_pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                       void* argument);
OLD_VERSION(pthread_create);
int old_pthread_join(pthread_t thread, void** result);
OLD_VERSION(pthread_join);
int old_pthread_detach(pthread_t thread);
OLD_VERSION(pthread_detach);
int old_pthread_once(pthread_once_t* once, void (*routine)(void));
OLD_VERSION(pthread_once);
int old_pthread_key_create(pthread_key_t* key, void (*destructor)(void*));
OLD_VERSION(pthread_key_create);
int old___pthread_key_create(pthread_key_t* key, void (*destructor)(void*));
OLD_VERSION(__pthread_key_create);
int old_pthread_key_delete(pthread_key_t key);
OLD_VERSION(pthread_key_delete);
void* old_pthread_getspecific(pthread_key_t key);
OLD_VERSION(pthread_getspecific);
int old_pthread_setspecific(pthread_key_t key, const void* value);
OLD_VERSION(pthread_setspecific);

int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                          void* (*start)(void*), void* argument);
int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                          void* (*start)(void*), void* argument) {
    return old_pthread_create(thread, attributes, start, argument);
}

int __wrap_pthread_join(pthread_t thread, void** result);
int __wrap_pthread_join(pthread_t thread, void** result) {
    return old_pthread_join(thread, result);
}

int __wrap_pthread_detach(pthread_t thread);
int __wrap_pthread_detach(pthread_t thread) {
    return old_pthread_detach(thread);
}

int __wrap_pthread_once(pthread_once_t* once, void (*routine)(void));
int __wrap_pthread_once(pthread_once_t* once, void (*routine)(void)) {
    return old_pthread_once(once, routine);
}

int __wrap_pthread_key_create(pthread_key_t* key, void (*destructor)(void*));
int __wrap_pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
    return old_pthread_key_create(key, destructor);
}

/* libstdc++ asks for this one weakly, to learn whether threads are in use: they always are,
   the file needing libpthread.so.0. */
int __wrap___pthread_key_create(pthread_key_t* key, void (*destructor)(void*));
int __wrap___pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) {
    return old___pthread_key_create(key, destructor);
}

int __wrap_pthread_key_delete(pthread_key_t key);
int __wrap_pthread_key_delete(pthread_key_t key) {
    return old_pthread_key_delete(key);
}

void* __wrap_pthread_getspecific(pthread_key_t key);
void* __wrap_pthread_getspecific(pthread_key_t key) {
    return old_pthread_getspecific(key);
}

int __wrap_pthread_setspecific(pthread_key_t key, const void* value);
int __wrap_pthread_setspecific(pthread_key_t key, const void* value) {
    return old_pthread_setspecific(key, value);
}

/* pthread_cond_clockwait (2.30) is what std::condition_variable's waits on the steady clock
   call. On glibc 2.17 a condition variable made as std::condition_variable makes it (default
   attributes) waits for a deadline of the realtime clock only, so the steady deadline becomes
   the realtime one that lies as far ahead. Only a jump of the wall clock during a
   wait then behaves differently: set forward, the wait ends early (the caller reads the steady
   clock again and waits on, as after any early wake); set back, the wait lasts that much
   longer (the stream's worker then polls late by as much). */
int __wrap_pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                                  clockid_t clock, const struct timespec* deadline);
int __wrap_pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                                  clockid_t clock, const struct timespec* deadline) {
    if (clock == CLOCK_REALTIME) {
        return pthread_cond_timedwait(condition, mutex, deadline);
    }
    if (clock != CLOCK_MONOTONIC) {
        return EINVAL;
    }
    struct timespec steadyNow;
    struct timespec wallDeadline;
    clock_gettime(CLOCK_MONOTONIC, &steadyNow);
    clock_gettime(CLOCK_REALTIME, &wallDeadline);
    const int64_t nanoseconds = 1000000000;
    const int64_t remaining = ((int64_t)deadline->tv_sec - steadyNow.tv_sec) * nanoseconds +
                              (deadline->tv_nsec - steadyNow.tv_nsec);
    if (remaining > 0) {
        const int64_t sum = wallDeadline.tv_nsec + remaining % nanoseconds;
        wallDeadline.tv_sec += (time_t)(remaining / nanoseconds + sum / nanoseconds);
        wallDeadline.tv_nsec = (long)(sum % nanoseconds);
    }
    return pthread_cond_timedwait(condition, mutex, &wallDeadline);
}

/* getentropy (2.25) and arc4random (2.36) are named by libstdc++'s std::random_device, which
   the module never uses; they are given from the kernel all the same, in case that changes:
   getrandom where the kernel has it (3.17 and later), else /dev/urandom. */
static int readUrandom(unsigned char* buffer, size_t length) {
    const int file = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return -1;
    }
    size_t done = 0;
    while (done < length) {
        const ssize_t got = read(file, buffer + done, length - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            close(file);
            errno = EIO;
            return -1;
        }
        done += (size_t)got;
    }
    close(file);
    return 0;
}

int __wrap_getentropy(void* buffer, size_t length);
int __wrap_getentropy(void* buffer, size_t length) {
    if (length > 256) {
        errno = EIO;
        return -1;
    }
    unsigned char* bytes = buffer;
    size_t done = 0;
    while (done < length) {
        const long got = syscall(SYS_getrandom, bytes + done, length - done, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno == ENOSYS) {
            return readUrandom(bytes + done, length - done);
        }
        if (got <= 0) {
            return -1;
        }
        done += (size_t)got;
    }
    return 0;
}

/* arc4random cannot fail: without entropy it ends the process, as glibc's own does. */
uint32_t __wrap_arc4random(void);
uint32_t __wrap_arc4random(void) {
    uint32_t value;
    if (__wrap_getentropy(&value, sizeof value) != 0) {
        abort();
    }
    return value;
}

/* __libc_single_threaded (2.32) lets libstdc++ skip atomic operations while a process has one
   thread. Kept at 0 here: the atomic ones always, as before 2.32. */
char __wrap___libc_single_threaded = 0;
