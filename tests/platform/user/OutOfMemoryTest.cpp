// A USER call that finds no memory fails the Win32 way, FALSE or NULL with
// ERROR_NOT_ENOUGH_MEMORY, and changes nothing; no exception leaves it. Each case runs in a child
// process whose address space is capped a little above what it already uses.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <windows.h>

#include "user/Support.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // their shadow memory needs more address space than a cap allows
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Caps the address space at what the process uses now plus `headroom` bytes.
void CapMemory(unsigned long long headroom) {
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const unsigned long long used = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    rlimit cap{used + headroom, used + headroom};
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(3);
}

// Runs `body` in a child process with `headroom` bytes of address space to spare; the child's
// exit code is what `body` returns, 0 for success.
void ExpectInCappedChild(unsigned long long headroom, const std::function<int()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CapMemory(headroom);
            _exit(body());
        },
        testing::ExitedWithCode(0), "");
}

class UserOutOfMemory : public testing::Test {
protected:
    void SetUp() override {
        if (kSanitized) GTEST_SKIP() << "an address-space cap does not work under a sanitizer";
    }
    usertest::RecordingClass cls;
};

TEST_F(UserOutOfMemory, PostMessageFailsWithTheLastError) {
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    ExpectInCappedChild(32u << 20, [&] {
        BOOL posted = TRUE;
        for (long i = 0; posted; ++i) posted = PostMessageA(hwnd, WM_USER, i, i);
        return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? 0 : 1;
    });
    DestroyWindow(hwnd);
}

TEST_F(UserOutOfMemory, AResizeOrCreationWithoutMemoryChangesNothing) {
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    ExpectInCappedChild(64u << 20, [&] {
        // 30000 x 30000 pixels are 3.6 GB of surface.
        if (SetWindowPos(hwnd, nullptr, 0, 0, 30000, 30000, SWP_NOMOVE | SWP_NOZORDER)) return 1;
        if (GetLastError() != ERROR_NOT_ENOUGH_MEMORY) return 2;
        RECT client{};
        GetClientRect(hwnd, &client);
        if (client.right != 10 || client.bottom != 10) return 3;
        if (CreateWindowExA(0, cls.Name(), "", WS_POPUP, 0, 0, 30000, 30000, nullptr, nullptr,
                            nullptr, nullptr))
            return 4;
        return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? 0 : 5;
    });
    DestroyWindow(hwnd);
}

// Calls that copy text they are given or read: a text far larger than the memory left fails the
// call instead of throwing out of it (which would end the program).
TEST_F(UserOutOfMemory, DialogCallsWithoutMemoryForTheirTextFail) {
    const std::string huge(64u << 20, 'x');
    HWND parent = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parent,
                                   reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_TRUE(control);
    ASSERT_TRUE(SetWindowTextA(control, huge.c_str()));
    ExpectInCappedChild(16u << 20, [&] {
        SetLastError(0);
        if (MessageBoxA(nullptr, huge.c_str(), "Box", MB_OK) != 0) return 1;
        if (GetLastError() != ERROR_NOT_ENOUGH_MEMORY) return 2;
        BOOL translated = TRUE;
        SetLastError(0);
        if (GetDlgItemInt(parent, 5, &translated, FALSE) != 0 || translated) return 3;
        return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? 0 : 4;
    });
    DestroyWindow(parent);
}

// A mnemonic key reads the texts of the dialog's controls; without memory for one the key goes
// on as an ordinary message.
TEST_F(UserOutOfMemory, ADialogKeyWithoutMemoryForTheTextsIsDispatched) {
    const std::string huge(64u << 20, 'x');
    HWND dialog = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    HWND label = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, dialog,
                                 reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_TRUE(label);
    ASSERT_TRUE(SetWindowTextA(label, huge.c_str()));
    ExpectInCappedChild(16u << 20, [&] {
        MSG msg{dialog, WM_SYSCHAR, 'q', 0, 0, {}};
        IsDialogMessageA(dialog, &msg);
        return 0;
    });
    DestroyWindow(dialog);
}

}  // namespace
