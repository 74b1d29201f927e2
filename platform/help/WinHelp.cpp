// WinHelpA: the platform's help viewer for help files of our own plain-text format
// (docs/help-format.md). A file or topic that cannot be shown is told in a message box that
// names it; the call then fails.
#include <windows.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "help/HelpFile.h"
#include "help/HelpViewer.h"
#include "kernel/DataDirectory.h"
#include "kernel/LastError.h"

using namespace platform::help;

namespace {

struct FileStamp {
    std::string path;
    long long size = -1;
    long long modified = -1;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    stamp.path = path;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        stamp.size = static_cast<long long>(status.st_size);
        stamp.modified =
            static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    }
    return stamp;
}

// The file the viewer shows now, as it was when read.
FileStamp& OpenStamp() {
    static FileStamp stamp;
    return stamp;
}

BOOL Refuse(HWND window, const std::string& text, DWORD error) {
    MessageBoxA(window, text.c_str(), "Help", MB_OK | MB_ICONERROR);
    SetLastError(error);
    return FALSE;
}

// A name with a directory stands as given; a bare name is looked for beside the program, then
// in its installed data directory. Win32 help names may end in ">window"; the window is ours.
bool Locate(const std::string& name, std::string& path, std::string& problem) {
    if (name.find('/') != std::string::npos) {
        path = name;
        return true;
    }
    std::vector<std::string> searched;
    path = platform::FindProgramData(name, &searched);
    if (!path.empty()) return true;
    problem = "The help file \"" + name + "\" was not found";
    for (std::size_t i = 0; i < searched.size(); ++i)
        problem += (i == 0 ? " in " : " or in ") + searched[i];
    problem += ".";
    return false;
}

// Reads the file unless it is the one already open and unchanged.
bool Load(HWND window, const std::string& path) {
    HelpSession& session = ViewerSession();
    const FileStamp stamp = StampOf(path);
    if (stamp.size < 0) {
        Refuse(window, "The help file \"" + path + "\" was not found.", ERROR_FILE_NOT_FOUND);
        return false;
    }
    if (session.IsOpen() && stamp == OpenStamp()) return true;
    HelpReadResult read = ReadHelpFile(path);
    if (!read.file) {
        Refuse(window, "The help file cannot be shown:\n" + read.error, ERROR_INVALID_DATA);
        return false;
    }
    session.Open(std::move(*read.file), path);
    OpenStamp() = stamp;
    return true;
}

}  // namespace

static BOOL WinHelpAUnguarded(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    if (command == HELP_QUIT) {
        CloseHelpViewer();
        return TRUE;
    }
    if (command != HELP_CONTENTS && command != HELP_CONTEXT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string name = helpFile ? helpFile : "";
    if (std::size_t suffix = name.find('>'); suffix != std::string::npos) name.resize(suffix);
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path, problem;
    if (!Locate(name, path, problem)) return Refuse(window, problem, ERROR_FILE_NOT_FOUND);
    if (!Load(window, path)) return FALSE;
    HelpSession& session = ViewerSession();
    if (command == HELP_CONTENTS) {
        session.ShowContents();
    } else if (data > 0xFFFFFFFFu || !session.ShowContext(static_cast<std::uint32_t>(data))) {
        return Refuse(window,
                      "The help file \"" + path + "\" has no topic for the context number " +
                          std::to_string(data) + ".",
                      ERROR_NOT_FOUND);
    }
    if (!ShowHelpViewer(window))
        return Refuse(window, "The help viewer's window cannot be made.", ERROR_NOT_ENOUGH_MEMORY);
    return TRUE;
}

BOOL WINAPI WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    return platform::Guarded(BOOL{FALSE},
                             [&] { return WinHelpAUnguarded(window, helpFile, command, data); });
}
