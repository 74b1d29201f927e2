// Private-profile files on disk. Reading takes no lock: every write replaces the file whole by
// renaming a finished, synced temporary file over it, so a reader sees the old text or the new,
// never a mixture, and a crash mid-write leaves the old file as it was. Writers serialise on
// flock() of "<file>.lock" beside it, held from reading the old text to the rename, so writers
// in different processes never lose each other's changes.
#ifndef NIMBOLUX_PLATFORM_KERNEL_PROFILESTORE_H
#define NIMBOLUX_PLATFORM_KERNEL_PROFILESTORE_H

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Hand-edited files larger than this are treated as unreadable rather than loaded.
constexpr std::size_t kMaxProfileFileSize = 16u << 20;

enum class ProfileRead { Ok, Missing, Failed };

// Reads the whole file into `text` (reusing its storage). Missing: there is no such file;
// Failed: something else is there (a directory, an unreadable or oversized file).
ProfileRead ReadProfileFile(const std::string& path, std::string& text);

// How long a writer waits for another to release the file's lock before it gives up with
// ERROR_LOCK_VIOLATION: long enough for any honest write, short enough that a process that
// holds the lock for ever cannot freeze the caller (the settings dialog's OK runs on its GUI
// thread). Tests shorten it.
constexpr unsigned kProfileLockPatienceMs = 2500;
void SetProfileLockPatience(unsigned milliseconds);

// Under the file's lock: reads the current text ("" when the file does not exist yet), asks
// `edit` for the new one and, if it differs, replaces the file atomically. False, with the last
// error set and the old file untouched, when any step fails.
bool EditProfileFile(const std::string& path,
                     const std::function<std::string(std::string_view)>& edit);

}  // namespace platform

#endif
