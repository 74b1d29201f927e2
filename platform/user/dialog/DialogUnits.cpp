// Base units of the dialog font, MapDialogRect and GetDialogBaseUnits.
#include "user/dialog/DialogUnits.h"

#include "user/dialog/DialogRecord.h"

#include <cstring>

namespace platform::dialog {

namespace {

// The system font's cell at 96 dots per inch, for when no font can be measured.
constexpr SIZE kSystemFontUnits{8, 16};
constexpr WORD kDefaultPointSize = 8;

int Scale(LONG value, LONG base, int divisor) {
    return static_cast<int>((static_cast<long long>(value) * base) / divisor);
}

}  // namespace

DialogFont MakeDialogFont(const DialogTemplate& dialogTemplate) {
    if (!dialogTemplate.fontName || !*dialogTemplate.fontName) return DialogFont{};
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    LOGFONTA logical{};
    const WORD points = dialogTemplate.pointSize ? dialogTemplate.pointSize : kDefaultPointSize;
    logical.lfHeight = -MulDiv(points, dpi > 0 ? dpi : 96, 72);
    logical.lfWeight = FW_NORMAL;
    logical.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(logical.lfFaceName, dialogTemplate.fontName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&logical);
    return DialogFont{font, font != nullptr};
}

// The average width is that of the letters A-Z and a-z, rounded, as Windows computes it for
// dialog units; the height is the font's cell.
SIZE BaseUnitsOf(HFONT font) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC screen = GetDC(nullptr);
    if (!screen) return kSystemFontUnits;
    HGDIOBJ previous = SelectObject(screen, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    TEXTMETRICA metrics{};
    const bool measured =
        GetTextExtentPoint32A(screen, kLetters, 52, &extent) && GetTextMetricsA(screen, &metrics);
    if (previous) SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    if (!measured || extent.cx <= 0 || metrics.tmHeight <= 0) return kSystemFontUnits;
    return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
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
