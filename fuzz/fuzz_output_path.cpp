// libFuzzer target for the path handling of the PNG writer (OutputFile). Each input names a
// path inside a fresh sandbox of regular files, directories and symbolic links (to files, to
// nothing, in a loop, to /dev/null and /dev/full) and some bytes to write. Whatever the path:
// no link is ever replaced, no device is touched but by writing into it, no temporary file is
// left behind, a failure names the path, and a success leaves exactly the bytes at the target.
#include <fuzzer/FuzzedDataProvider.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "files/OutputFile.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void RemoveTree(const std::string& path);

// Made once per process and removed at exit. The name is kept in a plain array, which outlives
// every exit handler.
const std::string& Sandbox() {
    static char name[] = "/tmp/fuzz_output_path_XXXXXX";
    static const std::string directory = [] {
        Check(mkdtemp(name) != nullptr);
        std::atexit([] { RemoveTree(name); });
        return std::string(name);
    }();
    return directory;
}

void RemoveTree(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode)) {
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") RemoveTree(path + "/" + name);
            }
            closedir(dir);
        }
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry under `root` with what it is: "f:" and the contents, "l:" and the link's text,
// "d", or "o" for anything else.
void Describe(const std::string& root, const std::string& relative,
              std::map<std::string, std::string>& entries) {
    const std::string path = relative.empty() ? root : root + "/" + relative;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return;
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        entries[relative] = "l:" + std::string(target, length > 0 ? length : 0);
    } else if (S_ISREG(status.st_mode)) {
        entries[relative] = "f:" + ReadText(path);
    } else if (S_ISDIR(status.st_mode)) {
        entries[relative] = "d";
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    Describe(root, relative.empty() ? name : relative + "/" + name, entries);
            }
            closedir(dir);
        }
    } else {
        entries[relative] = "o";
    }
}

void BuildScene(const std::string& root) {
    RemoveTree(root);
    Check(mkdir(root.c_str(), 0700) == 0);
    Check(mkdir((root + "/dir").c_str(), 0700) == 0);
    WriteText(root + "/file.png", "old file");
    WriteText(root + "/dir/inner.png", "old inner");
    Check(symlink("file.png", (root + "/link").c_str()) == 0);
    Check(symlink("../file.png", (root + "/dir/up").c_str()) == 0);
    Check(symlink("dir/inner.png", (root + "/down").c_str()) == 0);
    Check(symlink("missing.png", (root + "/dangling").c_str()) == 0);
    Check(symlink("dir/new.png", (root + "/dangling-in-dir").c_str()) == 0);
    Check(symlink("loop-b", (root + "/loop-a").c_str()) == 0);
    Check(symlink("loop-a", (root + "/loop-b").c_str()) == 0);
    Check(symlink((root + "/file.png").c_str(), (root + "/absolute").c_str()) == 0);
    Check(symlink("/dev/null", (root + "/null").c_str()) == 0);
    Check(symlink("/dev/full", (root + "/full").c_str()) == 0);
    Check(symlink("dir", (root + "/dir-link").c_str()) == 0);
}

// Paths that stay inside the sandbox: relative, no "..", no NUL.
bool Confined(const std::string& path) {
    if (path.find('\0') != std::string::npos || (!path.empty() && path[0] == '/')) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return path.size() < 512;
}

bool IsCharacterDevice(const char* path) {
    struct stat status {};
    return lstat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string relative = input.ConsumeRandomLengthString(128);
    const bool abandon = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    if (!Confined(relative) || relative == "-") return 0;

    const std::string& root = Sandbox();
    BuildScene(root);
    std::map<std::string, std::string> before;
    Describe(root, "", before);

    const std::string path = root + "/" + relative;
    std::string error;
    bool written = false;
    {
        std::unique_ptr<platform::OutputFile> file = platform::OutputFile::Open(path, error);
        if (file) {
            const bool wrote = file->Write(bytes.data(), bytes.size());
            if (!abandon) {
                written = file->Commit(error);
                Check(wrote || !written);
            }
        }
    }
    if (!written) Check(error.empty() ? abandon : error.rfind(path + ": ", 0) == 0);

    std::map<std::string, std::string> after;
    Describe(root, "", after);
    // Nothing but the target may change, and it only to the bytes written.
    std::string changed;
    for (const auto& [name, what] : after) {
        const auto old = before.find(name);
        if (old != before.end() && old->second == what) continue;
        Check(written && what == "f:" + bytes && changed.empty());
        changed = name;
    }
    for (const auto& [name, what] : before) {
        Check(after.count(name) == 1);
        if (what[0] == 'l') Check(after[name] == what);
    }
    // A success reads back through the very path, unless the path leads to a device.
    if (written && !IsCharacterDevice(path.c_str())) {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            Check(ReadText(path) == bytes);
    }
    Check(IsCharacterDevice("/dev/null") && IsCharacterDevice("/dev/full"));
    return 0;
}
