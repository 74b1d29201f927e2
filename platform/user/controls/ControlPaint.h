// The classic three-dimensional grey look shared by the controls: solid fills, the raised and
// sunken edges of buttons and fields, the dotted focus frame, arrow glyphs, the colours and brush
// a control's parent chooses through WM_CTLCOLOR*, and text in the control's font.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_CONTROLPAINT_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_CONTROLPAINT_H

#include <windows.h>

#include <string>

namespace platform::user::controls {

// A brush of a system colour that lives as long as the process.
HBRUSH SystemBrush(int colourIndex);

void FillSolid(HDC dc, const RECT& area, COLORREF colour);
// One-pixel frame: top and left in `topLeft`, bottom and right in `bottomRight`.
void Frame(HDC dc, const RECT& area, COLORREF topLeft, COLORREF bottomRight);
// The two-pixel edges; both shrink `area` to what lies inside them.
void RaisedEdge(HDC dc, RECT& area);
void SunkenEdge(HDC dc, RECT& area);
// A push button held down: dark outline, shadow inside it. Shrinks `area`.
void PushedEdge(HDC dc, RECT& area);
// Every other pixel of the frame, in `colour`.
void DottedFrame(HDC dc, const RECT& area, COLORREF colour);

enum class Arrow { Up, Down, Left, Right };
// A solid triangle centred in `area`, its size following the area's.
void DrawArrow(HDC dc, const RECT& area, Arrow direction, COLORREF colour);
// An arrow button of a scroll bar or spin: raised, or flat and shadowed while pressed.
void DrawArrowButton(HDC dc, RECT area, Arrow direction, bool pressed, bool enabled);

// Asks the parent for the colours of `control` with `message` (a WM_CTLCOLOR* message) and
// returns the brush to paint with and the text colour the DC was given. When the parent leaves
// it, the control's defaults apply: text in `textIndex`, background and brush in
// `backgroundIndex` (system colour indices).
struct Colours {
    HBRUSH brush;
    COLORREF text;
};
Colours ControlColours(HWND control, HDC dc, UINT message, int textIndex, int backgroundIndex);

// Selects a control's font (when it has one) for the life of the object.
class FontScope {
public:
    FontScope(HDC dc, HFONT font);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc;
    HGDIOBJ previous = nullptr;
};

// Text in the DC's font: the width of a run, the height of a line, a run drawn with a transparent
// background, and a label with its "&" mnemonic drawn as an underline ("&&" is one "&").
int TextWidth(HDC dc, const char* text, int count);
int LineHeight(HDC dc);
void DrawRun(HDC dc, int x, int y, const char* text, int count, COLORREF colour);
enum class Align { Left, Centre, Right };
struct LabelFormat {
    Align align = Align::Left;
    bool singleLine = true;  // else words wrap at the area's width
    bool centreVertically = false;
    bool prefix = true;  // "&" marks the mnemonic
};
void DrawLabel(HDC dc, RECT area, const char* text, LabelFormat format, COLORREF colour);
// The extent of a single-line label as DrawLabel draws it.
SIZE LabelSize(HDC dc, const char* text);

// A control's own text (GetWindowTextA) as a string.
class WindowText {
public:
    explicit WindowText(HWND hwnd);
    const char* c_str() const { return text.c_str(); }
    bool empty() const { return text.empty(); }

private:
    std::string text;
};

}  // namespace platform::user::controls

#endif
