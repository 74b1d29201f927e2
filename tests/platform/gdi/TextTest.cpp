// Text through FreeType: stock fonts and their DPI, metrics, extents, TextOutA's colours and
// modes, missing glyphs, DrawTextA's placement and prefixes, and a reference picture.
#include "gdi/ReferenceImage.h"
#include "gdi/ScreenScope.h"
#include "gdi/text/FontFinder.h"

#include <windows.h>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using gditest::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Each test gets its own fixture object, so the screen is set up before SetUp runs and the
// previous one returns when the test ends, even after a test has reconfigured it.
class Text : public ::testing::Test {
protected:
    // Skipping in SetUp also keeps the test's body from running, so the bodies can rely on the
    // headless screen.
    void SetUp() override { REQUIRE_HEADLESS_SCREEN(screen); }
    // Measures a whole string; the count of -1 stands for its full length. The size starts at -1
    // so that a call that wrote nothing cannot pass for an empty extent. EXPECT is used because
    // ASSERT cannot return from a function with a result.
    SIZE Extent(HDC dc, const char* text) {
        SIZE size{-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32A(dc, text, -1, &size));
        return size;
    }
    ScreenScope screen{640, 480, 32};
};

TEST_F(Text, StockFontsAreFontsOfTheDialogSizes) {
    for (int stock : {DEFAULT_GUI_FONT, SYSTEM_FONT, ANSI_VAR_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ font = GetStockObject(stock);
        ASSERT_NE(font, nullptr) << stock;
        EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << stock;
    }
    LOGFONTA gui{};
    ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui),
              static_cast<int>(sizeof gui));
    // A negative height asks for the em, without internal leading: 8 * 96 / 72 = 10.67, rounded to
    // 11.
    EXPECT_EQ(gui.lfHeight, -11);  // 8 points at 96 DPI
    LOGFONTA system{};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system, &system);
    // A positive height asks for the whole cell, unlike the dialog font's.
    EXPECT_EQ(system.lfHeight, 16);
    EXPECT_EQ(system.lfWeight, FW_BOLD);
}

// The same 8 points at 144 DPI make 8 * 144 / 72 = 16 pixels. The test checks both the LOGFONT
// that is reported and the font a DC really uses, since one could follow the display without the
// other.
TEST_F(Text, StockFontSizeFollowsTheDisplayDpi) {
    platform::ScreenInfo info;
    info.width = 640;
    info.height = 480;
    info.dpiX = info.dpiY = 144;
    // The DPI has to change before the stock font is asked for, as the font is expected to reflect
    // the display at that moment.
    platform::headless::Reconfigure(info);
    LOGFONTA gui{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    EXPECT_EQ(gui.lfHeight, -16);
    Canvas canvas(8, 8, kWhite);
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &metrics));
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 16);
}

TEST_F(Text, MetricsDescribeTheFontsCell) {
    Canvas canvas(8, 8, kWhite);
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA m{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &m));
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
    // Cell height less internal leading is the em, the same 11 pixels that the stock font's
    // negative height asks for.
    EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 11);  // the em of an 8-point font
    EXPECT_GT(m.tmDescent, 0);
    EXPECT_GT(m.tmAveCharWidth, 3);
    EXPECT_LT(m.tmAveCharWidth, 11);
    EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
    EXPECT_EQ(m.tmWeight, FW_NORMAL);
    EXPECT_EQ(m.tmDigitizedAspectY, 96);
    // The flag's name reads backwards: Windows sets TMPF_FIXED_PITCH when the pitch varies.
    EXPECT_EQ(m.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_FIXED_PITCH),
              TMPF_TRUETYPE | TMPF_FIXED_PITCH);  // a variable-pitch TrueType face
    char face[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFaceA(canvas.dc(), sizeof face, face), 0);
    EXPECT_STREQ(face, "DejaVu Sans");
}

