#include "framework/qbScreenSaverApp.h"

#include <cctype>

namespace {

char LowerCase(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

qbScreenSaverApp::qbScreenSaverApp(const char* commandLine, int showCommand) {
    exitCode = 0;
    // Only one character decides: "/s", "-S", "s" or "screen" start the saver, anything else the
    // settings. The second character is read only after a switch sign, so the string's
    // terminator stops us in time.
    const char* text = commandLine ? commandLine : "";
    char c = LowerCase(text[0]);
    if (c == '/' || c == '-') c = LowerCase(text[1]);
    if (c == 's') {
        exitCode = RunSaver(showCommand);
        return;
    }
    RunConfigure(c == 'c' ? GetForegroundWindow() : nullptr);
    exitCode = 0;
}
