// The file a picture is written to, opened the way a careful command-line program opens it:
// "-" is standard output; a symbolic link is followed to its target; a regular file, or a name
// where nothing exists yet, is written under a temporary name beside it and renamed into place
// only when every byte has reached the disk; anything else (a FIFO, a device, a terminal), and
// a regular file in a directory that takes no new file, is written into as it stands. Every
// failure is one message that names the file once.
#ifndef NIMBOLUX_PLATFORM_FILES_OUTPUTFILE_H
#define NIMBOLUX_PLATFORM_FILES_OUTPUTFILE_H

#include "files/AtomicFile.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

class OutputFile {
public:
    // Null, with "NAME: reason" in `error`, when the file cannot be opened for writing.
    static std::unique_ptr<OutputFile> Open(const std::string& path, std::string& error);

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file that was never committed leaves nothing behind: its temporary is removed.
    ~OutputFile();

    // False once any write has failed; the first failure's reason is kept for Commit.
    bool Write(const void* data, std::size_t size);
    bool WriteFailed() const { return firstError != 0; }
    // Flushes, syncs and closes the file and renames a temporary into place. False, with
    // "NAME: reason", when any write, the flush, the close or the rename failed.
    bool Commit(std::string& error);
    // Gives up: a temporary is removed and the target stays as it was.
    void Abandon();

    // The name the user gave, or "standard output"; for messages.
    const std::string& Name() const { return name; }

private:
    OutputFile(std::string name, std::FILE* stream, std::unique_ptr<AtomicFile> replacement);
    // Takes the open descriptor `fd` (or reports errno for -1) into a buffered file.
    static std::unique_ptr<OutputFile> Wrap(const std::string& name, int fd,
                                            std::unique_ptr<AtomicFile> replacement,
                                            std::string& error);

    bool Fail(int errorNumber);

    std::string name;
    std::FILE* stream;
    std::unique_ptr<AtomicFile> replacement;  // null when writing into the target directly
    int firstError = 0;
};

}  // namespace platform

#endif