// The sign of lfHeight picks what is measured, so 20 and -20 give fonts of different sizes: the
// negative one has an em of 20 and a taller cell, the positive one a cell of about 20.
TEST_F(Text, HeightsFollowLogfontsRule) {
    Canvas canvas(8, 8, kWhite);
    LOGFONTA request{};
    std::strcpy(request.lfFaceName, "DejaVu Sans");
    request.lfHeight = -20;  // the em
    HFONT em = CreateFontIndirectA(&request);
    request.lfHeight = 20;  // the cell
    HFONT cell = CreateFontIndirectA(&request);
    ASSERT_TRUE(em && cell);
    TEXTMETRICA m{};
    HGDIOBJ old = SelectObject(canvas.dc(), em);
    GetTextMetricsA(canvas.dc(), &m);
    EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 20);
    SelectObject(canvas.dc(), cell);
    GetTextMetricsA(canvas.dc(), &m);
    // The em must be exact, but the cell may land one pixel off the request.
    EXPECT_NEAR(m.tmHeight, 20, 1);
    // The old font goes back first, because an object should not be deleted while a DC has it
    // selected.
    SelectObject(canvas.dc(), old);
    EXPECT_TRUE(DeleteObject(em));
    EXPECT_TRUE(DeleteObject(cell));
}

TEST_F(Text, ExtentsAddUpAndHaveTheCellsHeight) {
    Canvas canvas(8, 8, kWhite);
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA m{};
    GetTextMetricsA(canvas.dc(), &m);
    // An empty string has no width but keeps the line's height, so a caller can still lay out a
    // blank line.
    const SIZE empty = Extent(canvas.dc(), "");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, m.tmHeight);
    const SIZE hello = Extent(canvas.dc(), "Hello");
    const SIZE world = Extent(canvas.dc(), ", world");
    // The sum holds only while each character adds its own whole advance, with no kerning or
    // rounding across the place where the strings join.
    EXPECT_EQ(Extent(canvas.dc(), "Hello, world").cx, hello.cx + world.cx);
    EXPECT_GT(Extent(canvas.dc(), "W").cx, Extent(canvas.dc(), "i").cx);
    SIZE counted{};
    // A count of 5 stops after "Hello" although the string goes on.
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Hello, world", 5, &counted));
    EXPECT_EQ(counted.cx, hello.cx);
}

// Bad input is reported through the return value: FALSE, 0 or a null handle, depending on the
// function.
TEST_F(Text, BadArgumentsFailTheWin32Way) {
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    Canvas canvas(8, 8, kWhite);
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "a", 1, nullptr));
    EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, "a", -2));
    // 7 is neither TRANSPARENT nor OPAQUE. The 0 can mean failure because success returns the
    // previous mode, which is never 0.
    EXPECT_EQ(SetBkMode(canvas.dc(), 7), 0);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    RECT r{0, 0, 8, 8};
    EXPECT_EQ(DrawTextA(canvas.dc(), "a", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(nullptr, "a", 1, &r, 0), 0);
}

TEST_F(Text, TextOutDrawsInTheTextColourWithinTheCell) {
    Canvas canvas(60, 30, kWhite);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Without this the cell would also be filled with the background colour, and the test is about
    // the glyphs alone.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    ASSERT_TRUE(TextOutA(dc, 5, 4, "Hm", 2));
    const SIZE size = Extent(dc, "Hm");
    const RECT box = canvas.ChangedBox();
    EXPECT_GE(box.left, 5);
    EXPECT_GE(box.top, 4);
    // The extra pixel leaves room for a last glyph that reaches slightly past its advance; the
    // cell's height gets no such allowance.
    EXPECT_LE(box.right, 5 + size.cx + 1);
    EXPECT_LE(box.bottom, 4 + size.cy);
    bool sawFullRed = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // Antialiased: every pixel lies between white and red.
            EXPECT_EQ(GetRValue(pixel), 255);
            // Blending red over white keeps red at 255 and lowers green and blue equally, to about
            // (255, 128, 128) at half coverage. Unequal values would mean another colour got in.
            EXPECT_EQ(GetGValue(pixel), GetBValue(pixel));
            sawFullRed = sawFullRed || pixel == RGB(255, 0, 0);
        }
    // At least one pixel must be fully covered, or text drawn too faintly would still pass the
    // checks above.
    EXPECT_TRUE(sawFullRed);
}

