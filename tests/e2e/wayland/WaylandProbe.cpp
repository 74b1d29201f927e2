// The end-to-end tests' tool on a Wayland compositor: a virtual pointer (the wlr virtual-pointer
// protocol) that moves by given steps and clicks, and the pixel counts of grim's screenshots.
//     wayland_probe pointer           commands on standard input, one a line, each answered with
//                                     "ok" once the compositor has handled it:
//                                       move DX DY | press [BUTTON] | release [BUTTON] |
//                                       click [BUTTON] | wheel STEPS
//                                     (buttons by Linux code, 272 the left one by default)
//     wayland_probe count FILE.ppm background|black|lit [X Y WIDTH HEIGHT]
//                                     pixels of the background colour #FF00FF, of black, or of
//                                     neither (what a fractal lights), in the whole picture or
//                                     in the part of it given
//     wayland_probe differ A.ppm B.ppm
//                                     pixels that differ between two screenshots of one size
//     wayland_probe within A.ppm B.ppm
//                                     pixels lit in A (neither black nor background) that B
//                                     does not show in the same colour: 0 when B shows all of A
// One pointer lives as long as the command, as a mouse stays plugged in: the compositor's seat
// has a pointer all along, and the saver sees it from its start.
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

constexpr std::uint32_t kLeftButton = 272;  // BTN_LEFT

int Usage() {
    std::cerr << "usage: wayland_probe pointer\n"
                 "       wayland_probe count FILE.ppm background|black|lit [X Y WIDTH HEIGHT]\n"
                 "       wayland_probe differ A.ppm B.ppm\n"
                 "       wayland_probe within A.ppm B.ppm\n";
    return 2;
}

// ---- the virtual pointer

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

std::uint32_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// A button code from the command's optional argument.
bool ReadButton(std::istringstream& words, std::uint32_t& button) {
    button = kLeftButton;
    std::string word;
    if (!(words >> word)) return true;
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 10);
    if (end == word.c_str() || *end != '\0' || value > 0xffff) return false;
    button = static_cast<std::uint32_t>(value);
    return true;
}

// Sends one command's requests; false for a command it does not know.
bool Send(zwlr_virtual_pointer_v1* pointer, const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::uint32_t button = kLeftButton;
    if (verb == "move") {
        double dx = 0, dy = 0;
        if (!(words >> dx >> dy)) return false;
        zwlr_virtual_pointer_v1_motion(pointer, NowMs(), wl_fixed_from_double(dx),
                                       wl_fixed_from_double(dy));
    } else if (verb == "press" || verb == "release" || verb == "click") {
        if (!ReadButton(words, button)) return false;
        if (verb != "release") {
            zwlr_virtual_pointer_v1_button(pointer, NowMs(), button,
                                           WL_POINTER_BUTTON_STATE_PRESSED);
            zwlr_virtual_pointer_v1_frame(pointer);
        }
        if (verb != "press") {
            zwlr_virtual_pointer_v1_button(pointer, NowMs(), button,
                                           WL_POINTER_BUTTON_STATE_RELEASED);
        }
    } else if (verb == "wheel") {
        int steps = 0;
        if (!(words >> steps)) return false;
        zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
        zwlr_virtual_pointer_v1_axis_discrete(pointer, NowMs(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                              wl_fixed_from_int(15 * steps), steps);
    } else {
        return false;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    return true;
}

int RunPointer() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::cerr << "wayland_probe: cannot connect to the Wayland display: "
                  << std::strerror(errno) << "\n";
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.pointerManager == nullptr) {
        std::cerr << "wayland_probe: the compositor offers no virtual pointers\n";
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
        globals.pointerManager, globals.seat);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    int status = 0;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        if (!Send(pointer, line)) {
            std::cerr << "wayland_probe: not a pointer command: " << line << "\n";
            status = 2;
            break;
        }
        // Once the compositor answers, it has handled the requests before.
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "wayland_probe: lost the compositor\n";
            status = 1;
            break;
        }
        std::cout << "ok" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.pointerManager);
    if (globals.seat != nullptr) wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}

