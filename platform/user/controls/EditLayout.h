// Where a single-line edit draws: its sunken border, the text area, the spin arrows of an edit
// with WS_VSCROLL, and the widths of its characters in its font, measured once per character.
// Positions are sums of character widths, so only the visible part of a long text is measured.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_EDITLAYOUT_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_EDITLAYOUT_H

#include <windows.h>

#include <array>
#include <string>

namespace platform::user::controls {

enum class SpinPart { None, Up, Down };

struct EditGeometry {
    RECT client{};
    RECT inner{};  // inside the border
    RECT text{};   // where characters go
    RECT up{};     // empty without WS_VSCROLL
    RECT down{};
    bool bordered = false;

    static EditGeometry Of(HWND hwnd);
    SpinPart SpinAt(POINT point) const;
};

class CharWidths {
public:
    // Forgets the widths when the font changes.
    void UseFont(HFONT font);
    int Of(HDC dc, unsigned char c);
    // Width of text[from, to), stopping early once it passes `limit`.
    int Span(HDC dc, const std::string& text, std::size_t from, std::size_t to,
             int limit = 0x3FFFFFFF);

private:
    HFONT font = nullptr;
    std::array<int, 256> widths = MakeUnknown();
    static std::array<int, 256> MakeUnknown();
};

// A DC of the window with its font selected, for measuring outside WM_PAINT.
class MeasuringDC {
public:
    MeasuringDC(HWND hwnd, HFONT font);
    ~MeasuringDC();
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    HDC Get() const { return dc; }

private:
    HWND hwnd;
    HDC dc;
    HGDIOBJ previous = nullptr;
};

}  // namespace platform::user::controls

#endif
