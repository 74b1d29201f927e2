// CloseHandle and the pseudo-handles of the current process and thread.
#include "kernel/HandleTable.h"
#include "kernel/LastError.h"

#include <unistd.h>

namespace {
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));
}  // namespace

BOOL WINAPI CloseHandle(HANDLE handle) {
    // Closing a pseudo-handle does nothing and succeeds.
    if (handle == kCurrentProcess || handle == kCurrentThread) return TRUE;
    if (!platform::HandleTable::Instance().Close(handle))
        return platform::FailWith(ERROR_INVALID_HANDLE, FALSE);
    return TRUE;
}

HANDLE WINAPI GetCurrentProcess() {
    return kCurrentProcess;
}

DWORD WINAPI GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

HANDLE WINAPI GetCurrentThread() {
    return kCurrentThread;
}
