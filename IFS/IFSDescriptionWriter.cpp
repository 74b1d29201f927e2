// Writing an IFS description: the colour system, the solid colour (Solid and Intensity only),
// the range with six significant digits and one line per rule with ten.
#include <fstream>
#include <locale>

#include "IFS/DescriptionText.h"
#include "IFS/IFS.h"

Error IFSFractal::WriteDescription(const char* fileName) const {
    const Error failure(SeverityError, "Error writing file", 0);
    // A colour system or rule system without a name could not be read back: write nothing.
    const char* colourSystemName = colourSystemNames.ValueOf(colourSystem);
    if (colourSystemName == nullptr || fileName == nullptr) return failure;
    for (std::int32_t i = 0; i < ruleCount; ++i)
        if (ruleSystemNames.ValueOf(rules[i].ruleSystem) == nullptr) return failure;

    std::ofstream out(fileName, std::ios::out | std::ios::trunc);
    out.imbue(std::locale::classic());
    out << "ColourSystem=" << colourSystemName << std::endl;
    if (colourSystem != Shade) {
        out << "SolidColour=" << solidColour.red << ' ' << solidColour.green << ' '
            << solidColour.blue << std::endl;
    }
    out << "Range=";
    const double edges[] = {xMin, yMin, xMax, yMax};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out << ' ';
        WriteGeneral(out, edges[i], 6);
    }
    out << std::endl;
    for (std::int32_t i = 0; i < ruleCount; ++i) {
        out << "Rule=";
        rules[i].WriteDescription(out, colourSystem == Shade);
        out << std::endl;
    }
    out.close();
    if (!out.good()) return failure;
    return Error();
}
