// The single-line edit's state and operations, shared by the files that make it up: messages,
// keys, mouse and spin arrows (Edit.cpp), text, selection and changes (EditText.cpp), scrolling
// and painting (EditView.cpp).
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_EDITCONTROL_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_EDITCONTROL_H

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "user/controls/Control.h"
#include "user/controls/EditLayout.h"

namespace platform::user::controls {

class EditControl : public Control {
public:
    using Control::Control;

    static constexpr UINT_PTR kCaretTimer = 1;
    static constexpr UINT_PTR kSpinTimer = 2;
    static constexpr UINT kCaretBlinkMs = 530;
    static constexpr std::size_t kDefaultLimit = 32767;
    static constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommon(UINT message, WPARAM wParam) override;
    std::size_t SelStart() const { return std::min(anchor, caret); }
    std::size_t SelEnd() const { return std::max(anchor, caret); }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool AutoScrolls() const { return (Style() & ES_AUTOHSCROLL) != 0; }

    // Text and selection.
    void SetText(const char* value);
    LRESULT CopyText(char* buffer, WPARAM size) const;
    LRESULT GetSelection(DWORD* start, DWORD* end) const;
    // EM_SETSEL: -1 as the start drops the selection; a negative end reaches the end of the text.
    void SetSelection(long start, long end);
    void MoveTo(std::size_t position, bool extend);
    void MovedCaret();
    std::size_t WordStart(std::size_t from) const;
    std::size_t WordEnd(std::size_t from) const;
    void SelectWordAt(std::size_t position);

    // Changes.
    // Replaces the selection with as much of `insert` as the limit and, without ES_AUTOHSCROLL,
    // the width of the field allow; EN_MAXTEXT when something had to be left out.
    void ReplaceSelection(std::string insert);
    bool TrimToWidth(std::string& insert, std::size_t start, std::size_t end);
    void DeleteAt(std::size_t start, std::size_t end);
    void SaveUndo();
    LRESULT Undo();
    // EN_UPDATE, the new text on the screen, EN_CHANGE. False when the control went meanwhile.
    bool AnnounceChange();
    void Copy() const;
    void Paste();

    // Keys.
    void OnKey(UINT key);
    void OnChar(unsigned char c);

    // Mouse.
    void OnButtonDown(POINT point, bool doubleClick);
    void OnMouseMove(POINT point);
    void OnButtonUp();
    void EndDrag();

    // The spin arrows.
    void StartSpin(SpinPart part);
    void SendSpin();
    void EndSpin();
    void OnTimer(WPARAM id);
    // The caret blinks while the edit has the focus; each move shows it at once.
    void RestartCaret();
    void InvalidateCaret();

    // Scrolling and positions.
    // Keeps the caret inside the text area: when it leaves on the right the text moves left so
    // the caret stands two thirds across; when it leaves on the left, a third of the area's text
    // before it shows. Room to the right of the text's end is used for text on the left.
    void ScrollToCaret();
    std::size_t CharAt(LONG x);
    LRESULT PositionOf(std::size_t index);
    static int TextTop(HDC dc, const EditGeometry& g);

    // Painting.
    void Paint() override;
    void PaintIn(HDC dc);

    std::string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    std::size_t first = 0;  // the first character shown
    std::size_t limit = kDefaultLimit;
    bool modified = false;
    std::string undoText;
    std::size_t undoCaret = 0;
    bool caretOn = true;
    bool dragging = false;
    SpinPart spin = SpinPart::None;
    bool spinOver = false;
    CharWidths widths;
};

}  // namespace platform::user::controls

#endif
