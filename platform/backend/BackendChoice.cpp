#include "backend/BackendChoice.h"

#include <cctype>

namespace platform {

namespace {

std::string notedTail;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

BackendChoice ChooseBackend(const BackendRequest& request) {
    BackendChoice choice;
    if (request.backend == "headless") {
        choice.kind = BackendKind::Headless;
        return choice;
    }
    if (request.backend == "x11") return choice;
    if (request.backend == "wayland") {
        choice.kind = BackendKind::Wayland;
        return choice;
    }
    if (!request.backend.empty())
        choice.warning = "unknown NIMBOLUX_BACKEND \"" + request.backend +
                         "\" (x11, wayland or headless); choosing by the display";
    if (request.saver && !request.waylandDisplay.empty() && !request.hostWindow)
        choice.kind = BackendKind::Wayland;
    return choice;
}

bool CommandLineStartsSaver(const char* tail) {
    if (tail == nullptr) return false;
    char c = Lower(tail[0]);
    if (c == '/' || c == '-') c = Lower(tail[1]);
    return c == 's';
}

void NoteCommandLine(const std::string& tail) {
    notedTail = tail;
}

const std::string& NotedCommandLine() {
    return notedTail;
}

}  // namespace platform
