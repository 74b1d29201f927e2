/*
 * Gives tests a bitmap to draw on and checks what was drawn, either against the background colour
 * or against a stored PNG. The constructor fills the whole bitmap with the background, and
 * CountChanged and ChangedBox depend on that fill, because they take a pixel of any other colour
 * as drawn. MatchesReference reads the canvas through its DC and compares every pixel exactly,
 * with no tolerance, or writes the PNG when the environment asks for it.
 */
#include "gdi/ReferenceImage.h"

#include "gdi/Png.h"

#include <png.h>

#include <cstdlib>
#include <vector>

namespace gditest {

Canvas::Canvas(int width, int height, COLORREF background)
    : width(width), height(height), background(background) {
    context = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(context, width, height);
    // The DC's original bitmap is kept because the destructor has to select it again.
    previous = SelectObject(context, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(context, &all, brush);
    DeleteObject(brush);
}

Canvas::~Canvas() {
    // The order matters: a bitmap cannot be deleted while a DC has it selected, so the original
    // goes back first.
    SelectObject(context, previous);
    DeleteObject(bitmap);
    DeleteDC(context);
}

int Canvas::CountChanged() const {
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += GetPixel(context, x, y) != background;
    return count;
}

RECT Canvas::ChangedBox() const {
    // The box starts inside out, so the first changed pixel sets all four edges. A single changed
    // pixel at (3, 4) gives {3, 4, 4, 5}, with right and bottom exclusive as in any RECT.
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(context, x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // With no changed pixel, left is still the width and right still 0, and the inverted box
    // becomes an empty one.
    if (box.left >= box.right) box = RECT{0, 0, 0, 0};
    return box;
}

::testing::AssertionResult MatchesReference(const Canvas& canvas, const std::string& name) {
    const std::string path = std::string(NIMBOLUX_TEST_DATA_DIR) + "/gdi/reference/" + name;
    const char* update = std::getenv("NIMBOLUX_UPDATE_REFERENCES");
    // Only the exact value "1" writes the file; any other value still compares.
    if (update && std::string(update) == "1") {
        std::string error;
        if (!platform::WritePng(canvas.dc(), path, &error))
            return ::testing::AssertionFailure() << "cannot write " << path << ": " << error;
        return ::testing::AssertionSuccess();
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return ::testing::AssertionFailure() << "cannot read the reference " << path;
    // The format must be set between the two read calls: libpng converts to it, and PNG_IMAGE_SIZE
    // uses it to size the buffer at three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return ::testing::AssertionFailure() << "cannot decode the reference " << path;
    // Sizes are compared before any pixel, because the loop below indexes the decoded picture by
    // canvas coordinates and would run past the end of a smaller one.
    if (static_cast<int>(image.width) != canvas.Width() ||
        static_cast<int>(image.height) != canvas.Height())
        return ::testing::AssertionFailure()
               << name << " is " << image.width << "x" << image.height << ", the drawing "
               << canvas.Width() << "x" << canvas.Height();
    int differing = 0;
    std::string first;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            // Rows are packed without padding: in a picture 48 wide, pixel (2, 1) starts at byte
            // (48 + 2) * 3 = 150.
            const png_byte* p = &pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
            const COLORREF expected = RGB(p[0], p[1], p[2]);
            const COLORREF actual = GetPixel(canvas.dc(), x, y);
            if (expected == actual) continue;
            // Every difference is counted but only the first is described. The values print as
            // COLORREFs, with red in the low byte, so pure red shows as 0x0000FF.
            if (differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%d, %d): 0x%06X, expected 0x%06X", x, y,
                              static_cast<unsigned>(actual), static_cast<unsigned>(expected));
                first = text;
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << name << ", " << first;
}

}  // namespace gditest
