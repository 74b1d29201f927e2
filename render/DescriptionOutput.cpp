#include "render/DescriptionOutput.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace render {

namespace {

std::filesystem::path TemporaryName() {
    std::error_code ignored;
    std::filesystem::path directory = std::filesystem::temp_directory_path(ignored);
    std::random_device entropy;
    return directory /
           ("nimbolux-ifs-" + std::to_string(entropy()) + "-" + std::to_string(entropy()) + ".ifs");
}

Error WriteFailure() {
    return Error(SeverityError, "Error writing file", 0);
}

}  // namespace

Error WriteDescriptionTo(const IFSFractal& fractal, std::ostream& out) {
    const std::filesystem::path temporary = TemporaryName();
    Error result = fractal.WriteDescription(temporary.c_str());
    if (!result.Failed()) {
        std::ifstream text(temporary, std::ios::binary);
        if (!text.is_open() || !(out << text.rdbuf()) || !out.flush()) result = WriteFailure();
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return result;
}

Error ReadDescriptionText(const std::string& text, IFSFractal& fractal) {
    const std::filesystem::path temporary = TemporaryName();
    Error result;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) result = Error(SeverityError, "Error reading file", 0);
    }
    if (!result.Failed()) result = fractal.ReadDescription(temporary.c_str());
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return result;
}

}  // namespace render