TEST_F(Text, OpaqueModeFillsExactlyTheTextsCell) {
    Canvas canvas(60, 30, kWhite);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    // White text on a white canvas counts as unchanged, so the box is set by the blue fill alone
    // and can be compared exactly.
    SetTextColor(dc, kWhite);
    ASSERT_TRUE(TextOutA(dc, 3, 2, "ab", 2));
    const SIZE size = Extent(dc, "ab");
    const RECT box = canvas.ChangedBox();
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 3 + size.cx);
    EXPECT_EQ(box.bottom, 2 + size.cy);
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 0, 255));
}

// Each setter returns the value it replaces, so the checks form a chain: the first set reports the
// default, the second reports what the first one stored. The order of the lines matters.
TEST_F(Text, ColoursAndModesAreSwappedAndReported) {
    Canvas canvas(4, 4, kWhite);
    HDC dc = canvas.dc();
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), kBlack);
    EXPECT_EQ(SetTextColor(dc, kBlack), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), kWhite);
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
}

TEST_F(Text, ExtTextOutClipsAndFillsItsRectangle) {
    Canvas canvas(60, 30, kWhite);
    HDC dc = canvas.dc();
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, RGB(0, 255, 0));
    const RECT clip{10, 5, 20, 25};
    // ETO_OPAQUE fills the rectangle with the background colour even though the mode is
    // TRANSPARENT. The text starts at x = 0, left of the rectangle, and six Ws run past its right
    // side, so the box matches the rectangle only if both ends are clipped.
    ASSERT_TRUE(ExtTextOutA(dc, 0, 5, ETO_CLIPPED | ETO_OPAQUE, &clip, "WWWWWW", 6, nullptr));
    const RECT box = canvas.ChangedBox();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 25);
}

TEST_F(Text, MissingGlyphsAreDrawnNotSkipped) {
    Canvas canvas(40, 30, kWhite);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // 0x81 is a C1 control code, which no text font has a glyph for.
    const SIZE missing = Extent(dc, "\x81");
    EXPECT_GT(missing.cx, 0);
    ASSERT_TRUE(TextOutA(dc, 2, 2, "\x81", 1));
    // A few pixels are enough to prove that something visible was drawn, whatever shape the font
    // gives its missing glyph.
    EXPECT_GT(canvas.CountChanged(), 4);
    // Every missing character is the same missing glyph.
    Canvas other(40, 30, kWhite);
    SelectObject(other.dc(), GetStockObject(DEFAULT_GUI_FONT));
    TextOutA(other.dc(), 2, 2, "\x82", 1);
    // ASSERT stops at the first differing pixel, where EXPECT could print up to 40 * 30 = 1200
    // failures.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(GetPixel(dc, x, y), GetPixel(other.dc(), x, y)) << x << "," << y;
}

TEST_F(Text, Latin1LettersHaveTheirOwnGlyphs) {
    Canvas a(30, 30, kWhite), accented(30, 30, kWhite);
    SelectObject(a.dc(), GetStockObject(DEFAULT_GUI_FONT));
    SelectObject(accented.dc(), GetStockObject(DEFAULT_GUI_FONT));
    // The mode is still OPAQUE, but the cell is filled with white, the canvas's own background, so
    // only glyph pixels count as changed.
    TextOutA(a.dc(), 2, 2, "e", 1);
    TextOutA(accented.dc(), 2, 2, "\xE9", 1);  // é
    EXPECT_GT(accented.CountChanged(), a.CountChanged());
    EXPECT_LT(accented.ChangedBox().top, a.ChangedBox().top);  // the accent sits above
}

