// A description written by the engine's own writer to a stream instead of a named file: the
// writer goes to a private temporary file whose text is then copied to the stream.
#ifndef NIMBOLUX_TOOLS_DESCRIPTIONOUTPUT_H
#define NIMBOLUX_TOOLS_DESCRIPTIONOUTPUT_H

#include "IFS/IFS.h"

#include <ostream>

namespace tools {

Error WriteDescriptionTo(const IFSFractal& fractal, std::ostream& out);

}  // namespace tools

#endif
