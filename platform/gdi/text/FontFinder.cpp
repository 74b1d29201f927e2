#include "gdi/text/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace platform {
namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

bool SameName(const std::string& a, const char* b) {
    const std::string other = b;
    return std::equal(a.begin(), a.end(), other.begin(), other.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The faces a Windows dialog names for its user-interface text.
bool IsWindowsUiFace(const std::string& family) {
    static const std::array<const char*, 6> names{"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
                                                  "System",       "Helv",           "Tahoma"};
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return SameName(family, name); });
}

int FontconfigWeight(int weight) {
    if (weight >= 800) return FC_WEIGHT_HEAVY;
    if (weight >= 600) return FC_WEIGHT_BOLD;
    if (weight >= 500) return FC_WEIGHT_MEDIUM;
    if (weight > 0 && weight <= 300) return FC_WEIGHT_LIGHT;
    return FC_WEIGHT_REGULAR;
}

}  // namespace

std::string FontRequest::Family() const {
    if (family.empty() || IsWindowsUiFace(family))
        return fixedPitch ? kDefaultFixedFontFamily : kDefaultFontFamily;
    return family;
}

FontFile FindFontFile(const FontRequest& request, FcConfig* config) {
    FontFile found;
    const std::string family = request.Family();
    if (!config && !FcInit()) {
        found.error = "fontconfig could not start, so there is no font \"" + family + "\"";
        return found;
    }
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        found.error = "out of memory looking for the font \"" + family + "\"";
        return found;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FontconfigWeight(request.weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (request.fixedPitch) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
        found.error = "no font found for \"" + family + "\" (fontconfig knows no font file" +
                      (family == kDefaultFontFamily || family == kDefaultFixedFontFamily
                           ? "; install the package fonts-dejavu-core)"
                           : ")");
        return found;
    }
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    FcChar8* foundFamily = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &foundFamily) == FcResultMatch && foundFamily)
        found.family = reinterpret_cast<const char*>(foundFamily);
    return found;
}

}  // namespace platform
