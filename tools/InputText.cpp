#include "tools/InputText.h"

#include "tools/Tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tools {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string TooLarge(const std::string& path, std::size_t most) {
    return FilePlace(path, 0) + ": larger than " + std::to_string(most) + " bytes";
}

bool ReadStream(const std::string& path, std::istream& in, std::size_t most, std::string& text,
                std::string& error) {
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > most) {
            error = TooLarge(path, most);
            return false;
        }
    }
    if (in.bad()) {
        error = FilePlace(path, 0) + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool ReadInputText(const std::string& path, std::istream* in, std::size_t most, std::string& text,
                   std::string& error) {
    text.clear();
    if (path == "-") {
        if (in) return ReadStream(path, *in, most, text, error);
        error = "standard input: cannot be read";
        return false;
    }
    errno = 0;
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        text.append(chunk, got);
        if (text.size() > most) {
            error = TooLarge(path, most);
            return false;
        }
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        error = path + ": " + std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace tools
