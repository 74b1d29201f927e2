// Exact pixels of a few drawn controls against small reference pictures kept beside this file.
// NIMBOLUX_UPDATE_REFERENCES=1 writes the pictures the controls draw now instead of comparing.
#include <gtest/gtest.h>

#include <windows.h>

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "user/controls/ControlFixture.h"

namespace {

namespace fs = std::filesystem;

// From the test data folder rather than __FILE__, which a compiler cache may have made relative to
// a directory the test does not run in.
fs::path ReferenceDirectory() {
    return fs::path(NIMBOLUX_TEST_DATA_DIR) / "user" / "controls" / "reference";
}

// Pixels run row by row from the top, three bytes each with no padding, so pixel (x, y) starts at
// byte 3 * (y * width + x). A width and height of zero stand for a picture that could not be read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgb;
};

// Any failure gives a picture of size 0 x 0 with no bytes, which the caller notices when it
// compares sizes.
Picture Read(const fs::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // Must come between the two libpng calls: the first fills `image` from the file's header, and
    // both PNG_IMAGE_SIZE and the second call work from the format set here.
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // The buffer already has its full size at this point, so a fresh empty picture is returned
    // instead of a half-read one.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

bool Write(const fs::path& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The stride of 0 tells libpng that the rows follow each other without gaps, which is how
    // Capture fills them.
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

Picture Capture(HWND control) {
    // Paints whatever is still invalid before any pixel is read; otherwise the picture could show
    // the control before its last change.
    UpdateWindow(control);
    RECT client;
    GetClientRect(control, &client);
    Picture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    HDC dc = GetDC(control);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // The order red, green, blue has to match PNG_FORMAT_RGB, because the same bytes go to
            // Write and are compared with what Read returns.
            picture.rgb.push_back(GetRValue(c));
            picture.rgb.push_back(GetGValue(c));
            picture.rgb.push_back(GetBValue(c));
        }
    ReleaseDC(control, dc);
    return picture;
}

struct PixelCase {
    const char* name;
    const char* className;
    DWORD style;
    int width;
    int height;
    // Brings the control into the state to be drawn. A nullptr in the table makes an empty
    // function, which the test checks for before calling.
    std::function<void(HWND)> prepare;
};

void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.name;
}

class ControlPixels : public controltest::ControlFixture,
                      public testing::WithParamInterface<PixelCase> {};

TEST_P(ControlPixels, MatchTheReference) {
    const PixelCase& c = GetParam();
    HWND control = Make(c.className, "", c.style, 4, 4, c.width, c.height);
    if (c.prepare) c.prepare(control);
    const Picture got = Capture(control);
    const fs::path path = ReferenceDirectory() / (std::string(c.name) + ".png");
    // Only a value that begins with 1 writes pictures; with the variable unset, empty or 0 the
    // test compares.
    if (const char* update = std::getenv("NIMBOLUX_UPDATE_REFERENCES"); update && *update == '1') {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(Write(path, got)) << path;
        return;
    }
    const Picture want = Read(path);
    // Both sizes are asserted before the loop, since one index runs through both buffers. A
    // missing picture has width 0 and stops here.
    ASSERT_EQ(want.width, got.width) << path;
    ASSERT_EQ(want.height, got.height) << path;
    int differing = 0;
    for (std::size_t i = 0; i < want.rgb.size(); i += 3)
        if (want.rgb[i] != got.rgb[i] || want.rgb[i + 1] != got.rgb[i + 1] ||
            want.rgb[i + 2] != got.rgb[i + 2]) {
            if (differing++ == 0) {
                // Turns the byte offset back into a place: with a width of 30, offset 186 is pixel
                // 62, which is reported as (2, 2). Only the first difference is reported by place;
                // the rest are just counted.
                const int at = static_cast<int>(i / 3);
                ADD_FAILURE() << "first difference at (" << at % got.width << ", " << at / got.width
                              << ")";
            }
        }
    EXPECT_EQ(differing, 0);
}

const PixelCase kPixelCases[] = {
    {"EditWithSpinArrows", "EDIT", WS_BORDER | WS_VSCROLL | ES_AUTOHSCROLL, 40, 18, nullptr},
    {"DisabledEditWithSpinArrows", "EDIT", WS_BORDER | WS_VSCROLL | WS_DISABLED, 40, 18, nullptr},
    {"ScrollBarAt128Of765", "SCROLLBAR", SBS_HORZ, 114, 11,
     [](HWND bar) {
         // The range comes first because a position is held within the current range. Only the
         // second call asks for a redraw.
         SetScrollRange(bar, SB_CTL, 0, 765, FALSE);
         SetScrollPos(bar, SB_CTL, 128, TRUE);
     }},
    {"CheckedCheckBox", "BUTTON", BS_AUTOCHECKBOX, 16, 15,
     [](HWND box) { SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0); }},
    {"DefaultPushButton", "BUTTON", BS_DEFPUSHBUTTON, 30, 16, nullptr},
    {"PushButtonHeldDown", "BUTTON", BS_PUSHBUTTON, 30, 16,
     [](HWND button) { SendMessageA(button, BM_SETSTATE, TRUE, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Table, ControlPixels, testing::ValuesIn(kPixelCases),
                         [](const testing::TestParamInfo<PixelCase>& info) {
                             // googletest accepts only letters, digits and underscores here and
                             // wants each name once; the same name also picks the picture file.
                             return std::string(info.param.name);
                         });

}  // namespace
