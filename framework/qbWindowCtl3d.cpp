// Ctl3d32.dll, the optional three-dimensional controls library: loaded while any framework
// window object exists. A missing library or export simply goes unused.
#include "framework/qbWindow.h"

#include "framework/Ctl3dExport.h"

int qbWindow::ctl3dUsers = 0;
HMODULE qbWindow::ctl3dLibrary = nullptr;

namespace {

using Ctl3dModuleFunction = BOOL(WINAPI*)(HINSTANCE);
using Ctl3dPlainFunction = BOOL(WINAPI*)();

}  // namespace

void qbWindow::AcquireCtl3d() {
    if (++ctl3dUsers != 1) return;
    ctl3dLibrary = LoadLibraryA("Ctl3d32.dll");
    if (auto registerApp = Ctl3dExport<Ctl3dModuleFunction>(ctl3dLibrary, "Ctl3dRegister")) {
        registerApp(GetModuleHandleA(nullptr));
    }
}

void qbWindow::ReleaseCtl3d() {
    if (--ctl3dUsers != 0 || !ctl3dLibrary) return;
    if (auto unregisterApp = Ctl3dExport<Ctl3dModuleFunction>(ctl3dLibrary, "Ctl3dUnregister")) {
        unregisterApp(GetModuleHandleA(nullptr));
    }
    FreeLibrary(ctl3dLibrary);
    ctl3dLibrary = nullptr;
}

void qbWindow::Ctl3dColorChange() {
    if (auto colorChange = Ctl3dExport<Ctl3dPlainFunction>(ctl3dLibrary, "Ctl3dColorChange")) {
        colorChange();
    }
}
