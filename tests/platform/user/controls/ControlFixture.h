// A visible top-level window holding the controls under test, with typing and clicking as a
// person does it on the headless screen, and the notifications the controls sent to it.
#ifndef NIMBOLUX_TESTS_PLATFORM_USER_CONTROLS_CONTROLFIXTURE_H
#define NIMBOLUX_TESTS_PLATFORM_USER_CONTROLS_CONTROLFIXTURE_H

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "user/Support.h"

namespace controltest {

class ControlFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Make(const char* className, const char* text, DWORD style, int x, int y, int width,
              int height, int id = 100);
    // Keys as typed: plain characters, and {Name} for others, where Name may start with S-
    // (Shift), C- (Control) or A- (Alt): {Left}, {S-Home}, {C-a}, {Back}, {Del}, {Space}, {F4}.
    void Keys(const std::string& script);
    void Click(HWND control, int x, int y);
    void DoubleClick(HWND control, int x, int y);
    void Press(HWND control, int x, int y);  // button down and held
    void MoveTo(HWND control, int x, int y);
    void Release();
    // The notification codes `control` sent to the parent, in order; and forgets them.
    std::vector<int> Notifications(HWND control);
    std::string Text(HWND control);

    usertest::RecordingClass parentClass;
    HWND parent = nullptr;
};

std::string Names(const std::vector<int>& codes);

}  // namespace controltest

#endif
