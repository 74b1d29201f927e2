// DrawTextA: text laid out in a rectangle (TextLayout) and drawn line by line with the DC's
// font, colours and background mode, clipped to the rectangle unless DT_NOCLIP.
#include "gdi/GdiState.h"
#include "gdi/text/FontCache.h"
#include "gdi/text/TextLayout.h"
#include "gdi/text/TextRender.h"
#include "kernel/LastError.h"

#include <algorithm>
#include <cstring>

using namespace platform;

int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (!rect || (count != 0 && !text) || count < -1) return FailWith(ERROR_INVALID_PARAMETER, 0);
    const std::size_t length = count == -1 ? std::strlen(text) : static_cast<std::size_t>(count);
    return Guarded(0, [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return FailWith(ERROR_INVALID_HANDLE, 0);
        std::lock_guard textGuard(TextLock());
        FontFace* face = context->font ? ResolveFace(*context->font) : nullptr;
        if (!face) return FailWith(ERROR_FILE_NOT_FOUND, 0);
        const FaceMetrics& metrics = face->Metrics();
        LayoutFont font;
        font.advance = [face](unsigned char c) { return face->GlyphOf(c).advance; };
        font.averageWidth = metrics.averageWidth;
        const std::vector<LaidLine> lines =
            LayOutText(std::string_view(text ? text : "", length), format,
                       static_cast<int>(rect->right - rect->left), font);
        const int lineHeight =
            metrics.Height() + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
        const int height = lineHeight * static_cast<int>(lines.size());
        if (format & DT_CALCRECT) {
            int width = 0;
            for (const LaidLine& line : lines) width = std::max(width, line.width);
            rect->right = rect->left + width;
            rect->bottom = rect->top + height;
            return height;
        }
        int y = static_cast<int>(rect->top);
        const bool single = (format & DT_SINGLELINE) != 0;
        if (single && (format & DT_VCENTER))
            y += (static_cast<int>(rect->bottom - rect->top) - lineHeight) / 2;
        else if (single && (format & DT_BOTTOM))
            y = static_cast<int>(rect->bottom) - lineHeight;
        const int firstY = y;
        const LOGFONTA logical = context->font->Logical();
        for (const LaidLine& line : lines) {
            int x = static_cast<int>(rect->left);
            if (format & DT_CENTER)
                x += (static_cast<int>(rect->right - rect->left) - line.width) / 2;
            else if (format & DT_RIGHT)
                x = static_cast<int>(rect->right) - line.width;
            TextRun run;
            run.x = x;
            run.y = y;
            run.text = line.text;
            run.dx = line.advances.data();
            run.clip = (format & DT_NOCLIP) ? nullptr : rect;
            run.underlined = line.underlined;
            run.underline = logical.lfUnderline != 0;
            run.strikeOut = logical.lfStrikeOut != 0;
            DrawRun(*context, *face, run);
            y += lineHeight;
        }
        if (single && (format & (DT_VCENTER | DT_BOTTOM)))
            return firstY - static_cast<int>(rect->top) + height;
        return height;
    });
}
