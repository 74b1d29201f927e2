// Window classes: registered by name, looked up case-insensitively, shared by their windows.
#include "user/WindowClasses.h"

#include <strings.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernel/LastError.h"
#include "user/SystemClassHook.h"
#include "user/UserState.h"
#include "user/WindowIcon.h"

using namespace platform::user;

namespace platform::user {

std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom) {
    if (nameOrAtom == nullptr) return nullptr;
    for (auto& cls : State().classes) {
        if (IS_INTRESOURCE(nameOrAtom)) {
            if (cls->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom)))
                return cls;
        } else if (strcasecmp(cls->name.c_str(), nameOrAtom) == 0) {
            return cls;
        }
    }
    return nullptr;
}

bool ExtraValue(std::vector<unsigned char>& bytes, int offset, LONG_PTR* value, bool write) {
    if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(LONG_PTR) > bytes.size())
        return false;
    if (write)
        std::memcpy(bytes.data() + offset, value, sizeof(LONG_PTR));
    else
        std::memcpy(value, bytes.data() + offset, sizeof(LONG_PTR));
    return true;
}

}  // namespace platform::user

namespace {

ATOM Register(const WNDCLASSEXA& wc) {
    if (!wc.lpfnWndProc || !wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) ||
        wc.cbClsExtra < 0 || wc.cbWndExtra < 0)
        return platform::FailWith(ERROR_INVALID_PARAMETER, ATOM{0});
    std::lock_guard<std::mutex> hold(State().lock);
    if (FindClass(wc.lpszClassName)) return platform::FailWith(ERROR_CLASS_ALREADY_EXISTS, ATOM{0});
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc.lpszClassName;
    cls->atom = State().nextAtom++;
    cls->style = wc.style;
    cls->proc = wc.lpfnWndProc;
    cls->windowExtra = wc.cbWndExtra;
    cls->instance = wc.hInstance;
    cls->icon = wc.hIcon;
    cls->smallIcon = wc.hIconSm;
    cls->cursor = wc.hCursor;
    cls->background = wc.hbrBackground;
    cls->menuName = wc.lpszMenuName;
    cls->extra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
    State().classes.push_back(cls);
    return cls->atom;
}

ULONG_PTR ClassValue(HWND hwnd, int index, const LONG_PTR* newValue) {
    LockedWindow window(hwnd);
    if (!window || !window->cls) return 0;
    WindowClass& cls = *window->cls;
    LONG_PTR old = 0;
    auto field = [&](auto& member) {
        old = (LONG_PTR)member;
        if (newValue) member = (std::remove_reference_t<decltype(member)>)(*newValue);
    };
    switch (index) {
        case GCL_HBRBACKGROUND:
            field(cls.background);
            break;
        case GCL_HCURSOR:
            field(cls.cursor);
            break;
        case GCL_HICON:
            field(cls.icon);
            break;
        case GCL_HICONSM:
            field(cls.smallIcon);
            break;
        case GCL_STYLE:
            field(cls.style);
            break;
        case GCL_WNDPROC:
            field(cls.proc);
            break;
        case GCL_HMODULE:
            field(cls.instance);
            break;
        case GCL_MENUNAME:
            field(cls.menuName);
            break;
        case GCL_CBWNDEXTRA:
            old = cls.windowExtra;
            break;
        case GCL_CBCLSEXTRA:
            old = static_cast<LONG_PTR>(cls.extra.size());
            break;
        case GCW_ATOM:
            old = cls.atom;
            break;
        default:
            if (!ExtraValue(cls.extra, index, &old, false)) return 0;
            if (newValue) ExtraValue(cls.extra, index, const_cast<LONG_PTR*>(newValue), true);
            break;
    }
    return static_cast<ULONG_PTR>(old);
}

}  // namespace

static ATOM RegisterClassAUnguarded(const WNDCLASSA* wndClass) {
    if (!wndClass) return 0;
    WNDCLASSEXA wc{sizeof(WNDCLASSEXA),    wndClass->style,         wndClass->lpfnWndProc,
                   wndClass->cbClsExtra,   wndClass->cbWndExtra,    wndClass->hInstance,
                   wndClass->hIcon,        wndClass->hCursor,       wndClass->hbrBackground,
                   wndClass->lpszMenuName, wndClass->lpszClassName, nullptr};
    return Register(wc);
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* wndClass) {
    return platform::Guarded(ATOM{0}, [&] { return RegisterClassAUnguarded(wndClass); });
}

static ATOM RegisterClassExAUnguarded(const WNDCLASSEXA* wndClass) {
    if (!wndClass || wndClass->cbSize != sizeof(WNDCLASSEXA)) return 0;
    return Register(*wndClass);
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wndClass) {
    return platform::Guarded(ATOM{0}, [&] { return RegisterClassExAUnguarded(wndClass); });
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    std::lock_guard<std::mutex> hold(State().lock);
    std::shared_ptr<WindowClass> cls = FindClass(className);
    if (!cls || cls->windows > 0) return FALSE;
    auto& classes = State().classes;
    classes.erase(std::remove(classes.begin(), classes.end(), cls), classes.end());
    return TRUE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA wndClass) {
    EnsureSystemClasses();
    std::lock_guard<std::mutex> hold(State().lock);
    std::shared_ptr<WindowClass> cls = FindClass(className);
    if (!cls || !wndClass) return FALSE;
    *wndClass = WNDCLASSA{cls->style,       cls->proc,       static_cast<int>(cls->extra.size()),
                          cls->windowExtra, cls->instance,   cls->icon,
                          cls->cursor,      cls->background, cls->menuName,
                          className};
    return TRUE;
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
    return ClassValue(hwnd, index, nullptr);
}

ULONG_PTR WINAPI SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    const ULONG_PTR old = ClassValue(hwnd, index, &value);
    // The window manager shows the new icon on every window of the class; should that fail for
    // want of memory, the class has its new icon all the same.
    if (index == GCL_HICON || index == GCL_HICONSM)
        platform::Guarded(false, [&] {
            ShowClassIconOnWindowsOfClass(hwnd);
            return true;
        });
    return old;
}

ULONG WINAPI GetClassLongA(HWND hwnd, int index) {
    return ClassValue(hwnd, index, nullptr);
}

ULONG WINAPI SetClassLongA(HWND hwnd, int index, LONG value) {
    return static_cast<ULONG>(SetClassLongPtrA(hwnd, index, value));
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR name, int maxCount) {
    LockedWindow window(hwnd);
    if (!window || !window->cls || !name || maxCount <= 0) return 0;
    std::size_t count = std::min(window->cls->name.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(name, window->cls->name.data(), count);
    name[count] = '\0';
    return static_cast<int>(count);
}
