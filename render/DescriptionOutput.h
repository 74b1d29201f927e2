// Descriptions as text in memory, through the engine's own reader and writer, and text outputs
// of the tool written the way pictures are written.
#ifndef NIMBOLUX_RENDER_DESCRIPTIONOUTPUT_H
#define NIMBOLUX_RENDER_DESCRIPTIONOUTPUT_H

#include "IFS/IFS.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace render {

Error WriteDescriptionTo(const IFSFractal& fractal, std::ostream& out);
// `failedLine` (when given) receives the line a failed read stopped at, 0 for none.
Error ReadDescriptionText(const std::string& text, IFSFractal& fractal,
                          std::int64_t* failedLine = nullptr);
// The description's text as the engine writes it; empty with the failure when it cannot be
// written (a name missing from the tables).
Error DescriptionText(const IFSFractal& fractal, std::string& text);

// Writes `text` to the file `path` with the picture's writer (OutputFile): a regular file is
// replaced whole only once every byte is on the disk, so a full disk or a second writer at the
// same time never leaves a damaged file. False with "NAME: reason".
bool WriteOutputText(const std::string& path, const std::string& text, std::string& error);

}  // namespace render

#endif
