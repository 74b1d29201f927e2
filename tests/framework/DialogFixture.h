// A small modeless test dialog for the framework's dialog classes: two edits with spin arrows,
// a push button and a check box, built from an in-memory template and bound through
// qbDialog::DialogProc, so tests can drive it message by message.
#ifndef NIMBOLUX_TESTS_FRAMEWORK_DIALOGFIXTURE_H
#define NIMBOLUX_TESTS_FRAMEWORK_DIALOGFIXTURE_H

#include <windows.h>

#include <string>
#include <vector>

#include "framework/qbDialog.h"
#include "platform/resources/DialogTemplate.h"

inline constexpr int testEditA = 201;
inline constexpr int testEditB = 202;
inline constexpr int testButton = 203;
inline constexpr int testCheck = 204;

struct CommandCall {
    int notifyCode;
    int id;
    bool operator==(const CommandCall&) const = default;
};

class TestDialog : public qbModalDialog {
public:
    explicit TestDialog(const char* name = MAKEINTRESOURCEA(2003)) : qbModalDialog(nullptr, name) {}

    // Creates the dialog modeless, so a test keeps control between messages.
    HWND Open() {
        static const platform::DialogItemTemplate items[] = {
            {platform::DialogControlKind::Edit, nullptr, "", testEditA, 10, 10, 40, 12,
             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL, 0},
            {platform::DialogControlKind::Edit, nullptr, "", testEditB, 10, 30, 40, 12,
             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL, 0},
            {platform::DialogControlKind::Button, nullptr, "Go", testButton, 10, 50, 40, 14,
             WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
            {platform::DialogControlKind::Button, nullptr, "Check", testCheck, 60, 50, 40, 12,
             WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
        };
        static const platform::DialogTemplate dialogTemplate = {
            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
            0,
            "Test",
            nullptr,
            0,
            0,
            0,
            120,
            80,
            items,
            sizeof items / sizeof items[0],
            nullptr};
        return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate, nullptr,
                                          DialogProc, reinterpret_cast<LPARAM>(this));
    }

    int OnInitDialog(HWND focus) override {
        ++initCalls;
        if (onInit) onInit(this);
        return qbModalDialog::OnInitDialog(focus);
    }
    BOOL OnCommand(int notifyCode, int id, HWND) override {
        commands.push_back({notifyCode, id});
        return 1;
    }
    HBRUSH OnControlColour(HDC, HWND, int id) override {
        colourIds.push_back(id);
        return colourBrush;
    }
    void OnHelp(int controlId) override { helpIds.push_back(controlId); }
    void OnDestroyed() override { ++destroyedCalls; }

    bool Saw(int notifyCode, int id) const {
        for (const CommandCall& call : commands)
            if (call.notifyCode == notifyCode && call.id == id) return true;
        return false;
    }

    void (*onInit)(TestDialog*) = nullptr;
    int initCalls = 0;
    int destroyedCalls = 0;
    std::vector<CommandCall> commands;
    std::vector<int> colourIds;
    std::vector<int> helpIds;
    HBRUSH colourBrush = nullptr;
};

inline std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Types `text` into a control as the keyboard would, one character message at a time.
inline void Type(HWND control, const std::string& text) {
    for (unsigned char c : text) SendMessageA(control, WM_CHAR, c, 1);
}

#endif
