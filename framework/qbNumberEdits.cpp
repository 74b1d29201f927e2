// The two number fields: reading and showing their values, the spin arrows and the typing filter.
#include "framework/qbNumberEdits.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/String.h"

namespace {

String WindowText(HWND hwnd) {
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
    GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    return String(text.data());
}

// The characters of `text` that may belong to a number, in their order.
String Filtered(const char* text, const char* allowed) {
    String kept;
    for (const char* c = text; *c; ++c)
        if ((*c >= '0' && *c <= '9') || std::strchr(allowed, *c)) kept += *c;
    return kept;
}

// The longest leading run of digits as a decimal number; a run beyond 32 bits saturates.
std::uint32_t LeadingDigits(const char* text) {
    std::uint64_t value = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + static_cast<unsigned>(*c - '0');
        if (value > UINT32_MAX) return UINT32_MAX;
    }
    return static_cast<std::uint32_t>(value);
}

// Only the spin codes step the value; every other scroll code is swallowed so the edit itself
// never scrolls. Returns 0 for a code that does not step.
int SpinDirection(WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            return 1;
        case SB_LINEDOWN:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

qbUIntEdit::qbUIntEdit(qbDialog* owner, int id, int deleteWithWindow)
    : qbControl(owner, id, deleteWithWindow), min(0), max(0), step(1) {}

qbUIntEdit* qbUIntEdit::SetRange(int minimum, int maximum, int stepSize) {
    min = minimum;
    max = maximum;
    step = stepSize;
    return this;
}

int qbUIntEdit::Value() {
    return static_cast<int>(
        GetDlgItemInt(GetParent(hwnd), GetWindowLongA(hwnd, GWL_ID), nullptr, FALSE));
}

void qbUIntEdit::SetValue(int value) {
    SetDlgItemInt(GetParent(hwnd), GetWindowLongA(hwnd, GWL_ID), static_cast<UINT>(value), FALSE);
}

BOOL qbUIntEdit::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    if (msg != WM_VSCROLL) return qbControl::HandleMessage(msg, wParam, lParam, result);
    int direction = SpinDirection(wParam);
    if (!direction) return 1;
    // Unsigned arithmetic: stepping past INT_MAX wraps as the original 32-bit sum did, without
    // the undefined behaviour of a signed overflow.
    int value =
        static_cast<int>(static_cast<unsigned>(Value()) + static_cast<unsigned>(direction * step));
    if (value < min)
        value = min;
    else if (value > max)
        value = max;
    if (Value() != value) SetValue(value);
    return 1;
}

int qbUIntEdit::OnNotify(int notifyCode) {
    if (notifyCode != EN_UPDATE) return 1;
    String text = WindowText(hwnd);
    String filtered = Filtered(text, "");
    if (std::strcmp(filtered, text) != 0) SetValue(static_cast<int>(LeadingDigits(filtered)));
    return 1;
}

qbDoubleEdit::qbDoubleEdit(qbDialog* owner, int id, int deleteWithWindow)
    : qbControl(owner, id, deleteWithWindow), min(0.0), max(0.0), step(1.0) {}

qbDoubleEdit* qbDoubleEdit::SetRange(double minimum, double maximum, double stepSize) {
    min = minimum;
    max = maximum;
    step = stepSize;
    return this;
}

double qbDoubleEdit::Value() {
    char text[32];
    GetWindowTextA(hwnd, text, sizeof text);
    double value = 0.0;
    if (std::sscanf(text, "%lf", &value) != 1) return 0.0;
    return value;
}

void qbDoubleEdit::SetValue(double value) {
    String text;
    text.Format("%#lf", value);
    text.TrimTrailing('0');
    if (text.Length() > 0 && text[text.Length() - 1] == '.') text += '0';
    SetDlgItemTextA(GetParent(hwnd), GetWindowLongA(hwnd, GWL_ID), text);
}

BOOL qbDoubleEdit::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    if (msg != WM_VSCROLL) return qbControl::HandleMessage(msg, wParam, lParam, result);
    int direction = SpinDirection(wParam);
    if (!direction) return 1;
    double value = Value() + direction * step;
    // Written so that a value that is not a number also falls to the minimum.
    if (!(value >= min))
        value = min;
    else if (value > max)
        value = max;
    if (Value() != value) SetValue(value);
    return 1;
}

int qbDoubleEdit::OnNotify(int notifyCode) {
    if (notifyCode != EN_UPDATE) return 1;
    String text = WindowText(hwnd);
    String filtered = Filtered(text, ".+-eE");
    if (std::strcmp(filtered, text) != 0) {
        double value = std::strtod(filtered, nullptr);
        // An overflowing conversion yields plus or minus infinity (or the largest double on
        // some libraries): such a text becomes 0.0.
        if (std::isinf(value) || std::fabs(value) == DBL_MAX) value = 0.0;
        SetValue(value);
    }
    return 1;
}
