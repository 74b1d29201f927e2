// Presenting on a real X server: the pixels read back from the window are the surface's, through
// MIT-SHM and through XPutImage, for whole surfaces, dirty rectangles and after a resize.
#include "backend/x11/TestDisplay.h"

#include "backend/TestPixels.h"
#include "pixels/Surface.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform::testing {
namespace {

// Neighbouring pixels differ, so an image shifted by a column or a row does not match. For example
// (10, 20) gives red 30, green 100 and blue 30, or 0x1E641E. The top byte stays zero, as in the
// values ReadBack returns.
std::uint32_t Pattern(int x, int y) {
    return (static_cast<std::uint32_t>((x * 3) & 0xFF) << 16) |
           (static_cast<std::uint32_t>((y * 5) & 0xFF) << 8) |
           static_cast<std::uint32_t>((x + y) & 0xFF);
}

void FillPattern(Surface& surface) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = Pattern(x, y);
    }
}

void Fill(Surface& surface, std::uint32_t pixel) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = pixel;
    }
}

// Shared memory segments this process made that another process (the X server) has attached too.
int SegmentsSharedWithAnotherProcess() {
    // Linux lists its System V segments here. Where the file can't be opened no line is read and
    // the count is 0.
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);  // the column names
    int shared = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key = 0, id = 0, perms = 0, size = 0, creator = 0, last = 0, attached = 0;
        fields >> key >> id >> perms >> size >> creator >> last >> attached;
        // This process's own attachment counts as one, so a second means that the server has
        // mapped the segment too. That needs a server on the same machine.
        if (creator == getpid() && attached >= 2) ++shared;
    }
    return shared;
}

class X11Present : public X11Test, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        X11Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check a backend would be created even where the test is to be skipped.
        if (IsSkipped() || HasFatalFailure()) return;
        RecreateBackend(X11BackendOptions{.useSharedMemory = GetParam()});
    }

    // Every pixel of the window, 0x00RRGGBB, row by row.
    std::vector<std::uint32_t> ReadBack(NativeWindow window, int width, int height) {
        // The probe reads over its own connection, and the server keeps no order between two
        // connections. Without this round trip the image could be taken before the backend's last
        // Present has run.
        SyncBackend();
        XImage* image = XGetImage(probe, window, 0, 0, width, height, AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (image == nullptr) {
            ADD_FAILURE() << "XGetImage failed";
            return pixels;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The pixel value is taken as 0xRRGGBB directly, which holds for a window whose
                // visual has those masks. The mask drops the unused top byte.
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    // How many pixels of the window differ from `expected`.
    int Mismatches(NativeWindow window, const Surface& expected) {
        const auto pixels = ReadBack(window, expected.Width(), expected.Height());
        int wrong = 0;
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * expected.Width() + x;
                // Pixels that could not be read count as wrong, so a failed XGetImage gives width
                // * height mismatches and never a false 0.
                if (i >= pixels.size() || pixels[i] != expected.Row(y)[x]) ++wrong;
            }
        }
        return wrong;
    }
};

TEST_P(X11Present, WholeSurfaceReachesTheWindow) {
    const NativeWindow window = OpenPopup(20, 10, 97, 61);
    Surface surface(97, 61);
    FillPattern(surface);
    backend->Present(window, PixelsOf(surface), {RECT{0, 0, 97, 61}});
    EXPECT_EQ(Mismatches(window, surface), 0);
    if (GetParam()) {
        // Checked after the read back, when the server has handled the present and so has attached
        // the segment. Without this a silent fall back to XPutImage would still pass on pixels
        // alone.
        EXPECT_GE(SegmentsSharedWithAnotherProcess(), 1) << "presented without MIT-SHM";
    } else {
        EXPECT_EQ(SegmentsSharedWithAnotherProcess(), 0);
    }
}

TEST_P(X11Present, OnlyTheGivenRectanglesChange) {
    const NativeWindow window = OpenPopup(0, 0, 80, 60);
    Surface surface(80, 60);
    Fill(surface, 0x102030);
    backend->Present(window, PixelsOf(surface), {RECT{0, 0, 80, 60}});
    // The whole surface changes but only some areas are presented, so a backend that sends more
    // than it was given shows up as new colour where the old should be.
    Fill(surface, 0xC0FFEE);
    // One frame of several rectangles, one of them partly outside the window.
    const std::vector<RECT> dirty{RECT{8, 4, 40, 21}, RECT{50, 30, 60, 34}, RECT{70, 55, 99, 99}};
    backend->Present(window, PixelsOf(surface), dirty);

    Surface expected(80, 60);
    Fill(expected, 0x102030);
    for (RECT area : dirty) {
        // The last rectangle has to shrink to 70..80 by 55..60 here, or the loops would write
        // outside the 80x60 surface.
        expected.Clip(area);
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) expected.Row(y)[x] = 0xC0FFEE;
        }
    }
    EXPECT_EQ(Mismatches(window, expected), 0);
}

TEST_P(X11Present, ManyPresentsInARowAllArrive) {
    const NativeWindow window = OpenPopup(0, 0, 64, 64);
    Surface surface(64, 64);
    // More presents than shared images, without reading input in between.
    for (int step = 0; step < 8; ++step) {
        // Row 0 gets 0x010101 and row 7 gets 0x080808, so a lost present or one sent to another
        // row is noticed. Rows from 8 on are never presented: they match only if the window starts
        // out with the same pixels as a new Surface.
        for (int x = 0; x < 64; ++x) surface.Row(step)[x] = 0x010101u * (step + 1);
        backend->Present(window, PixelsOf(surface), {RECT{0, step, 64, step + 1}});
    }
    EXPECT_EQ(Mismatches(window, surface), 0);
}

TEST_P(X11Present, ResizedWindowTakesTheNewSurface) {
    const NativeWindow window = OpenPopup(0, 0, 50, 40);
    Surface small(50, 40);
    Fill(small, 0x0000FF);
    backend->Present(window, PixelsOf(small), {RECT{0, 0, 50, 40}});

    // The present follows with no wait for the resize, so the backend must cope with a surface
    // larger than the last one before any input has been read.
    backend->MoveTopLevel(window, 0, 0, 130, 90);
    Surface large(130, 90);
    FillPattern(large);
    backend->Present(window, PixelsOf(large), {RECT{0, 0, 130, 90}});
    EXPECT_EQ(Mismatches(window, large), 0);
}

// The area reaches past all four edges and has to come down to the full 40x30, with the pixels
// still at their own places and not moved by the -10 offsets.
TEST_P(X11Present, AreaBeyondTheSurfaceIsClipped) {
    const NativeWindow window = OpenPopup(0, 0, 40, 30);
    Surface surface(40, 30);
    FillPattern(surface);
    backend->Present(window, PixelsOf(surface), {RECT{-10, -10, 400, 300}});
    EXPECT_EQ(Mismatches(window, surface), 0);
}

INSTANTIATE_TEST_SUITE_P(X11, X11Present, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return info.param ? "SharedMemory" : "PutImage";
                         });

}  // namespace
}  // namespace platform::testing
