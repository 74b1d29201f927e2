// The test resource script (test.rc), compiled by nimbolux-rc at build time and linked into this
// program: its dialogs, icon and strings are found by number and by name, and every miss fails
// the Win32 way.
#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "TestResource.h"
#include "resources/DialogTemplate.h"
#include "resources/Icon.h"
#include "resources/ResourceTable.h"

namespace {

using platform::DialogControlKind;
using platform::DialogTemplate;

// Runs the Win32 sequence of find, load and lock, and gives null when the find fails. The result
// points at the template itself, so two lookups of the same dialog can be compared by address.
const DialogTemplate* LockedDialog(HMODULE module, LPCSTR name) {
    HRSRC resource = FindResourceA(module, name, RT_DIALOG);
    if (!resource) return nullptr;
    return static_cast<const DialogTemplate*>(LockResource(LoadResource(module, resource)));
}

TEST(Resources, ADialogIsFoundByNumberAndByName) {
    HMODULE program = GetModuleHandleA(nullptr);
    // A null module means the running program, so the lookups below with its explicit handle must
    // give the same address.
    const DialogTemplate* dialog = LockedDialog(nullptr, MAKEINTRESOURCEA(IDD_TEST));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(LockedDialog(program, MAKEINTRESOURCEA(IDD_TEST)), dialog);
    // A name of '#' and decimal digits stands for the number: "#2003" is IDD_TEST.
    EXPECT_EQ(LockedDialog(program, "#2003"), dialog);
    EXPECT_EQ(SizeofResource(program, FindResourceA(program, "#2003", RT_DIALOG)),
              sizeof(DialogTemplate));
    // Names match without regard to case.
    const DialogTemplate* named = LockedDialog(program, "sEtTiNgS");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->cx, 50);
    EXPECT_EQ(named->itemCount, 0u);
    EXPECT_EQ(named->style, DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU)) << "the default style";
}

// Compares the compiled template field by field with the values expected from the script, first
// the dialog and then its controls in order.
TEST(Resources, TheDialogTemplateHoldsWhatTheScriptSays) {
    const DialogTemplate* dialog = LockedDialog(nullptr, MAKEINTRESOURCEA(IDD_TEST));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->style,
              DWORD(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT));
    EXPECT_STREQ(dialog->caption, "Resource test");
    EXPECT_STREQ(dialog->fontName, "DejaVu Sans");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->x, 10);
    EXPECT_EQ(dialog->y, 20);
    EXPECT_EQ(dialog->cx, 200);
    EXPECT_EQ(dialog->cy, 120);
    EXPECT_EQ(dialog->className, nullptr);

    // The expected fields of one control. A null className means that the template must hold null
    // too, which is the case for each kind here but Named.
    struct Expected {
        DialogControlKind kind;
        const char* className;
        const char* text;
        int id;
        short x, y, cx, cy;
        DWORD style;
        DWORD exStyle;
    };
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    // The styles are complete values, with the defaults of the control statements already merged
    // in. The hidden control starts from WS_CHILD alone, since it must lack WS_VISIBLE. A null
    // text differs from "": the edit field has no text at all, the hidden label an empty one.
    const Expected expected[] = {
        {DialogControlKind::Static, nullptr, "&Name:", -1, 7, 9, 30, 8, child | SS_LEFT | WS_GROUP,
         0},
        {DialogControlKind::Edit, nullptr, nullptr, IDC_NAME, 40, 7, 60, 12,
         child | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_VSCROLL, 0},
        {DialogControlKind::Button, nullptr, "Colour", -1, 7, 25, 186, 40, child | BS_GROUPBOX, 0},
        {DialogControlKind::ComboBox, nullptr, nullptr, IDC_SYSTEM, 14, 37, 80, 60,
         child | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0},
        {DialogControlKind::ScrollBar, nullptr, nullptr, IDC_ZOOM, 100, 37, 86, 10,
         child | SBS_HORZ, 0},
        {DialogControlKind::Button, nullptr, "&Enabled", IDC_ENABLED, 14, 50, 60, 10,
         child | BS_AUTOCHECKBOX | WS_TABSTOP, 0},
        {DialogControlKind::Named, "qbCustom", "Custom", IDC_CUSTOM, 100, 50, 40, 10,
         child | WS_TABSTOP | 0x0004, WS_EX_CLIENTEDGE},
        {DialogControlKind::Static, nullptr, "", IDC_HIDDEN, 7, 70, 10, 10, WS_CHILD | SS_RIGHT, 0},
        {DialogControlKind::Static, nullptr, MAKEINTRESOURCEA(IDI_FERN), -1, 150, 70, 0, 0,
         child | SS_ICON, 0},
        {DialogControlKind::Button, nullptr, "OK", IDOK, 87, 99, 50, 14,
         child | BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
        {DialogControlKind::Button, nullptr, "Cancel", IDCANCEL, 143, 99, 50, 14,
         child | BS_PUSHBUTTON, 0},
    };
    // Must stop the test on a mismatch, because the loop indexes the template's items by the
    // length of the expected list.
    ASSERT_EQ(dialog->itemCount, std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const platform::DialogItemTemplate& item = dialog->items[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(item.kind, e.kind);
        if (e.className)
            EXPECT_STREQ(item.className, e.className);
        else
            EXPECT_EQ(item.className, nullptr);
        // The icon control's text is the number 100 carried in a pointer, not an address.
        // EXPECT_STREQ would read memory at 100 and crash, so numbers and null are compared as
        // pointer values.
        if (!e.text || IS_INTRESOURCE(e.text))
            EXPECT_EQ(item.text, e.text);
        else
            EXPECT_STREQ(item.text, e.text);
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.x, e.x);
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.cx, e.cx);
        EXPECT_EQ(item.cy, e.cy);
        EXPECT_EQ(item.style, e.style);
        EXPECT_EQ(item.exStyle, e.exStyle);
    }
}

