/*
 * Delivers a command's result text to standard output or a named file, and turns a failure into
 * one reported message and kExitFailure. A description is first built as text, then takes the same
 * path as other text.
 */
#include "tools/TextOutput.h"

#include "render/DescriptionOutput.h"

#include <filesystem>
#include <system_error>

namespace tools {

int WriteTextOutput(const std::string& text, const std::string& output, ToolIO io) {
    if (output.empty() || output == "-") {
        // The flush pushes buffered text out now, so a full disk shows in the stream state tested
        // next, before success is returned.
        io.out << text << std::flush;
        if (!io.out) {
            ReportError(io, "standard output: Error writing file");
            return kExitFailure;
        }
        return kExitOk;
    }
    std::string error;
    if (!render::WriteOutputText(output, text, error)) {
        ReportError(io, error);
        return kExitFailure;
    }
    return kExitOk;
}

int WriteDescriptionOutput(const IFSFractal& fractal, const std::string& output, ToolIO io) {
    std::string text;
    const Error written = render::DescriptionText(fractal, text);
    if (written.Failed()) {
        ReportError(
            io, (output.empty() || output == "-" ? std::string("standard output") : output) + ": " +
                    static_cast<const char*>(written.message));
        return kExitFailure;
    }
    return WriteTextOutput(text, output, io);
}

bool IsTheInput(const std::string& output, const std::string& input) {
    if (output.empty() || output == "-" || input == "-") return false;
    if (output == input) return true;
    // With an error code, equivalent returns false instead of throwing, for instance when the
    // output does not exist yet.
    std::error_code ignored;
    return std::filesystem::equivalent(input, output, ignored);
}

}  // namespace tools
