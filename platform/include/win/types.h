// Basic Win32 types, handles and the small macros every other part of <windows.h> uses.
// LONG is pointer-sized here (as `long` is on Linux) so that window longs can carry the object
// pointers a 32-bit Win32 program keeps in them.
#ifndef NIMBOLUX_WIN_TYPES_H
#define NIMBOLUX_WIN_TYPES_H

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define FAR
#define NEAR

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits because `unsigned long` has 64 on 64-bit Linux. Arithmetic still wraps at 2^32,
// but a LONG or ULONG stored in a DWORD loses its upper half there.
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef long LONG;
typedef unsigned long ULONG;
typedef short SHORT;
typedef char CHAR;
typedef void VOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef BOOL* LPBOOL;
typedef DWORD* LPDWORD;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Gives a handle its own incomplete struct, so the compiler rejects an HDC where an HWND is
// expected. For HWND the paste yields `struct HWND__`, which is named but not defined here.
#define NIMBOLUX_DECLARE_HANDLE(name) \
    struct name##__;                  \
    typedef struct name##__* name

typedef void* HANDLE;
NIMBOLUX_DECLARE_HANDLE(HWND);
NIMBOLUX_DECLARE_HANDLE(HDC);
NIMBOLUX_DECLARE_HANDLE(HINSTANCE);
NIMBOLUX_DECLARE_HANDLE(HICON);
NIMBOLUX_DECLARE_HANDLE(HMENU);
typedef HINSTANCE HMODULE;
// The same type as HICON, so neither overloads nor the compiler can tell a cursor from an icon.
typedef HICON HCURSOR;
typedef HANDLE HGDIOBJ;
NIMBOLUX_DECLARE_HANDLE(HBITMAP);
NIMBOLUX_DECLARE_HANDLE(HBRUSH);
NIMBOLUX_DECLARE_HANDLE(HPEN);
NIMBOLUX_DECLARE_HANDLE(HFONT);
NIMBOLUX_DECLARE_HANDLE(HPALETTE);
NIMBOLUX_DECLARE_HANDLE(HRGN);

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

#define MAKEWORD(low, high) \
    ((WORD)(((BYTE)((DWORD_PTR)(low)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(high)&0xff))) << 8))
// The cast through DWORD clears everything above bit 31 where LONG has 64 bits: MAKELONG(0,
// 0x8000) is 2147483648 there, not a negative number.
#define MAKELONG(low, high)                                                                        \
    ((LONG)(DWORD)(((WORD)((DWORD_PTR)(low)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(high)&0xffff))) \
                                                           << 16))
// The result is unsigned. A signed coordinate packed as 0xFFFF reads as 65535 until it is cast to
// short, which gives -1.
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)MAKELONG(low, high))
#define MAKELRESULT(low, high) ((LRESULT)(DWORD)MAKELONG(low, high))
// Carries a 16-bit number in a string pointer, so the result must not be dereferenced. Test with
// IS_INTRESOURCE first; a null pointer passes that test too.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

// Colour references: red in the lowest byte, then green, then blue; 0x01 in the top byte marks a
// palette index.
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define GetRValue(rgb) (LOBYTE(rgb))
// RGB(1, 2, 3) is 0x00030201; the cast keeps 0x0201 and the shift leaves 2.
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF

#endif
