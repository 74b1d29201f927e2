// Finds the font file for a family, weight and slant through fontconfig. The Windows names
// programs ask for ("MS Shell Dlg", "MS Sans Serif", "System", or no name) mean our default
// family, "DejaVu Sans" ("DejaVu Sans Mono" for a fixed-pitch request).
#ifndef NIMBOLUX_PLATFORM_GDI_TEXT_FONTFINDER_H
#define NIMBOLUX_PLATFORM_GDI_TEXT_FONTFINDER_H

#include <string>

struct _FcConfig;  // NOLINT(bugprone-reserved-identifier): fontconfig's own tag for FcConfig

namespace platform {

inline constexpr const char* kDefaultFontFamily = "DejaVu Sans";
inline constexpr const char* kDefaultFixedFontFamily = "DejaVu Sans Mono";

struct FontRequest {
    std::string family;  // as in LOGFONT; empty for the default
    int weight = 400;    // FW_xxx
    bool italic = false;
    bool fixedPitch = false;

    // The family fontconfig is asked for.
    std::string Family() const;
};

struct FontFile {
    std::string path;  // empty when nothing was found; `error` says why
    int index = 0;
    std::string family;  // the family found, which fontconfig may have substituted
    std::string error;
};

// `config` null: fontconfig's current configuration.
FontFile FindFontFile(const FontRequest& request, _FcConfig* config = nullptr);

}  // namespace platform

#endif
