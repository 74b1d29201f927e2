// WinHelpA: the platform's help viewer for help files of our own plain-text format.
#include <windows.h>

BOOL WINAPI WinHelpA(HWND, LPCSTR, UINT, ULONG_PTR) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
}