// Each case spoils one part of a lookup, and the error code tells which: the name, the type, the
// module or a missing argument.
TEST(Resources, MissesFailWithTheLastError) {
    struct Case {
        const char* what;
        HMODULE module;
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    };
    // A loaded module that is not the program, used for the "another module" case. Were the load
    // to fail, the null handle would mean the program, the dialog would be found and that case
    // would fail.
    HMODULE library = LoadLibraryA("libm.so.6");
    // "Setting" is the beginning of an existing name, so it proves that whole names are compared.
    // "#70000" is above 65535, the largest resource number, and must not wrap round to a smaller
    // one.
    const Case cases[] = {
        {"no such dialog", nullptr, MAKEINTRESOURCEA(1999), RT_DIALOG,
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no such name", nullptr, "Setting", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"#number beyond 16 bits", nullptr, "#70000", RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a type without resources", nullptr, MAKEINTRESOURCEA(IDD_TEST), RT_ICON,
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"a named type", nullptr, MAKEINTRESOURCEA(IDD_TEST), "DIALOG",
         ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"another module", library, MAKEINTRESOURCEA(IDD_TEST), RT_DIALOG,
         ERROR_RESOURCE_DATA_NOT_FOUND},
        {"no name", nullptr, nullptr, RT_DIALOG, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared before each call so that a code left by the previous case cannot satisfy the
        // check.
        SetLastError(0);
        EXPECT_EQ(FindResourceA(c.module, c.name, c.type), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // The address of a local variable, which no FindResourceA call returned. LoadResource must
    // refuse it with an error instead of handing it back as data.
    int notAResource = 0;
    HRSRC bogus = reinterpret_cast<HRSRC>(&notAResource);
    SetLastError(0);
    EXPECT_EQ(LoadResource(nullptr, bogus), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    if (library) FreeLibrary(library);
}

// One call of LoadStringA: the string's number and the buffer size passed in, then the buffer, the
// return value and the last error expected afterwards.
struct StringCase {
    const char* name;
    UINT id;
    int size;
    std::string text;  // what the buffer holds afterwards
    int result;
    DWORD error;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// StringCase. Failures then show the case name instead of raw bytes.
void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadString : public ::testing::TestWithParam<StringCase> {};

TEST_P(LoadString, CopiesTruncatesAndTerminates) {
    const StringCase& c = GetParam();
    char buffer[64];
    // The filler shows which bytes were written. The final zero keeps the buffer a valid C string
    // even when the call writes nothing, so reading it cannot run past the array.
    std::memset(buffer, '#', sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    // A value that no case expects. Successful cases expect ERROR_SUCCESS, so LoadStringA has to
    // reset the last error itself; that is also how a caller tells an empty string from a missing
    // one, as both return 0.
    SetLastError(12345);
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), c.id, buffer, c.size), c.result);
    EXPECT_EQ(std::string(buffer), c.text);
    EXPECT_EQ(GetLastError(), c.error);
}

// What the 64-byte buffer reads as when nothing was written: 63 fillers before the closing zero.
const std::string kUntouched(63, '#');

// The size includes the terminator and the result does not: "Nimbolux" has 8 characters, so size 9
// holds it whole, size 8 gives "Nimbolu" with result 7, and size 1 leaves room for the terminator
// alone. The Latin-1 case counts bytes, one for each accented letter. Case names become test
// names, so they may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Strings, LoadString,
    ::testing::Values(
        StringCase{"RoomToSpare", IDS_NAME, 64, "Nimbolux", 8, ERROR_SUCCESS},
        StringCase{"ExactlyEnough", IDS_NAME, 9, "Nimbolux", 8, ERROR_SUCCESS},
        StringCase{"OneShort", IDS_NAME, 8, "Nimbolu", 7, ERROR_SUCCESS},
        StringCase{"RoomForOne", IDS_NAME, 2, "N", 1, ERROR_SUCCESS},
        StringCase{"RoomForTheTerminatorOnly", IDS_NAME, 1, "", 0, ERROR_SUCCESS},
        StringCase{"ZeroSizeTouchesNothing", IDS_NAME, 0, kUntouched, 0, ERROR_INVALID_PARAMETER},
        StringCase{"NegativeSizeTouchesNothing", IDS_NAME, -5, kUntouched, 0,
                   ERROR_INVALID_PARAMETER},
        StringCase{"QuotesAndEscapes", IDS_QUOTED, 64, "Say \"hello\"\tthen \\ go", 21,
                   ERROR_SUCCESS},
        StringCase{"EmptyString", IDS_EMPTY, 64, "", 0, ERROR_SUCCESS},
        StringCase{"Latin1Bytes", IDS_LATIN1, 64, "Caf\xe9 \xe0 la cr\xe8me", 15, ERROR_SUCCESS},
        StringCase{"MissingString", 77, 64, "", 0, ERROR_RESOURCE_NAME_NOT_FOUND}),
    [](const auto& info) { return std::string(info.param.name); });

// The size of 10 is valid, which leaves the null buffer as the reason for the failure.
TEST(LoadStringA, NullBufferFails) {
    SetLastError(0);
    EXPECT_EQ(LoadStringA(nullptr, IDS_NAME, nullptr, 10), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(LoadIconA, TheProgramsIconIsSharedAndHoldsItsPictures) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    HICON icon = LoadIconA(program, MAKEINTRESOURCEA(IDI_FERN));
    ASSERT_NE(icon, nullptr);
    // Loading again gives the same handle. DestroyIcon reports success but must not free it, which
    // the next load, by the spelling "#100" of the same number, confirms.
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(IDI_FERN)), icon);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadIconA(program, "#100"), icon) << "a shared icon outlives DestroyIcon";

    const std::vector<platform::resources::IconPicture>* pictures =
        platform::resources::IconPictures(icon);
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->size(), 4u);
    const int sides[] = {16, 32, 48, 64};
    for (std::size_t i = 0; i < 4; ++i) {
        const platform::resources::IconPicture& picture = (*pictures)[i];
        EXPECT_EQ(picture.width, sides[i]);
        EXPECT_EQ(picture.height, sides[i]);
        // Stops the test on a wrong pixel count; a 16 by 16 picture must have 256.
        ASSERT_EQ(picture.argb.size(), std::size_t(sides[i] * sides[i]));
        // A green fern on black, every pixel opaque.
        int green = 0;
        for (std::uint32_t pixel : picture.argb) {
            EXPECT_EQ(pixel >> 24, 0xFFu);
            // Pixels are 0xAARRGGBB. For example 0xFF20C040 is opaque with red 32, green 192 and
            // blue 64, and counts as green.
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (g > 100 && g > r && g > b) ++green;
        }
        // More than an eighth of the pixels must be green, so more than 32 of 256 in the smallest
        // picture. An empty picture or one with its colour channels swapped would fail here.
        EXPECT_GT(green, sides[i] * sides[i] / 8) << sides[i];
    }
}

