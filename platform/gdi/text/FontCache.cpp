#include "gdi/text/FontCache.h"

#include "gdi/text/Font.h"
#include "gdi/text/FontFinder.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace platform {
namespace {

using RequestKey = std::tuple<std::string, int, bool, bool>;
using FaceKey = std::tuple<std::string, int, int>;  // path, index, em pixels

struct Cache {
    std::map<RequestKey, FontFile> files;
    std::map<std::tuple<std::string, int, int>, int> emForCell;
    std::map<FaceKey, std::unique_ptr<FontFace>> faces;
    std::set<std::string> reported;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void ReportOnce(Cache& cache, const std::string& what) {
    if (!cache.reported.insert(what).second) return;
    std::fprintf(stderr, "nimbolux: %s\n", what.c_str());
}

const FontFile& FileFor(Cache& cache, const FontRequest& request) {
    RequestKey key{request.Family(), request.weight >= 600 ? 700 : 400, request.italic,
                   request.fixedPitch};
    auto found = cache.files.find(key);
    if (found != cache.files.end()) return found->second;
    FontFile file = FindFontFile(request);
    if (file.path.empty()) {
        ReportOnce(cache, file.error);
    } else if (request.Family() == kDefaultFontFamily && file.family != kDefaultFontFamily) {
        ReportOnce(cache, "the font \"" + std::string(kDefaultFontFamily) +
                              "\" was not found; drawing text in \"" + file.family +
                              "\" instead (install the package fonts-dejavu-core)");
    }
    return cache.files.emplace(key, std::move(file)).first->second;
}

// A LOGFONT height in pixels of the em: negative is the em itself, positive the cell.
int EmPixels(Cache& cache, const FontFile& file, LONG height) {
    if (height < 0)
        return static_cast<int>(-static_cast<long long>(height) > 2048 ? 2048 : -height);
    const int cell = height == 0 ? 16 : static_cast<int>(height > 2048 ? 2048 : height);
    auto key = std::make_tuple(file.path, file.index, cell);
    auto found = cache.emForCell.find(key);
    if (found != cache.emForCell.end()) return found->second;
    const int em = FontFace::EmForCell(file.path, file.index, cell);
    cache.emForCell.emplace(key, em);
    return em;
}

}  // namespace

std::mutex& TextLock() {
    static std::mutex lock;
    return lock;
}

FontFace* ResolveFace(const LOGFONTA& font) {
    Cache& cache = TheCache();
    FontRequest request;
    request.family.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    request.weight = static_cast<int>(font.lfWeight);
    request.italic = font.lfItalic != 0;
    request.fixedPitch = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
                         (font.lfPitchAndFamily & 0xF0) == FF_MODERN;
    const FontFile& file = FileFor(cache, request);
    if (file.path.empty()) return nullptr;
    const int em = EmPixels(cache, file, font.lfHeight);
    FaceKey key{file.path, file.index, em};
    auto found = cache.faces.find(key);
    if (found != cache.faces.end()) return found->second.get();
    std::string error;
    std::unique_ptr<FontFace> face = FontFace::Open(file.path, file.index, em, error);
    if (!face) {
        ReportOnce(cache, "cannot draw text in \"" + request.Family() + "\": " + error);
        return nullptr;
    }
    return cache.faces.emplace(key, std::move(face)).first->second.get();
}

FontFace* ResolveFace(const Font& font) {
    return ResolveFace(font.Logical());
}

}  // namespace platform
