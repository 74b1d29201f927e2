#include "render/DescriptionOutput.h"

#include "files/OutputFile.h"

#include <sstream>

namespace render {

Error WriteDescriptionTo(const IFSFractal& fractal, std::ostream& out) {
    return fractal.WriteDescription(out);
}

Error ReadDescriptionText(const std::string& text, IFSFractal& fractal, std::int64_t* failedLine) {
    std::istringstream in(text);
    return fractal.ReadDescription(in, failedLine);
}

Error DescriptionText(const IFSFractal& fractal, std::string& text) {
    std::ostringstream out;
    Error written = fractal.WriteDescription(out);
    text = written.Failed() ? std::string() : out.str();
    return written;
}

bool WriteOutputText(const std::string& path, const std::string& text, std::string& error) {
    const std::unique_ptr<platform::OutputFile> file = platform::OutputFile::Open(path, error);
    if (!file) return false;
    file->Write(text.data(), text.size());
    return file->Commit(error);
}

}  // namespace render