// An edge of -1 is worked out from the text's extent. For right and bottom alignment the edge
// given is the rectangle's own, and the test takes the text's size off it.
struct PlacementCase {
    const char* name;
    UINT format;
    int expectLeft;  // -1: centred
    int expectTop;   // -1: centred
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to the Text fixture; TestWithParam would bring in a second
// Test base.
class DrawTextPlacement : public Text, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DrawTextPlacement, TextSitsWhereTheFormatSays) {
    const PlacementCase& c = GetParam();
    Canvas canvas(100, 60, kWhite);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkColor(dc, RGB(0, 0, 255));  // opaque: the cell itself shows where the line went
    RECT rect{10, 5, 90, 55};
    const SIZE size = Extent(dc, "Ok");
    const int height = DrawTextA(dc, "Ok", -1, &rect, c.format);
    EXPECT_GT(height, 0);
    const RECT box = canvas.ChangedBox();
    // The rectangle is 80 wide and 50 high, so a text 20 wide and 14 high would start at 10 + 30 =
    // 40 and 5 + 18 = 23 when centred.
    int left = c.expectLeft >= 0 ? c.expectLeft : 10 + (80 - size.cx) / 2;
    int top = c.expectTop >= 0 ? c.expectTop : 5 + (50 - size.cy) / 2;
    // For that same text, right alignment gives 90 - 20 = 70 and bottom alignment 55 - 14 = 41.
    if (c.format & DT_RIGHT) left -= size.cx;
    if (c.format & DT_BOTTOM) top -= size.cy;
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.top, top);
    // The cell, and a glyph's overhang past its advance.
    EXPECT_GE(box.right - box.left, size.cx);
    EXPECT_LE(box.right - box.left, size.cx + 2);
    EXPECT_EQ(box.bottom - box.top, size.cy);
}

// DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE, so those rows set both.
const PlacementCase kPlacements[] = {
    {"LeftTop", DT_LEFT, 10, 5},
    {"Centre", DT_CENTER, -1, 5},
    {"Right", DT_RIGHT, 90, 5},  // less the text's width
    {"SingleLineVCentre", DT_SINGLELINE | DT_VCENTER | DT_CENTER, -1, -1},
    {"SingleLineBottom", DT_SINGLELINE | DT_BOTTOM, 10, 55},  // less the text's height
};

INSTANTIATE_TEST_SUITE_P(Formats, DrawTextPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Text, DrawTextClipsToItsRectangleUnlessNoClip) {
    Canvas canvas(100, 40, kWhite);
    HDC dc = canvas.dc();
    SetBkColor(dc, RGB(0, 0, 255));
    RECT rect{10, 10, 20, 40};
    // The clipped call must come first: both draw on the same canvas, and pixels left by the
    // unclipped one would push the box past 20.
    DrawTextA(dc, "WWWWWWWW", -1, &rect, DT_SINGLELINE);
    EXPECT_EQ(canvas.ChangedBox().right, 20);
    DrawTextA(dc, "WWWWWWWW", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(canvas.ChangedBox().right, 20);
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
    Canvas canvas(100, 40, kWhite);
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA m{};
    GetTextMetricsA(dc, &m);
    // The rectangle starts with no height and more width than needed. Left and top must stay as
    // they are, while right shrinks to the text and bottom grows by one line.
    RECT rect{5, 7, 500, 7};
    EXPECT_EQ(DrawTextA(dc, "Hello", -1, &rect, DT_CALCRECT), m.tmHeight);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right, 5 + Extent(dc, "Hello").cx);
    EXPECT_EQ(rect.bottom, 7 + m.tmHeight);
    EXPECT_EQ(canvas.CountChanged(), 0);
    // Wrapped: the widest line, and a cell per line.
    const int wide = Extent(dc, "alpha beta").cx;
    // The width fits "alpha beta" exactly, so the text breaks after the first pair, and the blank
    // at the break must not add to the measured width.
    RECT wrapped{0, 0, wide, 0};
    EXPECT_EQ(DrawTextA(dc, "alpha beta alpha beta", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK),
              2 * m.tmHeight);
    EXPECT_EQ(wrapped.right, wide);
    EXPECT_EQ(wrapped.bottom, 2 * m.tmHeight);
    // "&&" measures as one "&"; a mnemonic takes no room.
    RECT amp{0, 0, 500, 0}, one{0, 0, 500, 0}, file{0, 0, 500, 0};
    DrawTextA(dc, "a&&b", -1, &amp, DT_CALCRECT);
    // DT_NOPREFIX takes the lone "&" literally, which gives the width that "&&" has to match.
    DrawTextA(dc, "a&b", -1, &one, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(amp.right, one.right);
    DrawTextA(dc, "&File", -1, &file, DT_CALCRECT);
    EXPECT_EQ(file.right, Extent(dc, "File").cx);
}

// Draws the same letters with and without a mnemonic, so that the pixels that differ are the
// underline and nothing else.
TEST_F(Text, MnemonicIsUnderlinedBelowItsCharacterOnly) {
    Canvas plain(60, 30, kWhite), prefixed(60, 30, kWhite);
    for (HDC dc : {plain.dc(), prefixed.dc()}) {
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
    }
    RECT rect{2, 2, 60, 30};
    // This text has no prefix and the format hides underlines, which makes it the plain picture to
    // compare against.
    DrawTextA(plain.dc(), "Fa", -1, &rect, DT_HIDEPREFIX);
    DrawTextA(prefixed.dc(), "&Fa", -1, &rect, 0);
    TEXTMETRICA m{};
    GetTextMetricsA(plain.dc(), &m);
    const int widthF = Extent(plain.dc(), "F").cx;
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            if (GetPixel(plain.dc(), x, y) == GetPixel(prefixed.dc(), x, y)) continue;
            ++differing;
            EXPECT_GE(x, 2);
            EXPECT_LT(x, 2 + widthF);
            // The text starts at y = 2, so the baseline's first row below is 2 + tmAscent, and the
            // underline may start there at the earliest.
            EXPECT_GT(y, 2 + m.tmAscent - 1);  // below the baseline
            EXPECT_EQ(GetPixel(prefixed.dc(), x, y), kBlack);
        }
    // The line may be one pixel shorter than the F's advance. Without this check, a missing
    // underline would pass, as the loop would find no differences.
    EXPECT_GE(differing, widthF - 1);
}