TEST(LoadIconA, MissingIconsFailAndSystemIconsStay) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    SetLastError(0);
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(101)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    SetLastError(0);
    EXPECT_EQ(LoadIconA(program, "fern"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    // System icons are asked for with a null instance. They give a valid handle but have no
    // pictures in the program's resources, so IconPictures answers null, as it does for a null
    // icon.
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(platform::resources::IconPictures(LoadIconA(nullptr, IDI_APPLICATION)), nullptr);
    EXPECT_EQ(platform::resources::IconPictures(nullptr), nullptr);
}

// Ends the dialog from WM_INITDIALOG, so the modal loop returns without any input. The result is
// the caller's parameter if the caption is "Small", and otherwise -2, which is distinct from the
// -1 that DialogBoxParamA returns on failure.
INT_PTR CALLBACK EndAtOnce(HWND dialog, UINT message, WPARAM, LPARAM initParam) {
    if (message != WM_INITDIALOG) return FALSE;
    char text[32] = "";
    GetWindowTextA(dialog, text, sizeof text);
    EndDialog(dialog, std::strcmp(text, "Small") == 0 ? initParam : -2);
    return TRUE;
}

TEST(Resources, DialogBoxParamOpensTheCompiledTemplate) {
    HINSTANCE program = GetModuleHandleA(nullptr);
    // The 42 travels through WM_INITDIALOG and EndDialog back to the return value, so getting it
    // shows that the right template was opened and the parameter passed on.
    EXPECT_EQ(DialogBoxParamA(program, MAKEINTRESOURCEA(IDD_SMALL), nullptr, EndAtOnce, 42), 42);
    SetLastError(0);
    EXPECT_EQ(DialogBoxParamA(program, MAKEINTRESOURCEA(1999), nullptr, EndAtOnce, 42), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
