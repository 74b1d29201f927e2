#include "app/NimboluxUsage.h"

#include <string_view>

#include "NimboluxVersion.h"

namespace {

constexpr const char* kUsage =
    "Usage: nimbolux [/s | /c | /p WINDOW]\n"
    "       nimbolux --help | --version\n"
    "\n"
    "A screen saver of random Iterated Function System fractals.\n"
    "\n"
    "Modes (only the letter after one leading / or - counts, in either case):\n"
    "  /s, -s, s      run the screen saver: full screen, or in XSCREENSAVER_WINDOW\n"
    "  /c, -c         open the settings dialog, owned by the window in the foreground\n"
    "  anything else  open the settings dialog without an owner (/p draws no preview)\n"
    "  -h, --help     print this help\n"
    "  --version      print the version\n"
    "\n"
    "Environment:\n"
    "  DISPLAY              the X display to use\n"
    "  XSCREENSAVER_WINDOW  draw the saver into this X window (the X screen-saver daemon's)\n"
    "  NIMBOLUX_WINDIR      the directory of control.ini\n"
    "  XDG_CONFIG_HOME      the directory above nimbolux/control.ini (default ~/.config)\n"
    "  XDG_STATE_HOME       the directory above nimbolux/history/ (default ~/.local/state)\n"
    "  NIMBOLUX_SEED        a fixed seed for the random choices, for reproducible runs\n"
    "  NIMBOLUX_BACKEND     x11 (the default) or headless, a screen in memory for tests\n"
    "  NIMBOLUX_SCREEN      the headless screen's size and depth, e.g. 1920x1080x32\n"
    "  NIMBOLUX_SNAPSHOT    headless: write the screen to this PNG file at the end\n"
    "\n"
    "Files:\n"
    "  ~/.config/nimbolux/control.ini          the settings, in section [Screen Saver.Nimbolux]\n"
    "  PREFIX/share/nimbolux/NIMBOLUX.HLP      the settings dialog's help\n"
    "  ~/.local/state/nimbolux/history/        the fractals shown lately (nimbolux-ifs history)\n"
    "\n"
    "See nimbolux(1) and nimbolux-ifs(1).\n";

// The first word of the tail: up to the first blank or tab.
std::string_view FirstWord(const char* commandLine) {
    const std::string_view text = commandLine ? commandLine : "";
    return text.substr(0, text.find_first_of(" \t"));
}

}  // namespace

bool NimboluxPrintInformation(const char* commandLine, std::ostream& out) {
    const std::string_view word = FirstWord(commandLine);
    if (word == "--help" || word == "-h") {
        out << kUsage;
        return true;
    }
    if (word == "--version") {
        out << "nimbolux " NIMBOLUX_VERSION "\n";
        return true;
    }
    return false;
}
