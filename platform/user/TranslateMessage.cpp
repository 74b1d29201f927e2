// TranslateMessage: a key down that types characters posts them as WM_CHAR (WM_SYSCHAR with
// Alt). Keys from the keyboard carry the text the backend reported; a key down posted by a
// program falls back to the US layout of the virtual key.
#include <windows.h>

#include <string>

#include "backend/KeyText.h"
#include "kernel/LastError.h"
#include "user/UserState.h"

using namespace platform::user;

namespace {

std::string FallbackText(UINT vk, const BYTE* keys) {
    return platform::UsKeyText(vk, (keys[VK_SHIFT] & 0x80) != 0, (keys[VK_CONTROL] & 0x80) != 0,
                               (keys[VK_CAPITAL] & 0x01) != 0);
}

// The characters as single bytes: UTF-8 from the backend is narrowed to Latin-1, and
// characters beyond it are dropped.
std::string ToSingleBytes(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if ((byte & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            unsigned code =
                ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            ++i;
            if (code < 0x100) out += static_cast<char>(code);
        } else if ((byte & 0xF0) == 0xE0) {
            i += 2;
        } else if ((byte & 0xF8) == 0xF0) {
            i += 3;
        }
    }
    return out;
}

}  // namespace

static BOOL TranslateMessageUnguarded(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    ThreadQueue& me = CurrentQueue();
    std::string text;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        const MSG& last = me.lastKeyMessage;
        bool fromKeyboard = last.hwnd == msg->hwnd && last.wParam == msg->wParam &&
                            last.lParam == msg->lParam && last.time == msg->time;
        text = fromKeyboard ? ToSingleBytes(me.lastKeyText)
                            : FallbackText(static_cast<UINT>(msg->wParam), me.keyState);
    }
    if (text.empty()) return FALSE;
    UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (char c : text)
        PostMessageA(msg->hwnd, charMessage, static_cast<unsigned char>(c), msg->lParam);
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    return platform::Guarded(FALSE, [&] { return TranslateMessageUnguarded(msg); });
}
