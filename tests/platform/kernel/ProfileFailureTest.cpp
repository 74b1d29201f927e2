// Writes that cannot be done fail (FALSE) and leave the old file exactly as it was; two writers
// in different processes lose nothing; a writer killed mid-write leaves a whole file.
#include "kernel/ProfileFixture.h"
#include "kernel/ProfileStore.h"

#include <windows.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

const char kOriginal[] = "; original\n[S]\nA=1\n\n[T]\nB=2\n";

// Runs `body` in a child process and returns its exit status (or -signal).
template <typename Body>
int InChildProcess(Body body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(ProfileFile, AWriteThatRunsOutOfSpaceLeavesTheOldFile) {
    WriteFile(kOriginal);
    // A file-size limit makes the write of the new text fail part-way, as a full disk would.
    int status = InChildProcess([] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        BOOL written =
            WritePrivateProfileStringA("S", "A", std::string(200, 'v').c_str(), "control.ini");
        return !written && GetLastError() == static_cast<DWORD>(ERROR_FILE_TOO_LARGE) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileText(), kOriginal);
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(ProfileFile, ADirectoryInPlaceOfTheFileIsLeftAlone) {
    std::filesystem::create_directory(IniPath());
    WriteFileAt(IniPath() / "inside", "x");
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
    EXPECT_EQ(FileTextAt(IniPath() / "inside"), "x");
}

TEST_F(ProfileFile, AnOversizedFileIsNotRewritten) {
    std::string huge = "[S]\nA=1\n" + std::string(17u << 20, ';');
    WriteFile(huge);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "2", "control.ini"));
    EXPECT_EQ(FileText(), huge);
}

// Permissions do not bind root, so as root the checks run in a child as an ordinary user.
TEST_F(ProfileFile, UnreadableFileOrDirectoryIsNotReplaced) {
    WriteFile(kOriginal);
    const std::string directoryPath = directory.string();
    const std::string filePath = IniPath().string();
    int status = InChildProcess([&] {
        if (geteuid() == 0) {
            const uid_t nobody = 65534;
            if (chown(directoryPath.c_str(), nobody, nobody) != 0 ||
                chown(filePath.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 ||
                setuid(nobody) != 0)
                return 10;
        }
        chmod(filePath.c_str(), 0200);
        if (GetPrivateProfileIntA("S", "A", 7, "control.ini") != 7u) return 1;
        if (WritePrivateProfileStringA("S", "A", "3", "control.ini")) return 2;
        chmod(filePath.c_str(), 0600);
        chmod(directoryPath.c_str(), 0500);
        if (WritePrivateProfileStringA("S", "A", "3", "control.ini")) return 3;
        chmod(directoryPath.c_str(), 0700);
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileText(), kOriginal);
}

TEST_F(ProfileFile, TwoProcessesWritingDifferentKeysLoseNone) {
    WriteFile("[S]\nSentinel=1\n");
    constexpr int kKeys = 60;
    auto writer = [](char who) {
        return [who] {
            int failures = 0;
            for (int i = 0; i < kKeys; ++i) {
                std::string key = std::string(1, who) + std::to_string(i);
                if (!WritePrivateProfileStringA("S", key.c_str(), std::to_string(i).c_str(),
                                                "control.ini"))
                    ++failures;
                // Every file a reader sees in between is whole.
                if (GetPrivateProfileIntA("S", "Sentinel", 0, "control.ini") != 1) ++failures;
            }
            return failures;
        };
    };
    pid_t first = fork();
    if (first == 0) _exit(writer('a')());
    int second = InChildProcess(writer('b'));
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(second, 0);
    for (char who : {'a', 'b'}) {
        for (int i = 0; i < kKeys; ++i) {
            std::string key = std::string(1, who) + std::to_string(i);
            EXPECT_EQ(GetPrivateProfileIntA("S", key.c_str(), -1, "control.ini"),
                      static_cast<UINT>(i))
                << key;
        }
    }
}

TEST_F(ProfileFile, AWriterKilledMidWriteLeavesAWholeFile) {
    WriteFile("[S]\nSentinel=1\nBig=old\n");
    const std::string big(256 << 10, 'n');
    for (int round = 0; round < 10; ++round) {
        pid_t child = fork();
        if (child == 0) {
            for (;;) {
                WritePrivateProfileStringA("S", "Big", big.c_str(), "control.ini");
                WritePrivateProfileStringA("S", "Big", "old", "control.ini");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 2));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        SCOPED_TRACE(round);
        EXPECT_EQ(GetPrivateProfileIntA("S", "Sentinel", 0, "control.ini"), 1u);
        std::string value(big.size() + 2, '\0');
        DWORD length = GetPrivateProfileStringA("S", "Big", "", value.data(),
                                                static_cast<DWORD>(value.size()), "control.ini");
        value.resize(length);
        EXPECT_TRUE(value == "old" || value == big) << value.substr(0, 20);
    }
}

}  // namespace

namespace {

// A process that holds the settings file's lock and never lets go (stands in here as a second
// open file description of the lock file, which flock() treats as another holder) must not
// freeze a writer: it gives up after its patience with ERROR_LOCK_VIOLATION, the file as it
// was, and writes again once the lock is free.
TEST_F(ProfileFile, AWriterGivesUpOnALockThatIsHeldForEver) {
    WriteFile(kOriginal);
    const int holder = open((IniPath().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    platform::SetProfileLockPatience(200);
    const auto start = std::chrono::steady_clock::now();
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "2", "control.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(FileText(), kOriginal);

    flock(holder, LOCK_UN);
    close(holder);
    EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "2", "control.ini"));
    platform::SetProfileLockPatience(platform::kProfileLockPatienceMs);
    EXPECT_NE(FileText().find("A=2"), std::string::npos);
}

TEST(FormatMessage, GivesTheSystemsTextOfAnErrorCode) {
    char text[256];
    const struct {
        DWORD code;
        const char* text;
    } cases[] = {
        {ERROR_DISK_FULL, "There is not enough space on the disk.\r\n"},
        {ERROR_LOCK_VIOLATION,
         "The process cannot access the file because another process has locked a portion of "
         "the file.\r\n"},
        {ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved.\r\n"},
    };
    for (const auto& c : cases) {
        const DWORD length =
            FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           c.code, 0, text, sizeof text, nullptr);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(length, std::strlen(c.text));
    }
    EXPECT_EQ(
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, text, sizeof text, nullptr),
        0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    EXPECT_EQ(
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_DISK_FULL, 0, text, 10, nullptr),
        0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
