// Writing an IFS description: the colour system, the solid colour (Solid and Intensity only),
// the range with six significant digits and one line per rule with ten.
#include <fstream>
#include <locale>

#include "IFS/DescriptionText.h"
#include "IFS/IFS.h"

namespace {

Error WriteFailure() {
    return Error(SeverityError, "Error writing file", 0);
}

}  // namespace

Error IFSFractal::WriteDescription(const char* fileName) const {
    // A colour system or rule system without a name could not be read back: write nothing.
    if (fileName == nullptr || !Writable()) return WriteFailure();
    std::ofstream out(fileName, std::ios::out | std::ios::trunc);
    WriteLines(out);
    out.close();
    if (!out.good()) return WriteFailure();
    return Error();
}

Error IFSFractal::WriteDescription(std::ostream& out) const {
    if (!Writable()) return WriteFailure();
    WriteLines(out);
    out.flush();
    if (!out.good()) return WriteFailure();
    return Error();
}

bool IFSFractal::Writable() const {
    if (colourSystemNames.ValueOf(colourSystem) == nullptr) return false;
    for (std::int32_t i = 0; i < ruleCount; ++i)
        if (ruleSystemNames.ValueOf(rules[i].ruleSystem) == nullptr) return false;
    return true;
}

void IFSFractal::WriteLines(std::ostream& out) const {
    const std::locale previous = out.imbue(std::locale::classic());
    out << "ColourSystem=" << colourSystemNames.ValueOf(colourSystem) << std::endl;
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
    out.imbue(previous);
}