// ---- screenshots

// A binary PPM of 8-bit samples, as grim writes with -t ppm.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

bool SkipSpaceAndComments(std::istream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            in.get();
        } else {
            return in.good();
        }
    }
}

bool ReadPpm(const char* path, Picture& picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    if (!(in >> magic) || magic != "P6") return false;
    if (!SkipSpaceAndComments(in) || !(in >> picture.width)) return false;
    if (!SkipSpaceAndComments(in) || !(in >> picture.height)) return false;
    if (!SkipSpaceAndComments(in) || !(in >> maximum) || maximum != 255) return false;
    if (in.get() == EOF) return false;  // the one blank after the header
    if (picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t size =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
    picture.rgb.resize(size);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// Whether a pixel is one a fractal lit: neither black nor the background.
bool Lit(const unsigned char* rgb) {
    const bool background = rgb[0] == 0xff && rgb[1] == 0x00 && rgb[2] == 0xff;
    const bool black = rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
    return !background && !black;
}

// The part of a picture to look at: left, top, right and bottom, the last two excluded.
struct Region {
    int left = 0, top = 0, right = 0, bottom = 0;
};

bool ReadRegion(const std::vector<std::string>& words, const Picture& picture, Region& region) {
    region = {0, 0, picture.width, picture.height};
    if (words.empty()) return true;
    if (words.size() != 4) return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const long value = std::strtol(words[static_cast<std::size_t>(i)].c_str(), &end, 10);
        if (end == words[static_cast<std::size_t>(i)].c_str() || *end != '\0' || value < 0 ||
            value > 1000000) {
            return false;
        }
        values[i] = static_cast<int>(value);
    }
    // Clipped to the picture, as a part of an output that reaches past its edge.
    region.left = std::min(values[0], picture.width);
    region.top = std::min(values[1], picture.height);
    region.right = std::min(values[0] + values[2], picture.width);
    region.bottom = std::min(values[1] + values[3], picture.height);
    return true;
}

int Count(const char* path, const std::string& kind, const std::vector<std::string>& area) {
    Picture picture;
    if (!ReadPpm(path, picture)) {
        std::cerr << "wayland_probe: " << path << " is not a PPM picture of 8-bit samples\n";
        return 1;
    }
    Region region;
    if ((kind != "background" && kind != "black" && kind != "lit") ||
        !ReadRegion(area, picture, region)) {
        return Usage();
    }
    long count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
            const unsigned char r = picture.rgb[at], g = picture.rgb[at + 1],
                                b = picture.rgb[at + 2];
            const bool background = r == 0xff && g == 0x00 && b == 0xff;
            const bool black = r == 0 && g == 0 && b == 0;
            if ((kind == "background" && background) || (kind == "black" && black) ||
                (kind == "lit" && Lit(&picture.rgb[at]))) {
                ++count;
            }
        }
    }
    std::cout << count << "\n";
    return 0;
}

// Pixels that differ between two pictures of one size; with `litInFirst`, only those lit in the
// first.
int Differ(const char* first, const char* second, bool litInFirst) {
    Picture a, b;
    if (!ReadPpm(first, a) || !ReadPpm(second, b)) {
        std::cerr << "wayland_probe: not two PPM pictures of 8-bit samples\n";
        return 1;
    }
    if (a.width != b.width || a.height != b.height) {
        std::cerr << "wayland_probe: the pictures differ in size\n";
        return 1;
    }
    long count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        if (litInFirst && !Lit(&a.rgb[i])) continue;
        if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) != 0) ++count;
    }
    std::cout << count << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "pointer") return RunPointer();
    if (args.size() >= 3 && args[0] == "count") {
        return Count(argv[2], args[2], {args.begin() + 3, args.end()});
    }
    if (args.size() == 3 && args[0] == "differ") return Differ(argv[2], argv[3], false);
    if (args.size() == 3 && args[0] == "within") return Differ(argv[2], argv[3], true);
    return Usage();
}
