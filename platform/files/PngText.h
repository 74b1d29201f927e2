// Reading the text chunks (tEXt, zTXt, iTXt) of a PNG file, so that a picture can carry what
// made it. The pixels are read and checked too, but not kept.
#ifndef NIMBOLUX_PLATFORM_FILES_PNGTEXT_H
#define NIMBOLUX_PLATFORM_FILES_PNGTEXT_H

#include "files/Png.h"

#include <string>
#include <vector>

namespace platform {

enum class PngTextRead { Read, NotPng, Failed };

// Read: `texts` holds every text chunk in file order (compressed set for zTXt and compressed
// iTXt). NotPng: the file does not start with the PNG signature (or cannot be opened; `error`
// says which). Failed: a PNG that libpng refuses, with its reason in `error`.
PngTextRead ReadPngTexts(const std::string& path, std::vector<PngText>& texts, std::string& error);

}  // namespace platform

#endif
