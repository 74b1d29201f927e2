// The nimbolux-ifs program as a process: it needs no display (it picks the headless backend when
// none is chosen, even with DISPLAY pointing nowhere) and reports failure in its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& arguments, const fs::path& err) {
    return "env -u NIMBOLUX_BACKEND DISPLAY=:9999 '" NIMBOLUX_IFS_PROGRAM "' " + arguments +
           " 2>'" + err.string() + "'";
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ToolProcess, RendersWithoutADisplayAndFailsWithANonZeroStatus) {
    const fs::path directory = fs::temp_directory_path() / "nimbolux-ifs-process-test";
    fs::create_directories(directory);
    const fs::path picture = directory / "p.png";
    const fs::path err = directory / "err.txt";

    EXPECT_EQ(std::system(Shell("render --random --seed 3 --size 32x24 --points 1000 -o '" +
                                    picture.string() + "'",
                                err)
                              .c_str()),
              0)
        << Contents(err);
    EXPECT_EQ(Contents(picture).substr(1, 3), "PNG");
    EXPECT_EQ(Contents(err), "");

    EXPECT_NE(std::system(Shell("render --random --size 0x0", err).c_str()), 0);
    EXPECT_EQ(Contents(err),
              "nimbolux-ifs: --size: 0x0: width and height must be between 1 and "
              "16384\n");
    fs::remove_all(directory);
}

TEST(ToolProcess, DashWritesThePictureToStandardOutput) {
    const fs::path directory = fs::temp_directory_path() / "nimbolux-ifs-stdout-test";
    fs::create_directories(directory);
    const fs::path picture = directory / "out.png";
    const fs::path err = directory / "err.txt";
    EXPECT_EQ(std::system((Shell("render --random --seed 3 --size 16x8 --points 100 -o -", err) +
                           " >'" + picture.string() + "'")
                              .c_str()),
              0)
        << Contents(err);
    EXPECT_EQ(Contents(picture).substr(1, 3), "PNG");
    EXPECT_FALSE(fs::exists(directory / "-"));
    fs::remove_all(directory);
}

}  // namespace
