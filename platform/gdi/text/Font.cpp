#include "gdi/text/Font.h"

#include "gdi/Display.h"

#include <cstring>

namespace platform {
namespace {

LOGFONTA Describe(const char* face, LONG weight, BYTE pitchAndFamily) {
    LOGFONTA font{};
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

}  // namespace

LOGFONTA Font::Logical() const {
    LOGFONTA now = logical;
    if (points != 0) {
        const int dpi = Display::Get().Screen().dpiY > 0 ? Display::Get().Screen().dpiY : 96;
        const int pixels = MulDiv(points, dpi, 72);
        now.lfHeight = cell ? pixels : -pixels;
    }
    return now;
}

std::shared_ptr<Font> MakeStockFont(int index) {
    switch (index) {
        case DEFAULT_GUI_FONT:
            // The dialog font: 8 points.
            return std::make_shared<Font>(
                Describe("MS Shell Dlg", FW_NORMAL, VARIABLE_PITCH | FF_SWISS), 8, false);
        case ANSI_VAR_FONT:
            return std::make_shared<Font>(
                Describe("MS Sans Serif", FW_NORMAL, VARIABLE_PITCH | FF_SWISS), 8, false);
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            // A bold face with a cell of 12 points, 16 pixels at 96 DPI.
            return std::make_shared<Font>(Describe("System", FW_BOLD, VARIABLE_PITCH | FF_SWISS),
                                          12, true);
        case ANSI_FIXED_FONT:
        case OEM_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return std::make_shared<Font>(Describe("", FW_NORMAL, FIXED_PITCH | FF_MODERN), 12,
                                          true);
        default:
            return nullptr;
    }
}

}  // namespace platform
