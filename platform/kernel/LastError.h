// The thread's last error, and how system errors become Win32 error codes.
#ifndef NIMBOLUX_PLATFORM_KERNEL_LASTERROR_H
#define NIMBOLUX_PLATFORM_KERNEL_LASTERROR_H

#include <windows.h>

#include <exception>
#include <new>

namespace platform {

DWORD Win32ErrorFromErrno(int errnoValue);

// Sets the last error and returns `result`, so a failing call can end in one statement.
template <typename T>
T FailWith(DWORD errorCode, T result) {
    SetLastError(errorCode);
    return result;
}

// Runs `body`; should it throw (out of memory), the call fails the Win32 way with `failure`
// instead. Not noexcept, so that a terminated thread can still unwind through it. Every Win32
// call of KERNEL, USER and GDI that allocates runs its work this way: a Win32 call fails with
// FALSE, NULL or 0 and the last error, and no exception ever leaves it.
template <typename T, typename Body>
T Guarded(T failure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return FailWith(ERROR_NOT_ENOUGH_MEMORY, failure);
    } catch (const std::exception&) {
        return FailWith(ERROR_INVALID_FUNCTION, failure);
    }
}

}  // namespace platform

#endif
