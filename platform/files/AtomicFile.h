// The one way files are replaced whole: the new bytes go to a temporary file created exclusively
// beside the target (".NAME.XXXXXX", hidden, in the same directory so that the rename stays on
// one file system), which is synced, renamed over the target and followed by a sync of the
// directory, so that a reader sees the old file or the new one and a crash at any moment leaves
// one of them whole. When any step fails the temporary is removed and the target is left as it
// was. Failures carry the system's error number, and its text for messages.
#ifndef NIMBOLUX_PLATFORM_FILES_ATOMICFILE_H
#define NIMBOLUX_PLATFORM_FILES_ATOMICFILE_H

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What went wrong, as errno said it; 0 for nothing.
struct FileError {
    int number = 0;

    explicit operator bool() const { return number != 0; }
    // The system's text for the error, e.g. "No space left on device".
    std::string Text() const;
    // "NAME: text", the form every message about a file takes.
    std::string About(const std::string& name) const { return name + ": " + Text(); }
};

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // One that was never committed removes its temporary.
    ~AtomicFile();

    // Creates the temporary for `target` with `mode` (the umask applies, as for any new file).
    FileError Begin(const std::string& target, mode_t mode = 0666);
    // The temporary's descriptor, -1 before Begin and after Commit or Abandon. Others may write
    // through it (or a duplicate of it); Commit syncs what reached it.
    int Descriptor() const { return fd; }
    const std::string& TemporaryPath() const { return temporary; }
    // Writes all of `data`, taking up short and interrupted writes.
    FileError Write(const void* data, std::size_t size);
    // Syncs and closes the temporary, renames it over the target and syncs the directory. On
    // failure the temporary is gone and the target as it was. The directory's sync is best
    // effort: the new file is in place by then, and some file systems cannot sync directories.
    FileError Commit();
    // Gives up: the temporary is removed, the target stays as it was.
    void Abandon();

private:
    FileError Fail(int number);

    std::string target;
    std::string temporary;
    int fd = -1;
    int tracked = -1;  // the temporary's slot among those removed on a fatal signal
};

// For a program that ends on SIGINT, SIGTERM or SIGHUP (a command-line tool, not the saver,
// which closes in order): the handlers remove every temporary an AtomicFile holds at that
// moment, then end the process by the same signal, so an interrupted write leaves the target
// as it was and no temporary beside it.
void RemoveTemporariesOnSignals();

// Replaces `target` with `data` through an AtomicFile.
FileError ReplaceFileWhole(const std::string& target, std::string_view data, mode_t mode = 0666);

}  // namespace platform

#endif
