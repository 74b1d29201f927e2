// The settings dialog opened modeless on the headless screen, over a control.ini of the test's
// own, so a test can set fields and send commands one at a time.
#ifndef NIMBOLUX_TESTS_CONFIG_CONFIGUREFIXTURE_H
#define NIMBOLUX_TESTS_CONFIG_CONFIGUREFIXTURE_H

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "backend/headless/Headless.h"
#include "config/NimboluxConfigure.h"
#include "tests/settings/SettingsFileFixture.h"

class OpenConfigure : public NimboluxConfigure {
public:
    OpenConfigure() : NimboluxConfigure(nullptr) {}
    HWND Open() {
        return CreateDialogParamA(GetModuleHandleA(nullptr), templateName, parent, DialogProc,
                                  reinterpret_cast<LPARAM>(this));
    }
};

// Waits on its own thread for a message box over `dialog` to come to the foreground, notes its
// caption and text, and answers it with one key (keys typed on the headless keyboard are safe
// from any thread). Destroying it waits for the thread; `caption` stays empty if no box came.
class AnswerTheBox {
public:
    AnswerTheBox(HWND dialog, UINT key)
        : thread([this, dialog, key] {
              for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
                  HWND top = GetForegroundWindow();
                  char className[16] = {};
                  if (top == dialog || !top || !IsWindowVisible(top) ||
                      !GetClassNameA(top, className, sizeof className) ||
                      std::strcmp(className, "#32770") != 0)
                      continue;
                  char buffer[1024] = {};
                  GetWindowTextA(top, buffer, sizeof buffer);
                  caption = buffer;
                  GetDlgItemTextA(top, 0xFFFF, buffer, sizeof buffer);  // the box's text
                  text = buffer;
                  platform::headless::KeyDown(key);
                  platform::headless::KeyUp(key);
                  return;
              }
          }) {}
    ~AnswerTheBox() { Wait(); }
    void Wait() {
        if (thread.joinable()) thread.join();
    }
    AnswerTheBox(const AnswerTheBox&) = delete;
    AnswerTheBox& operator=(const AnswerTheBox&) = delete;

    std::string caption;
    std::string text;

private:
    std::thread thread;
};

class ConfigureFixture : public SettingsFileFixture {
protected:
    void OpenDialog() {
        dialog = new OpenConfigure;
        hwnd = dialog->Open();
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOW);  // as the modal dialog box shows it
    }
    void TearDown() override {
        if (dialog) {
            if (dialog->hwnd) DestroyWindow(dialog->hwnd);
            delete dialog;
        }
        SettingsFileFixture::TearDown();
    }

    std::string Text(int id) const {
        char text[256] = {};
        GetDlgItemTextA(hwnd, id, text, sizeof text);
        return text;
    }
    void SetText(int id, const char* text) const { SetDlgItemTextA(hwnd, id, text); }
    LRESULT Send(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendDlgItemMessageA(hwnd, id, msg, wParam, lParam);
    }
    int Intensity() const { return GetScrollPos(GetDlgItem(hwnd, IDC_MIN_INTENSITY), SB_CTL); }
    void Command(int id, int notifyCode) const {
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, notifyCode),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, id)));
    }
    // Chooses an entry of a list as the user would: the selection, then its notification.
    void Choose(int list, int index) const {
        Send(list, CB_SETCURSEL, index);
        Command(list, CBN_SELCHANGE);
    }

    // Runs the dialog's posted messages until a message box they bring is answered with Enter
    // (or 3 s have passed); the box's text, or "" when none came.
    std::string AnswerPostedBox() {
        AnswerTheBox box(hwnd, VK_RETURN);
        for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(5)) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            if (!box.caption.empty()) break;
        }
        box.Wait();
        return box.text;
    }

    OpenConfigure* dialog = nullptr;
    HWND hwnd = nullptr;
};

#endif
