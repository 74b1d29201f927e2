// What every system control shares: its state object, kept alive for the length of each message
// it handles (a notification may destroy the control under our feet), the one dispatcher that
// answers the messages all controls answer alike, the parent notifications, and the font and
// enabled state a control keeps.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_CONTROL_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_CONTROL_H

#include <windows.h>

#include <memory>

namespace platform::user::controls {

// The bytes every control class reserves in its windows for its state.
constexpr int kControlExtraBytes = sizeof(void*);

// Arrows held down repeat after a pause, then steadily.
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatIntervalMs = 50;

class Control {
public:
    explicit Control(HWND hwnd) : hwnd(hwnd) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The dispatcher: WM_PAINT paints, WM_ERASEBKGND erases nothing (painting covers the whole
    // client area), WM_SETFONT, WM_GETFONT and WM_ENABLE are answered alike for a control that
    // keeps a font (and then told to the control), and every other message goes to Handle.
    LRESULT Route(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void Paint() = 0;
    // After WM_SETFONT, WM_GETFONT or WM_ENABLE was answered.
    virtual void OnCommon(UINT message, WPARAM wParam) {
        (void)message;
        (void)wParam;
    }

    // WM_COMMAND to the parent with the notification code in the high word. Returns whether the
    // control is still alive afterwards.
    bool NotifyParent(int code) const;
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }
    bool Enabled() const { return (Style() & WS_DISABLED) == 0; }
    bool HasFocus() const { return GetFocus() == hwnd; }
    bool Alive() const { return IsWindow(hwnd) != FALSE; }
    void Redraw() const { InvalidateRect(hwnd, nullptr, TRUE); }
    RECT Client() const;

    HWND hwnd;
    HFONT font = nullptr;
    bool keepsFont = true;  // false: the font and enable messages go to Handle like any other

private:
    // WM_SETFONT, WM_GETFONT and WM_ENABLE.
    LRESULT AnswerCommon(UINT message, WPARAM wParam, LPARAM lParam);
};

// Stores a new state object in the window (on WM_NCCREATE) and hands each message to it; the
// object goes with WM_NCDESTROY once every message in flight has returned.
LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<Control> (*make)(HWND));

template <class T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch(hwnd, message, wParam, lParam, [](HWND window) -> std::shared_ptr<Control> {
        return std::make_shared<T>(window);
    });
}

}  // namespace platform::user::controls

#endif
