// Modules over the dynamic loader, and the tick count.
#include <windows.h>

#include <gtest/gtest.h>

#include <time.h>

namespace {

TEST(KernelModule, TheProgramIsAModule) {
    HMODULE program = GetModuleHandleA(nullptr);
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), program);
    // malloc comes from the C library, so looking up a name in the program's module also reaches
    // the libraries loaded with it.
    EXPECT_NE(GetProcAddress(program, "malloc"), nullptr);
    EXPECT_TRUE(FreeLibrary(program));  // never unloaded
    EXPECT_EQ(GetModuleHandleA(nullptr), program);
}

TEST(KernelModule, AWindowsLibraryIsSimplyNotFound) {
    // Clearing the error first ensures that the code checked below was set by this LoadLibraryA
    // call.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("Ctl3d32.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetModuleHandleA("Ctl3d32.dll"), nullptr);
}

TEST(KernelModule, LoadsFindsAndFreesALibrary) {
    HMODULE library = LoadLibraryA("libm.so.6");
    ASSERT_NE(library, nullptr);
    // A loaded module is found by name ignoring case, as on Windows, although file names on Linux
    // depend on case.
    EXPECT_EQ(GetModuleHandleA("LIBM.so.6"), library);
    // Through the generic function type, as Win32 programs convert FARPROC.
    auto cosine = reinterpret_cast<double (*)(double)>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "cos")));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(library, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(library));
    // Freed: the handle no longer works, and freeing again fails.
    EXPECT_EQ(GetProcAddress(library, "cos"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(library));
}

TEST(KernelModule, BogusModuleHandlesFail) {
    int local = 0;
    EXPECT_EQ(GetProcAddress(nullptr, "cos"), nullptr);
    // The address of a local variable is not null, yet it belongs to no loaded module. It must be
    // refused with an error code instead of being used as a handle.
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&local), "cos"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&local)));
}

TEST(KernelClock, TickCountIsMonotonicMillisecondsWrappingAsADword) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The milliseconds are computed in 64 bits and then cut to a DWORD, so the value starts again
    // from 0 after 2^32 ms, about 49.7 days.
    auto expected = static_cast<DWORD>(static_cast<unsigned long long>(now.tv_sec) * 1000 +
                                       static_cast<unsigned long long>(now.tv_nsec) / 1000000);
    // Unsigned subtraction stays right across that wrap: a count of 4 after an expected 4294967290
    // gives 10. A count behind the expected one gives a huge number and fails.
    EXPECT_LE(GetTickCount() - expected, 50u);
    DWORD before = GetTickCount();
    Sleep(30);
    // The lower bound shows that Sleep does not end early by this clock, and the wide upper bound
    // allows for a busy machine.
    DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 5000u);
}

}  // namespace
