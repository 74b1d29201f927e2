// The application object of a screen saver: reads the command-line switch and runs exactly one
// mode, the saver or the settings. The program defines both modes.
#ifndef NIMBOLUX_FRAMEWORK_QBSCREENSAVERAPP_H
#define NIMBOLUX_FRAMEWORK_QBSCREENSAVERAPP_H

#include <windows.h>

class qbScreenSaverApp {
public:
    // Performs the whole dispatch; the mode's result is left in exitCode.
    qbScreenSaverApp(const char* commandLine, int showCommand);

    // Defined by the program: the saver mode, whose result becomes the exit code.
    int RunSaver(int showCommand);
    // Defined by the program: the settings mode, owned by `parent` (may be null).
    void RunConfigure(HWND parent);

    int exitCode = 0;
};

#endif
