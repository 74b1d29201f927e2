// The base of every framework window object: binds one Win32 window to one object, routes its
// messages into virtual operations with unpacked arguments, registers the framework's window
// classes and keeps Ctl3d32.dll loaded while any window object exists.
#ifndef NIMBOLUX_FRAMEWORK_QBWINDOW_H
#define NIMBOLUX_FRAMEWORK_QBWINDOW_H

#include <windows.h>

#include <memory>

class qbWindow {
public:
    // Starts without a window; dialogs and controls bind one later.
    qbWindow();
    // Registers the class (a private one when uniqueClass is non-zero) and creates the window.
    qbWindow(HWND parent, const char* title, DWORD style, int x, int y, int width, int height,
             int uniqueClass);
    qbWindow(const qbWindow&) = delete;
    qbWindow& operator=(const qbWindow&) = delete;
    virtual ~qbWindow();

    virtual void OnDestroyed() {}
    virtual BOOL OnClose() { return 0; }
    virtual BOOL OnCommand(int notifyCode, int id, HWND control);
    virtual void Draw(HDC dc, RECT* rect);
    virtual void OnFocus(int gained);
    virtual void OnInitMenu(HMENU menu);
    virtual void OnMenuSelect(int item, int flags, HMENU menu);
    virtual void OnButtonDown(int button, int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnButtonUp(int button, int x, int y);
    virtual void OnDoubleClick(int button, int x, int y);
    virtual void OnSize(int width, int height);
    // The router: unpacks the messages above into the operations; returns non-zero when handled.
    virtual BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnPaint(HDC dc, RECT* rect);

    // Moves the window so it is centred on `other` (the screen when null), kept on the screen.
    void CentreOn(HWND other);

    // Registers the private class `name`, or the shared default class when `name` is null.
    static void RegisterWindowClass(const char* name);
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The bound window; null before binding and again once the window has been destroyed.
    HWND hwnd = nullptr;
    // The private class name of this object, when it asked for one.
    std::unique_ptr<char[]> className;

    static int ctl3dUsers;
    static HMODULE ctl3dLibrary;
    static int defaultClassRegistered;

private:
    void HandlePaint();
    static void AcquireCtl3d();
    static void ReleaseCtl3d();
    static void Ctl3dColorChange();
};

// The name of the class shared by all windows that do not ask for a private one.
inline constexpr char qbDefaultClassName[] = "Quillbox default";

#endif
