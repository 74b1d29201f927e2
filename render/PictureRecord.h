// What a rendered PNG carries of its making, in two text chunks: "Nimbolux IFS" (zTXt) holds the
// fractal as drawn, in the description format with every number written so that it reads back
// exactly (the range already zoomed and shifted), and "Nimbolux render" (tEXt) holds the render's
// parameters as Key=value lines. With both, the picture can be drawn again pixel for pixel.
#ifndef NIMBOLUX_RENDER_PICTURERECORD_H
#define NIMBOLUX_RENDER_PICTURERECORD_H

#include "IFS/IFS.h"
#include "files/Png.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace render {

extern const char* const kDescriptionKeyword;  // "Nimbolux IFS"
extern const char* const kRenderKeyword;       // "Nimbolux render"

struct PictureRecord {
    std::string description;
    int width = 0;
    int height = 0;
    std::int64_t points = 0;
    // The seed that draws these points from the description: the generator's state when the
    // first point was drawn (for a description with a range and no zoom, the --seed given).
    std::uint32_t seed = 0;
    bool serial = false;
    std::optional<unsigned> randomSeed;  // the --seed that made a --random IFS
    bool zoomed = false;                 // zoom and centre are already in the range
    double zoomMin = 1.0;
    double zoomMax = 1.0;
    double centre = 0.0;
    int colourSystem = Solid;
    // The first palette index of the saver's colour cube when the picture was drawn through it
    // (on a 256-colour screen); -1 for plain colours. Pictures made before this was recorded
    // were drawn in plain colours.
    int cubeBase = -1;
};

// The description format with shortest round-trip numbers: what it reads back as is `fractal`.
std::string ExactDescription(const IFSFractal& fractal);

std::vector<platform::PngText> RecordTexts(const PictureRecord& record);

// False with `error` saying what is missing or damaged. The description is checked by the
// caller, who reads it.
bool ReadRecord(const std::vector<platform::PngText>& texts, PictureRecord& record,
                std::string& error);

// Reads the record's description into `fractal`; false with `error` when it is damaged or has
// no rule to draw.
bool ReadRecordedFractal(const PictureRecord& record, IFSFractal& fractal, std::string& error);

// The parameters as comment lines that a description may start with, and the command that
// draws the picture again from the description.
std::string RecordComment(const PictureRecord& record);

}  // namespace render

#endif
