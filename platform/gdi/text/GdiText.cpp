// The text calls of GDI: fonts, text colours and modes, drawing and measuring strings.
#include "gdi/Display.h"
#include "gdi/GdiState.h"
#include "gdi/text/FontCache.h"
#include "gdi/text/TextRender.h"
#include "kernel/LastError.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace platform;

namespace {

// A string's length: count, or up to its terminator when count is -1.
bool Length(LPCSTR text, int count, std::size_t& length) {
    if (count < 0) {
        if (count != -1 || !text) return false;
        length = std::strlen(text);
        return true;
    }
    if (count > 0 && !text) return false;
    length = static_cast<std::size_t>(count);
    return true;
}

// The face of the DC's font, with both locks held by the caller; null sets the last error.
FontFace* FaceOf(DeviceContext& context) {
    FontFace* face = context.font ? ResolveFace(*context.font) : nullptr;
    if (!face) SetLastError(ERROR_FILE_NOT_FOUND);
    return face;
}

BOOL Draw(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, std::size_t length,
          const INT* dx) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    std::lock_guard textGuard(TextLock());
    FontFace* face = FaceOf(*context);
    if (!face) return FALSE;
    const LOGFONTA logical = context->font->Logical();
    TextRun run;
    run.x = x;
    run.y = y;
    run.text = std::string_view(text ? text : "", length);
    run.dx = dx;
    run.clip = rect && (options & ETO_CLIPPED) ? rect : nullptr;
    run.opaque = rect && (options & ETO_OPAQUE) ? rect : nullptr;
    run.underline = logical.lfUnderline != 0;
    run.strikeOut = logical.lfStrikeOut != 0;
    DrawRun(*context, *face, run);
    return TRUE;
}

}  // namespace

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return FailWith(ERROR_INVALID_PARAMETER, static_cast<HFONT>(nullptr));
    return Guarded(static_cast<HFONT>(nullptr), [&] {
        LOGFONTA copy = *font;
        copy.lfFaceName[LF_FACESIZE - 1] = '\0';
        std::lock_guard guard(GdiLock());
        return static_cast<HFONT>(RegisterObject(std::make_shared<Font>(copy)));
    });
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic != 0);
    font.lfUnderline = static_cast<BYTE>(underline != 0);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&font);
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    std::size_t length = 0;
    if (!Length(text, count, length)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    return Guarded(FALSE, [&] { return Draw(dc, x, y, 0, nullptr, text, length, nullptr); });
}

BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                        UINT count, const INT* dx) {
    if (count > 0 && !text) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    return Guarded(FALSE, [&] { return Draw(dc, x, y, options, rect, text, count, dx); });
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    std::size_t length = 0;
    if (!size || !Length(text, count, length)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    return Guarded(FALSE, [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return FailWith(ERROR_INVALID_HANDLE, FALSE);
        std::lock_guard textGuard(TextLock());
        FontFace* face = FaceOf(*context);
        if (!face) return FALSE;
        size->cx = RunWidth(*face, std::string_view(text ? text : "", length));
        size->cy = face->Metrics().Height();
        return TRUE;
    });
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    if (!metrics) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    return Guarded(FALSE, [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return FailWith(ERROR_INVALID_HANDLE, FALSE);
        std::lock_guard textGuard(TextLock());
        FontFace* face = FaceOf(*context);
        if (!face) return FALSE;
        const LOGFONTA logical = context->font->Logical();
        const FaceMetrics& m = face->Metrics();
        TEXTMETRICA out{};
        out.tmHeight = m.Height();
        out.tmAscent = m.ascent;
        out.tmDescent = m.descent;
        out.tmInternalLeading = m.Height() - m.emPixels;
        out.tmExternalLeading = m.externalLeading;
        out.tmAveCharWidth = m.averageWidth;
        out.tmMaxCharWidth = m.maxWidth;
        out.tmWeight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : logical.lfWeight;
        out.tmOverhang = 0;
        const int dpi = Display::Get().Screen().dpiY > 0 ? Display::Get().Screen().dpiY : 96;
        out.tmDigitizedAspectX = dpi;
        out.tmDigitizedAspectY = dpi;
        out.tmFirstChar = 0x20;
        out.tmLastChar = 0xFF;
        out.tmDefaultChar = 0x1F;
        out.tmBreakChar = 0x20;
        out.tmItalic = logical.lfItalic;
        out.tmUnderlined = logical.lfUnderline;
        out.tmStruckOut = logical.lfStrikeOut;
        const bool fixed = face->GlyphOf('i').advance == face->GlyphOf('W').advance;
        out.tmPitchAndFamily =
            static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH) |
                              (fixed ? FF_MODERN : FF_SWISS));
        out.tmCharSet = ANSI_CHARSET;
        *metrics = out;
        return TRUE;
    });
}

int WINAPI GetTextFaceA(HDC dc, int count, LPSTR faceName) {
    return Guarded(0, [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return FailWith(ERROR_INVALID_HANDLE, 0);
        std::lock_guard textGuard(TextLock());
        FontFace* face = FaceOf(*context);
        if (!face) return 0;
        const std::string& name = face->FamilyName();
        if (!faceName) return static_cast<int>(name.size() + 1);
        if (count <= 0) return 0;
        const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(count - 1));
        std::memcpy(faceName, name.data(), copied);
        faceName[copied] = '\0';
        return static_cast<int>(copied);
    });
}

namespace {

// Reads or swaps one attribute of a live DC; `failure` for a bad handle.
template <class T, class Swap>
T WithDC(HDC dc, T failure, Swap swap) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context) return FailWith(ERROR_INVALID_HANDLE, failure);
    return swap(*context);
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour) {
    return WithDC(dc, static_cast<COLORREF>(CLR_INVALID), [&](DeviceContext& context) {
        return std::exchange(context.textColour, colour);
    });
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return WithDC(dc, static_cast<COLORREF>(CLR_INVALID),
                  [](DeviceContext& context) { return context.textColour; });
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour) {
    return WithDC(dc, static_cast<COLORREF>(CLR_INVALID), [&](DeviceContext& context) {
        return std::exchange(context.backColour, colour);
    });
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return WithDC(dc, static_cast<COLORREF>(CLR_INVALID),
                  [](DeviceContext& context) { return context.backColour; });
}

int WINAPI SetBkMode(HDC dc, int mode) {
    if (mode != OPAQUE && mode != TRANSPARENT) return FailWith(ERROR_INVALID_PARAMETER, 0);
    return WithDC(dc, 0,
                  [&](DeviceContext& context) { return std::exchange(context.backMode, mode); });
}

int WINAPI GetBkMode(HDC dc) {
    return WithDC(dc, 0, [](DeviceContext& context) { return context.backMode; });
}
