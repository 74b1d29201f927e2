#include "resources/Icon.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "kernel/LastError.h"
#include "resources/Registry.h"

namespace platform::resources {
namespace {

struct Icon {
    std::vector<IconPicture> pictures;
};

// Loaded icons by their resource; shared for the life of the process, so handles never dangle.
struct IconCache {
    std::mutex lock;
    std::map<const Resource*, std::unique_ptr<Icon>> icons;
};

IconCache& Cache() {
    static IconCache* cache = new IconCache;  // handles stay valid until the very end
    return *cache;
}

bool Decode(const IconImage& image, IconPicture& picture) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, image.png, image.size)) return false;
    // Blue, green, red and alpha bytes, put together below as 0xAARRGGBB.
    png.format = PNG_FORMAT_BGRA;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.argb.assign(static_cast<std::size_t>(png.width) * png.height, 0);
    if (!png_image_finish_read(&png, nullptr, picture.argb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    for (std::uint32_t& pixel : picture.argb) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&pixel);
        pixel = std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
                std::uint32_t{bytes[1]} << 8 | bytes[0];
    }
    return true;
}

std::unique_ptr<Icon> DecodeGroup(const IconGroup& group) {
    auto icon = std::make_unique<Icon>();
    for (std::size_t i = 0; i < group.count; ++i) {
        IconPicture picture;
        if (!Decode(group.images[i], picture)) return nullptr;
        icon->pictures.push_back(std::move(picture));
    }
    std::sort(icon->pictures.begin(), icon->pictures.end(),
              [](const IconPicture& a, const IconPicture& b) { return a.width < b.width; });
    return icon;
}

}  // namespace

HICON LoadProgramIcon(HINSTANCE instance, LPCSTR name) {
    return Guarded(HICON{}, [&]() -> HICON {
        const Resource* resource = FindProgramResource(instance, name, 14 /* RT_GROUP_ICON */);
        if (!resource) return nullptr;
        IconCache& cache = Cache();
        std::lock_guard hold(cache.lock);
        std::unique_ptr<Icon>& icon = cache.icons[resource];
        if (!icon) icon = DecodeGroup(*static_cast<const IconGroup*>(resource->data));
        if (!icon) {
            cache.icons.erase(resource);
            return FailWith(ERROR_INVALID_DATA, HICON{});
        }
        return reinterpret_cast<HICON>(icon.get());
    });
}

const std::vector<IconPicture>* IconPictures(HICON handle) {
    if (!handle) return nullptr;
    IconCache& cache = Cache();
    std::lock_guard hold(cache.lock);
    for (const auto& [resource, icon] : cache.icons)
        if (reinterpret_cast<HICON>(icon.get()) == handle) return &icon->pictures;
    return nullptr;
}

}  // namespace platform::resources

BOOL WINAPI DestroyIcon(HICON icon) {
    if (!icon) return platform::FailWith(ERROR_INVALID_HANDLE, FALSE);
    return TRUE;
}