TEST_F(Text, ShortTextMatchesItsReference) {
    // The system's button colour is part of the picture, so a change to it, the font or the glyph
    // rendering means the reference has to be written again.
    Canvas canvas(48, 16, GetSysColor(COLOR_BTNFACE));
    HDC dc = canvas.dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT rect{0, 0, 48, 16};
    DrawTextA(dc, "&Yes \xE9", -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_TRUE(gditest::MatchesReference(canvas, "text-yes.png"));
}

TEST(FontFinder, NoFontAtAllIsAnErrorNamingTheFont) {
    // An empty configuration makes the search fail on every machine, whatever fonts are installed.
    FcConfig* empty = FcConfigCreate();
    ASSERT_NE(empty, nullptr);
    platform::FontRequest request;
    const platform::FontFile file = platform::FindFontFile(request, empty);
    // The configuration is gone before the result is read, so the FontFile must own its strings.
    FcConfigDestroy(empty);
    EXPECT_TRUE(file.path.empty());
    // The request names no family, so the error has to name the default one, and also the package
    // that supplies it.
    EXPECT_NE(file.error.find("\"DejaVu Sans\""), std::string::npos) << file.error;
    EXPECT_NE(file.error.find("fonts-dejavu-core"), std::string::npos) << file.error;
}

TEST(FontFinder, WindowsDialogFacesMeanTheDefaultFamily) {
    // The lower-case spelling shows that the match does not depend on how a program writes the
    // face name.
    for (const char* name : {"", "MS Shell Dlg", "ms sans serif", "System"}) {
        platform::FontRequest request;
        request.family = name;
        EXPECT_EQ(request.Family(), "DejaVu Sans") << name;
    }
    platform::FontRequest fixed;
    fixed.fixedPitch = true;
    EXPECT_EQ(fixed.Family(), "DejaVu Sans Mono");
    // Without a configuration argument this searches the machine's own fonts, so DejaVu Sans has
    // to be installed.
    const platform::FontFile found = platform::FindFontFile(platform::FontRequest{});
    EXPECT_EQ(found.family, "DejaVu Sans");
    EXPECT_FALSE(found.path.empty());
}

}  // namespace
