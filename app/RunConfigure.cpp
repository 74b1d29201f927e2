// The settings mode of the application: the settings dialog, owned by `parent` when there is one.
#include "config/NimboluxConfigure.h"
#include "framework/qbScreenSaverApp.h"

void qbScreenSaverApp::RunConfigure(HWND parent) {
    // 1 after OK, 0 after Cancel: the dialog has already written what the user confirmed.
    qbDialog* dialog = new NimboluxConfigure(parent);
    dialog->Run();
    delete dialog;
}
