// A dialog template as plain data: what a DIALOG statement of a resource script says, in dialog
// units. The resource compiler emits these as constant C++ data, message boxes build them at run
// time, and DialogBoxParamA/CreateDialogParamA (through the resource lookup) and the Indirect
// variants (directly) make dialogs from them. Everything is pointers to data that outlives the
// dialog's creation, so generated tables need no constructors.
#ifndef NIMBOLUX_PLATFORM_RESOURCES_DIALOGTEMPLATE_H
#define NIMBOLUX_PLATFORM_RESOURCES_DIALOGTEMPLATE_H

#include <windows.h>

#include <cstddef>

namespace platform {

// The predefined control classes by the ordinal a template gives them; `Named` means the item
// names its class by string.
enum class DialogControlKind : WORD {
    Named = 0,
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
    ListBox = 0x0083,
    ScrollBar = 0x0084,
    ComboBox = 0x0085,
};

// The window class name of a predefined kind ("BUTTON", "EDIT", ...); null for Named.
constexpr const char* DialogControlClassName(DialogControlKind kind) {
    switch (kind) {
        case DialogControlKind::Button:
            return "BUTTON";
        case DialogControlKind::Edit:
            return "EDIT";
        case DialogControlKind::Static:
            return "STATIC";
        case DialogControlKind::ListBox:
            return "LISTBOX";
        case DialogControlKind::ScrollBar:
            return "SCROLLBAR";
        case DialogControlKind::ComboBox:
            return "COMBOBOX";
        default:
            return nullptr;
    }
}

// One control. Its position and size are in dialog units, relative to the dialog's client area.
struct DialogItemTemplate {
    DialogControlKind kind = DialogControlKind::Named;
    const char* className = nullptr;  // used when kind is Named
    // The window text; null for none. An integer resource (MAKEINTRESOURCEA) names a resource
    // instead, as an ICON statement's static does.
    const char* text = nullptr;
    int id = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD style = 0;  // WS_CHILD and WS_VISIBLE as the script gives them; the dialog adds WS_CHILD
    DWORD exStyle = 0;
};

struct DialogTemplate {
    DWORD style = 0;  // DS_SETFONT is implied by a non-null fontName
    DWORD exStyle = 0;
    const char* caption = nullptr;
    // The dialog font; null: none named, the dialog uses the system's default dialog font.
    const char* fontName = nullptr;
    WORD pointSize = 0;
    short x = 0;  // dialog units, relative to the owner's client area (screen for DS_ABSALIGN)
    short y = 0;
    short cx = 0;
    short cy = 0;
    const DialogItemTemplate* items = nullptr;  // in template order, which is the tab order
    std::size_t itemCount = 0;
    const char* className = nullptr;  // a private dialog class; null: the system's dialog class
};

}  // namespace platform

#endif
