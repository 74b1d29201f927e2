// Base units of the dialog font, MapDialogRect and GetDialogBaseUnits.
#include "user/dialog/DialogUnits.h"

#include "user/dialog/DialogRecord.h"

namespace platform::dialog {

namespace {

// The system font's cell at 96 dots per inch, used until fonts can be measured.
constexpr SIZE kSystemFontUnits{8, 16};

int Scale(LONG value, LONG base, int divisor) {
    return static_cast<int>((static_cast<long long>(value) * base) / divisor);
}

}  // namespace

DialogFont MakeDialogFont(const DialogTemplate&) {
    return DialogFont{};
}

SIZE BaseUnitsOf(HFONT) {
    return kSystemFontUnits;
}

// x' = x * baseWidth / 4, y' = y * baseHeight / 8
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits) {
    return RECT{Scale(units.left, baseUnits.cx, 4), Scale(units.top, baseUnits.cy, 8),
                Scale(units.right, baseUnits.cx, 4), Scale(units.bottom, baseUnits.cy, 8)};
}

}  // namespace platform::dialog

using namespace platform::dialog;

LONG WINAPI GetDialogBaseUnits(void) {
    SIZE units = BaseUnitsOf(nullptr);
    return MAKELONG(units.cx, units.cy);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    std::shared_ptr<DialogRecord> record = FindDialogRecord(dialog);
    if (!record || !rect) {
        SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = DialogUnitsToPixels(*rect, record->baseUnits);
    return TRUE;
}
