// GetDlgItemInt and SetDlgItemInt.
#include "user/dialog/DialogItemInt.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "kernel/LastError.h"

namespace platform::dialog {

std::optional<UINT> ParseDialogInt(std::string_view text, bool isSigned) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // Unsigned: at most UINT_MAX. Signed: at most INT_MAX, or -INT_MIN with a minus sign.
    const unsigned long long limit = !isSigned  ? UINT_MAX
                                     : negative ? 1ULL + INT_MAX
                                                : static_cast<unsigned long long>(INT_MAX);
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<UINT>(negative ? 0ULL - value : value);
}

}  // namespace platform::dialog

using platform::dialog::ParseDialogInt;

static UINT GetDlgItemIntUnguarded(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthA(control))) + 1,
                     '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    std::optional<UINT> value = ParseDialogInt(text, isSigned != FALSE);
    if (!value) return 0;
    if (translated) *translated = TRUE;
    return *value;
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    return platform::Guarded(
        UINT{0}, [&] { return GetDlgItemIntUnguarded(dialog, id, translated, isSigned); });
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}
