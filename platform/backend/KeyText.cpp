#include "backend/KeyText.h"

namespace platform {

std::string UsKeyText(UINT key, bool shift, bool control, bool capsLock) {
    if (key >= 'A' && key <= 'Z') {
        if (control) return std::string(1, static_cast<char>(key - 'A' + 1));
        return std::string(1, static_cast<char>(shift != capsLock ? key : key - 'A' + 'a'));
    }
    if (control) return {};
    if (key >= '0' && key <= '9' && !shift) return std::string(1, static_cast<char>(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return std::string(1, static_cast<char>('0' + (key - VK_NUMPAD0)));
    switch (key) {
        case VK_SPACE:
            return " ";
        case VK_RETURN:
            return "\r";
        case VK_BACK:
            return "\b";
        case VK_TAB:
            return "\t";
        case VK_ESCAPE:
            return "\x1b";
        case VK_DECIMAL:
            return ".";
        case VK_OEM_PERIOD:
            return shift ? ">" : ".";
        case VK_OEM_COMMA:
            return shift ? "<" : ",";
        case VK_OEM_MINUS:
            return shift ? "_" : "-";
        case VK_OEM_PLUS:
            return shift ? "+" : "=";
        case VK_SUBTRACT:
            return "-";
        case VK_ADD:
            return "+";
        default:
            return {};
    }
}

}  // namespace platform
