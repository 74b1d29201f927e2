// The settings mode of the application. FIXME: the settings dialog comes later; until then
// this mode opens nothing and the program exits with 0.
#include "framework/qbScreenSaverApp.h"

void qbScreenSaverApp::RunConfigure(HWND) {}
