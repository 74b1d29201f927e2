// A description written by the engine's own writer to a stream instead of a named file: the
// writer goes to a private temporary file whose text is then copied to the stream. Reading a
// description held in memory goes the other way, through the engine's own reader.
#ifndef NIMBOLUX_RENDER_DESCRIPTIONOUTPUT_H
#define NIMBOLUX_RENDER_DESCRIPTIONOUTPUT_H

#include "IFS/IFS.h"

#include <ostream>
#include <string>

namespace render {

Error WriteDescriptionTo(const IFSFractal& fractal, std::ostream& out);
Error ReadDescriptionText(const std::string& text, IFSFractal& fractal);

}  // namespace render

#endif
