/*
 * Gives each test a new temporary directory and points NIMBOLUX_WINDIR at it, so the bare name
 * control.ini lands there; teardown unsets the variable and deletes the tree.
 */
#include "kernel/ProfileFixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

void ProfileFile::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbolux-kernel-XXXXXX");
    // mkdtemp() fills in the X's in place, so pattern holds the real directory name only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    setenv("NIMBOLUX_WINDIR", directory.c_str(), 1);
}

void ProfileFile::TearDown() {
    unsetenv("NIMBOLUX_WINDIR");
    std::error_code ignored;
    // Entries get their owner rights back before the iterator steps into them; otherwise a locked
    // subdirectory could not be emptied by remove_all().
    for (auto& entry : std::filesystem::recursive_directory_iterator(directory, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(directory, ignored);
}

void ProfileFile::WriteFileAt(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string ProfileFile::FileTextAt(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ProfileFile::StrayFiles() const {
    std::vector<std::string> stray;
    for (auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename();
        if (name != "control.ini" && name != "control.ini.lock") stray.push_back(name);
    }
    return stray;
}
