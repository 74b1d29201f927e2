// The size of a PNG picture from its header, so that the compiler refuses a file that is no PNG.
#ifndef NIMBOLUX_RC_PNGSIZE_H
#define NIMBOLUX_RC_PNGSIZE_H

#include <string>

namespace rc {

// False unless `bytes` start with the PNG signature and a header of 1 to 256 pixels a side.
bool PngSize(const std::string& bytes, int& width, int& height);

}  // namespace rc

#endif
