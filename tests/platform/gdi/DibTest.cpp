// 32-bit DIB sections, top-down and bottom-up: the caller's bits and GDI's pixels are the same
// memory, in the row order the header asked for.
#include <windows.h>

#include <gtest/gtest.h>
#include <cstdint>

namespace {

// Width and height differ, so mixing them up changes the result. At 32 bits a row is 20 bytes and
// needs no padding, which lets the tests index the bits as one array.
constexpr int kWidth = 5;
constexpr int kHeight = 4;

// A positive height asks for bottom-up rows and a negative one for top-down. The fields not set
// here stay zero, which BI_RGB allows for the image size.
BITMAPINFO Info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

class DibSection : public ::testing::TestWithParam<bool> {
protected:
    bool BottomUp() const { return GetParam(); }
    void SetUp() override {
        const BITMAPINFO info = Info(kWidth, BottomUp() ? kHeight : -kHeight);
        // raw receives the address of memory that belongs to the bitmap, so it may be used only
        // until DeleteObject in TearDown.
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(raw, nullptr);
        dc = CreateCompatibleDC(nullptr);
        previous = SelectObject(dc, bitmap);
    }
    void TearDown() override {
        // The old bitmap goes back first, so the section is in no DC when it is deleted and the
        // deletion can be expected to succeed.
        SelectObject(dc, previous);
        DeleteDC(dc);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    std::uint32_t& Bit(int x, int y) {
        // Bottom-up memory starts with the lowest row: pixel (1, 0) is in row 3, at index 16,
        // while top-down has it at index 1.
        const int row = BottomUp() ? kHeight - 1 - y : y;
        return static_cast<std::uint32_t*>(raw)[row * kWidth + x];
    }

    HBITMAP bitmap = nullptr;
    void* raw = nullptr;
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
};

TEST_P(DibSection, SetPixelWritesTheBitsInTheirRowOrder) {
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33)), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(SetPixel(dc, 4, 3, RGB(0xFF, 0x80, 0x01)), RGB(0xFF, 0x80, 0x01));
    // RGB(0x11, 0x22, 0x33) is 0x00332211 as a COLORREF, with red lowest; in the bits red is the
    // highest of the three.
    EXPECT_EQ(Bit(1, 0), 0x00112233u);
    EXPECT_EQ(Bit(4, 3), 0x00FF8001u);
    // Counting over the whole memory shows that nothing else was written, and that a new section
    // starts as zeros.
    int nonZero = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) nonZero += static_cast<std::uint32_t*>(raw)[i] != 0;
    EXPECT_EQ(nonZero, 2);
}

TEST_P(DibSection, GetPixelReadsWhatTheCallerWrote) {
    Bit(2, 1) = 0x00ABCDEF;
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0xAB, 0xCD, 0xEF));
    // Column 5 is the first one outside. In memory it would be the start of a neighbouring row or
    // the end of the bits, so it must be refused and not written.
    EXPECT_EQ(SetPixel(dc, kWidth, 0, RGB(1, 1, 1)), CLR_INVALID);
}

TEST_P(DibSection, GetObjectDescribesTheSection) {
    BITMAP description{};
    // The size passed chooses the description: BITMAP here, the longer DIBSECTION below. The
    // return value is the number of bytes filled in.
    ASSERT_EQ(GetObjectA(bitmap, sizeof description, &description),
              static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, kWidth);
    EXPECT_EQ(description.bmHeight, kHeight);
    EXPECT_EQ(description.bmWidthBytes, kWidth * 4);
    EXPECT_EQ(description.bmPlanes, 1);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(description.bmBits, raw);

    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    // The header keeps the sign that gave the row order, while bmHeight above is positive for
    // both.
    EXPECT_EQ(section.dsBmih.biHeight, BottomUp() ? kHeight : -kHeight);
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
}

INSTANTIATE_TEST_SUITE_P(RowOrders, DibSection, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "BottomUp" : "TopDown";
                         });

TEST(DibSection, UnsupportedDescriptionsAreRefused) {
    struct Case {
        const char* what;
        void (*change)(BITMAPINFO&);
    };
    // The last two cases are about arithmetic: 2^30 by 2^30 pixels of 4 bytes is 2^62 bytes, far
    // beyond 32 bits, and INT32_MIN has no positive counterpart in 32 bits, so it cannot simply be
    // negated.
    const Case cases[] = {
        {"24 bits", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 24; }},
        {"8 bits", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 8; }},
        {"bit fields", [](BITMAPINFO& i) { i.bmiHeader.biCompression = 3; }},
        {"zero width", [](BITMAPINFO& i) { i.bmiHeader.biWidth = 0; }},
        {"negative width", [](BITMAPINFO& i) { i.bmiHeader.biWidth = -4; }},
        {"zero height", [](BITMAPINFO& i) { i.bmiHeader.biHeight = 0; }},
        {"two planes", [](BITMAPINFO& i) { i.bmiHeader.biPlanes = 2; }},
        {"short header", [](BITMAPINFO& i) { i.bmiHeader.biSize = 12; }},
        {"huge", [](BITMAPINFO& i) { i.bmiHeader.biWidth = i.bmiHeader.biHeight = 1 << 30; }},
        {"lowest height", [](BITMAPINFO& i) { i.bmiHeader.biHeight = INT32_MIN; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a valid 4 by 4 header and alters it in one respect, so the refusal
        // can be put down to that change.
        BITMAPINFO info = Info(4, 4);
        c.change(info);
        // Starts as a non-null address, so finding null afterwards proves that the failed call
        // cleared it.
        void* bits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
            << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
    }
    const BITMAPINFO info = Info(4, 4);
    void* bits = nullptr;
    // The header is valid again from here on; what is refused is a missing header, palette
    // colours, and a file mapping handle to hold the bits.
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_PAL_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, reinterpret_cast<HANDLE>(1), 0),
        nullptr);
}

}  // namespace
