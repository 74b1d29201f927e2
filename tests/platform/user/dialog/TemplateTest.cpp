// Dialog templates are plain constant data: a generated table needs no constructor.
#include <gtest/gtest.h>

#include <windows.h>

#include <string_view>

#include "resources/DialogTemplate.h"

namespace {

using platform::DialogControlKind;
using platform::DialogItemTemplate;
using platform::DialogTemplate;

constexpr DialogItemTemplate kItems[] = {
    {DialogControlKind::Static, nullptr, "&Name:", -1, 4, 4, 40, 9, SS_LEFT | WS_GROUP, 0},
    {DialogControlKind::Named, "MyClass", "", 100, 50, 4, 40, 12, WS_TABSTOP, 0},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                 0,
                                 "Caption",
                                 nullptr,
                                 0,
                                 10,
                                 20,
                                 100,
                                 50,
                                 kItems,
                                 std::size(kItems),
                                 nullptr};

}  // namespace

TEST(DialogTemplate, IsConstantDataWithPredefinedClassNames) {
    static_assert(kDialog.itemCount == 2);
    static_assert(kDialog.items[1].id == 100);
    EXPECT_EQ(std::string_view(platform::DialogControlClassName(DialogControlKind::Button)),
              "BUTTON");
    EXPECT_EQ(std::string_view(platform::DialogControlClassName(DialogControlKind::ComboBox)),
              "COMBOBOX");
    EXPECT_EQ(platform::DialogControlClassName(DialogControlKind::Named), nullptr);
    const DLGTEMPLATE* asWin32 = &kDialog;
    EXPECT_EQ(asWin32->cx, 100);
}
