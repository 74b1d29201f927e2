// The process entry point of a program built on our Win32 subset: it hands WinMain the
// command-line tail and the show command a GUI program gets, and on the way out makes sure the
// cursor is visible again and the headless screen is written when asked for. A program whose
// display went away fails, whatever WinMain returned.
#include <windows.h>

#include <string>

#include "backend/BackendChoice.h"
#include "lifecycle/CloseSignals.h"
#include "lifecycle/CommandLineTail.h"
#include "lifecycle/DisplayLoss.h"
#include "lifecycle/ExitSnapshot.h"
#include "user/Cursor.h"

int main(int argc, char** argv) {
    std::string tail = platform::CommandLineTail(argc, argv);
    // The saver and the settings may want different backends.
    platform::NoteCommandLine(tail);
    platform::InstallCloseSignals();
    int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, tail.data(), SW_SHOWNORMAL);
    platform::RestoreCursor();
    platform::user::WriteExitSnapshot();
    if (platform::user::SnapshotFailed() && exitCode == 0) exitCode = 1;
    if (platform::user::DisplayWasLost()) exitCode = platform::user::kDisplayLostExitCode;
    return exitCode;
}
