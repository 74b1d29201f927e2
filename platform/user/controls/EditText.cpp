// The edit's text and selection, and every change to the text: the limit, the clipboard, undo
// and the notifications around a change.
#include <algorithm>
#include <cstring>
#include <optional>

#include "user/controls/Clipboard.h"
#include "user/controls/EditControl.h"

namespace platform::user::controls {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// What a single-line edit takes from pasted text: up to the first line break or zero byte.
std::string FirstLine(const std::string& text) {
    std::size_t end = text.find_first_of(std::string("\r\n\0", 3));
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

void EditControl::SetText(const char* value) {
    text = value;
    anchor = caret = first = 0;
    modified = false;
    undoText.clear();
    undoCaret = 0;
    RestartCaret();
    AnnounceChange();
}

LRESULT EditControl::CopyText(char* buffer, WPARAM size) const {
    if (!buffer || size == 0) return 0;
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT EditControl::GetSelection(DWORD* start, DWORD* end) const {
    if (start) *start = static_cast<DWORD>(SelStart());
    if (end) *end = static_cast<DWORD>(SelEnd());
    auto start16 = static_cast<WORD>(std::min<std::size_t>(SelStart(), 0xFFFF));
    auto end16 = static_cast<WORD>(std::min<std::size_t>(SelEnd(), 0xFFFF));
    return MAKELRESULT(start16, end16);
}

void EditControl::SetSelection(long start, long end) {
    if (start == -1) {
        anchor = caret;
    } else {
        anchor = std::min(static_cast<std::size_t>(std::max(start, 0L)), text.size());
        caret = end < 0 ? text.size() : std::min(static_cast<std::size_t>(end), text.size());
    }
    MovedCaret();
}

void EditControl::MoveTo(std::size_t position, bool extend) {
    caret = std::min(position, text.size());
    if (!extend) anchor = caret;
    MovedCaret();
}

void EditControl::MovedCaret() {
    RestartCaret();
    ScrollToCaret();
    Redraw();
}

std::size_t EditControl::WordStart(std::size_t from) const {
    while (from > 0 && IsBlank(text[from - 1])) --from;
    while (from > 0 && !IsBlank(text[from - 1])) --from;
    return from;
}

std::size_t EditControl::WordEnd(std::size_t from) const {
    while (from < text.size() && !IsBlank(text[from])) ++from;
    while (from < text.size() && IsBlank(text[from])) ++from;
    return from;
}

void EditControl::SelectWordAt(std::size_t position) {
    if (text.empty()) return;
    position = std::min(position, text.size() - 1);
    const bool blank = IsBlank(text[position]);
    std::size_t start = position, end = position;
    while (start > 0 && IsBlank(text[start - 1]) == blank) --start;
    while (end < text.size() && IsBlank(text[end]) == blank) ++end;
    anchor = start;
    caret = end;
    MovedCaret();
}

void EditControl::ReplaceSelection(std::string insert) {
    if (ReadOnly()) return;
    const std::size_t start = SelStart(), end = SelEnd();
    const std::size_t kept = text.size() - (end - start);
    const std::size_t room = limit > kept ? limit - kept : 0;
    bool cut = false;
    if (insert.size() > room) {
        insert.resize(room);
        cut = true;
    }
    if (!AutoScrolls()) cut = TrimToWidth(insert, start, end) || cut;
    if (insert.empty() && start == end) {
        if (cut) NotifyParent(EN_MAXTEXT);
        return;
    }
    SaveUndo();
    text.replace(start, end - start, insert);
    anchor = caret = start + insert.size();
    modified = true;
    RestartCaret();
    if (!AnnounceChange()) return;
    if (cut) NotifyParent(EN_MAXTEXT);
}

bool EditControl::TrimToWidth(std::string& insert, std::size_t start, std::size_t end) {
    MeasuringDC dc(hwnd, font);
    const RECT area = EditGeometry::Of(hwnd).text;
    const int room = area.right - area.left;
    const int fixed = widths.Span(dc.Get(), text, 0, start, room) +
                      widths.Span(dc.Get(), text, end, text.size(), room);
    int used = fixed;
    std::size_t fits = 0;
    while (fits < insert.size()) {
        used += widths.Of(dc.Get(), static_cast<unsigned char>(insert[fits]));
        if (used > room) break;
        ++fits;
    }
    if (fits == insert.size()) return false;
    insert.resize(fits);
    return true;
}

void EditControl::DeleteAt(std::size_t start, std::size_t end) {
    anchor = start;
    caret = end;
    ReplaceSelection({});
}

void EditControl::SaveUndo() {
    undoText = text;
    undoCaret = caret;
}

LRESULT EditControl::Undo() {
    if (ReadOnly()) return FALSE;
    std::swap(text, undoText);
    std::swap(caret, undoCaret);
    caret = std::min(caret, text.size());
    anchor = caret;
    modified = true;
    AnnounceChange();
    return TRUE;
}

bool EditControl::AnnounceChange() {
    ScrollToCaret();
    if (!NotifyParent(EN_UPDATE)) return false;
    Redraw();
    UpdateWindow(hwnd);
    return NotifyParent(EN_CHANGE);
}

void EditControl::Copy() const {
    if (SelStart() == SelEnd()) return;
    PutClipboardText(text.substr(SelStart(), SelEnd() - SelStart()));
}

void EditControl::Paste() {
    if (ReadOnly()) return;
    const std::size_t kept = text.size() - (SelEnd() - SelStart());
    const std::size_t room = limit > kept ? limit - kept : 0;
    // One byte past the room tells a clipboard that did not fit from one that did.
    std::optional<std::string> pasted = GetClipboardText(std::min(room, kLargestLimit) + 1);
    if (!pasted) return;
    ReplaceSelection(FirstLine(*pasted));
}

}  // namespace platform::user::controls
