// Where a message box puts its icon, its text and its buttons: the box is as large as its text
// needs (lines of any number), within the screen; text beyond the screen is cut at the bottom
// so that the buttons always stay on it.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_MESSAGEBOXLAYOUT_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_MESSAGEBOXLAYOUT_H

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dialog {

struct MessageBoxButton {
    int id;
    const char* text;
};

// The buttons of an MB_OK ... MB_YESNOCANCEL type, left to right; the first is the default
// unless MB_DEFBUTTONn says otherwise.
std::vector<MessageBoxButton> MessageBoxButtons(UINT type);

// The identifier the box returns for Esc or its close box, or 0 where they do nothing.
int MessageBoxCancelId(UINT type);

struct MessageBoxLayout {
    SIZE client{};
    RECT icon{};  // empty without an icon
    RECT text{};
    std::vector<RECT> buttons;
};

// Measures `text` laid out at most `maxWidth` pixels wide; the result's height may exceed
// anything.
using TextMeasure = std::function<SIZE(std::string_view text, int maxWidth)>;

// The layout for a text, a number of buttons and an icon or none, with the dialog font's base
// units, on a screen of `screen` pixels whose window frames take `frame` around the client area.
MessageBoxLayout LayOutMessageBox(std::string_view text, std::size_t buttonCount, bool icon,
                                  SIZE baseUnits, SIZE screen, SIZE frame,
                                  const TextMeasure& measure);

}  // namespace platform::dialog

#endif
