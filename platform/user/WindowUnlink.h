// The end of a window's record: what goes once its destruction is complete or its thread ended.
#ifndef NIMBOLUX_PLATFORM_USER_WINDOWUNLINK_H
#define NIMBOLUX_PLATFORM_USER_WINDOWUNLINK_H

#include <windows.h>

#include <memory>
#include <vector>

#include "backend/Backend.h"
#include "user/ThreadQueue.h"
#include "user/Window.h"

namespace platform::user {

// Forgets a window whose destruction is complete (or whose thread ended): its handle dies, sends
// still waiting for it return 0, and its backend window is handed back for the caller to destroy
// once the lock is released. With the USER lock held.
struct NativeToDestroy {
    NativeWindow native;  // 0 when only the parked DC goes
    std::shared_ptr<Surface> surface;
    HDC parkedDC = nullptr;  // the window's cached DC, released along with it
};
void UnlinkWindow(Window* window, std::vector<NativeToDestroy>& nativesToDestroy);
// Without the lock. On the GUI thread what was drawn last is presented first, so the screen
// keeps the window's final picture.
void DestroyNativeWindows(const std::vector<NativeToDestroy>& natives);
// Ends a send: its result is stored and its sender woken. With the USER lock held.
void CompleteSend(SentMessage& sent, LRESULT result);

}  // namespace platform::user

#endif
