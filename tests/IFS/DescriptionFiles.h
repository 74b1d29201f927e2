// Temporary description files for the reader and writer tests.
#ifndef NIMBOLUX_TESTS_IFS_DESCRIPTIONFILES_H
#define NIMBOLUX_TESTS_IFS_DESCRIPTIONFILES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class DescriptionFiles : public ::testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    // Writes `content` byte for byte and returns the file's name.
    const char* File(const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path.c_str();
    }

    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Others run the same tests at the same time in the same temporary folder, so the name is
    // this run's alone.
    std::string path = ::testing::TempDir() + "nimbolux_description_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(std::random_device{}()) + ".ifs";
};

#endif
