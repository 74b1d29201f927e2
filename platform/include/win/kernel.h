// KERNEL: errors, the tick count, threads and waits, events, handles, modules and private-profile
// (".ini") files. Calls fail the Win32 way (FALSE, NULL, 0, WAIT_FAILED) and set the thread's last
// error; none throws.
#ifndef NIMBOLUX_WIN_KERNEL_H
#define NIMBOLUX_WIN_KERNEL_H

#include <cstdarg>

#include "types.h"

typedef ULONG_PTR SIZE_T;

typedef struct _SECURITY_ATTRIBUTES {  // NOLINT(bugprone-reserved-identifier): the API's tag
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef DWORD(WINAPI* PTHREAD_START_ROUTINE)(LPVOID parameter);
typedef PTHREAD_START_ROUTINE LPTHREAD_START_ROUTINE;
typedef INT_PTR(WINAPI* FARPROC)();

#define MAX_PATH 260

// Error codes (GetLastError).
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_MORE_DATA 234L
#define ERROR_DIRECTORY 267L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_NOT_FOUND 1168L

#define ERROR_MR_MID_NOT_FOUND 317L

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD errorCode);

// The system's text for an error code (FORMAT_MESSAGE_FROM_SYSTEM, inserts ignored), ended by
// CR LF as Win32 ends it: its length without the NUL, or 0 when the code has no text
// (ERROR_MR_MID_NOT_FOUND) or the buffer is too small (ERROR_INSUFFICIENT_BUFFER). Only the
// system's table and a caller's buffer are supported.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                            LPSTR buffer, DWORD size, va_list* arguments);

// Milliseconds since the system started (CLOCK_MONOTONIC), wrapping after about 49.7 days; compare
// two readings by their unsigned difference.
DWORD WINAPI GetTickCount();
// 0 gives up the rest of the time slice; INFINITE sleeps for ever.
void WINAPI Sleep(DWORD milliseconds);

// Handles and waits.
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED_0 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define MAXIMUM_WAIT_OBJECTS 64
#define STILL_ACTIVE 0x00000103L

BOOL WINAPI CloseHandle(HANDLE handle);
DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                    DWORD milliseconds);

// Events, within this process (a name is not supported).
HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                           LPCSTR name);
BOOL WINAPI SetEvent(HANDLE event);
BOOL WINAPI ResetEvent(HANDLE event);

// Processes and threads. GetCurrentProcess and GetCurrentThread return the usual pseudo-handles
// (-1 and -2), which need no closing. A thread's handle may be closed while the thread runs.
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFFL
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000

HANDLE WINAPI GetCurrentProcess();
DWORD WINAPI GetCurrentProcessId();
HANDLE WINAPI GetCurrentThread();
DWORD WINAPI GetCurrentThreadId();

// The thread runs at once (suspended creation is not supported); attributes are ignored.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE startAddress, LPVOID parameter,
                           DWORD creationFlags, LPDWORD threadId);
// THREAD_PRIORITY_IDLE runs the thread in SCHED_IDLE, Linux's lowest class; the other levels
// map to nice values. When the system refuses a change (raising needs privileges), the thread
// keeps its current scheduling, the call still succeeds and GetThreadPriority reports the level
// asked for.
BOOL WINAPI SetThreadPriority(HANDLE thread, int priority);
int WINAPI GetThreadPriority(HANDLE thread);
BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// The last resort for a thread that will not end. Linux cannot stop a thread at an arbitrary
// instruction without risking the whole process, so the thread ends the next time it waits or
// sleeps through these calls (at once if it is waiting now): it unwinds from there, its
// destructors run, and its handle becomes signalled with exitCode. A thread that never waits
// again runs on until the process exits. Returns at once, as on Win32; wait on the handle to
// know when the thread has gone.
BOOL WINAPI TerminateThread(HANDLE thread, DWORD exitCode);

// Modules, over the dynamic loader. GetModuleHandleA(NULL) is the program itself; names are
// passed to the loader as given, so a Windows library such as "Ctl3d32.dll" simply is not found.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
BOOL WINAPI FreeLibrary(HMODULE module);

// Resources, from the tables the resource compiler made of the program's resource scripts; only
// the program itself (NULL or GetModuleHandleA(NULL)) has any. Names are MAKEINTRESOURCEA(id),
// "#id" or a name in any letter case. A dialog resource locks to a DLGTEMPLATE, an icon group
// to the platform's icon group; resources are never freed.
NIMBOLUX_DECLARE_HANDLE(HRSRC);
typedef HANDLE HGLOBAL;
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif
#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#endif
#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL resourceData);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
BOOL WINAPI FreeResource(HGLOBAL resourceData);

// Private-profile files. A file name without a directory lives in the Windows directory:
// $NIMBOLUX_WINDIR, else ${XDG_CONFIG_HOME:-$HOME/.config}/nimbolux. Section and key names match
// regardless of letter case. Reads need no lock; every write replaces the file atomically under
// an inter-process lock.
UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size);
// Our own call, in the manner of GetWindowsDirectoryA: the directory of what the program records
// for the user (the history of shown fractals), ${XDG_STATE_HOME:-$HOME/.local/state}/nimbolux.
// It is not created. The same returns as GetWindowsDirectoryA; 0 when no home is known, or when
// the home it would lie in does not exist (nothing is ever made outside an existing home).
UINT WINAPI GetStateDirectoryA(LPSTR buffer, UINT size);
UINT WINAPI GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue,
                                  LPCSTR fileName);
DWORD WINAPI GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                      LPSTR returnedString, DWORD size, LPCSTR fileName);
BOOL WINAPI WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string,
                                       LPCSTR fileName);

// number * numerator / denominator in 64 bits, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit in an int.
int WINAPI MulDiv(int number, int numerator, int denominator);

#endif
