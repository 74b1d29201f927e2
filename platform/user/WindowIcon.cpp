#include "user/WindowIcon.h"

#include <utility>
#include <vector>

#include "resources/Icon.h"
#include "user/BackendAccess.h"
#include "user/UserState.h"

namespace platform::user {
namespace {

HICON ClassIcon(const WindowClass& cls) {
    return cls.icon ? cls.icon : cls.smallIcon;
}

// Outside the lock: the backend may wait for the GUI thread's turn.
void Tell(const std::vector<std::pair<NativeWindow, HICON>>& windows) {
    static const std::vector<IconPicture> none;
    for (const auto& [native, icon] : windows) {
        const std::vector<IconPicture>* pictures = resources::IconPictures(icon);
        BackendTurn backend;
        backend->SetTopLevelIcon(native, pictures ? *pictures : none);
    }
}

}  // namespace

void ShowClassIcon(HWND hwnd) {
    std::vector<std::pair<NativeWindow, HICON>> windows;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window || !window->native || !window->cls || !ClassIcon(*window->cls)) return;
        windows.emplace_back(window->native, ClassIcon(*window->cls));
    }
    Tell(windows);
}

void ShowClassIconOnWindowsOfClass(HWND hwnd) {
    std::vector<std::pair<NativeWindow, HICON>> windows;
    {
        LockedWindow window(hwnd, LockedWindow::kSilent);
        if (!window || !window->cls) return;
        for (Window* topLevel : State().topLevels)
            if (topLevel->cls == window->cls && topLevel->native)
                windows.emplace_back(topLevel->native, ClassIcon(*window->cls));
    }
    Tell(windows);
}

}  // namespace platform::user
