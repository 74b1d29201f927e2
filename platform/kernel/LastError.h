// The thread's last error, and how system errors become Win32 error codes.
#ifndef NIMBOLUX_PLATFORM_KERNEL_LASTERROR_H
#define NIMBOLUX_PLATFORM_KERNEL_LASTERROR_H

#include <windows.h>

namespace platform {

DWORD Win32ErrorFromErrno(int errnoValue);

// Sets the last error and returns `result`, so a failing call can end in one statement.
template <typename T>
T FailWith(DWORD errorCode, T result) {
    SetLastError(errorCode);
    return result;
}

}  // namespace platform

#endif
