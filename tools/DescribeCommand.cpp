#include "tools/DescribeCommand.h"

#include "IFS/IFS.h"
#include "files/PngText.h"
#include "render/PictureRecord.h"

#include "tools/TextOutput.h"

namespace tools {

namespace {

constexpr const char* kDescribeUsage =
    "Usage: nimbolux-ifs describe PICTURE.png [-o FILE]\n"
    "\n"
    "Prints the IFS description that a picture made by 'nimbolux-ifs render' carries, after\n"
    "comment lines with the render command that draws the same picture from it.\n"
    "\n"
    "Options:\n"
    "  -o FILE                write the description to FILE (default: standard output)\n";

}  // namespace

int RunDescribe(const std::vector<std::string>& args, ToolIO io) {
    std::string input, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            io.out << kDescribeUsage;
            return kExitOk;
        } else if (word == "-o" || word == "--output") {
            if (i + 1 == args.size()) {
                ReportError(io, word + ": missing value");
                return kExitUsage;
            }
            output = args[++i];
        } else if (word.size() > 1 && word[0] == '-') {
            ReportError(
                io, "describe: unknown option '" + word + "' (try 'nimbolux-ifs describe --help')");
            return kExitUsage;
        } else if (input.empty()) {
            input = word;
        } else {
            ReportError(io,
                        "describe: one picture at a time ('" + input + "', then '" + word + "')");
            return kExitUsage;
        }
    }
    if (input.empty()) {
        ReportError(io, "describe: no PICTURE.png given");
        return kExitUsage;
    }
    if (IsTheInput(output, input)) {
        ReportError(io, "-o: " + output + " is the picture itself");
        return kExitUsage;
    }

    std::vector<platform::PngText> texts;
    std::string error;
    if (platform::ReadPngTexts(input, texts, error) != platform::PngTextRead::Read) {
        ReportError(io, input + ": " + error);
        return kExitFailure;
    }
    // Only a description the reader takes is passed on.
    render::PictureRecord record;
    IFSFractal check;
    if (!render::ReadRecord(texts, record, error) ||
        !render::ReadRecordedFractal(record, check, error)) {
        ReportError(io, input + ": " + error);
        return kExitFailure;
    }
    const std::string text = render::RecordComment(record) + record.description;
    return WriteTextOutput(text, output, io);
}

}  // namespace tools
