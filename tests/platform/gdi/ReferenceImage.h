// Exact-pixel checks against small reference pictures kept in tests/platform/gdi/reference/.
// A memory DC's whole bitmap is compared with the PNG file of that name; with
// NIMBOLUX_UPDATE_REFERENCES=1 in the environment the file is written instead (look at it
// before committing it).
#ifndef NIMBOLUX_TESTS_PLATFORM_GDI_REFERENCEIMAGE_H
#define NIMBOLUX_TESTS_PLATFORM_GDI_REFERENCEIMAGE_H

#include <windows.h>

#include <gtest/gtest.h>
#include <string>

namespace gditest {

// A memory DC over a new bitmap filled with `background`.
class Canvas {
public:
    Canvas(int width, int height, COLORREF background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return context; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Pixels that differ from the background.
    int CountChanged() const;
    // The box of the changed pixels; empty when none changed.
    RECT ChangedBox() const;

private:
    int width;
    int height;
    COLORREF background;
    HDC context = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

::testing::AssertionResult MatchesReference(const Canvas& canvas, const std::string& name);

}  // namespace gditest

#endif
