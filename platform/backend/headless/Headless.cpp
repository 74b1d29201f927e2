#include "backend/headless/Headless.h"

namespace platform::headless {

HeadlessBackend* Get() {
    return dynamic_cast<HeadlessBackend*>(&CurrentBackend());
}

void KeyDown(UINT virtualKey, std::optional<std::string> text) {
    if (HeadlessBackend* backend = Get()) backend->InjectKey(virtualKey, true, std::move(text));
}

void KeyUp(UINT virtualKey) {
    if (HeadlessBackend* backend = Get()) backend->InjectKey(virtualKey, false, std::nullopt);
}

void ButtonDown(int button) {
    if (HeadlessBackend* backend = Get()) backend->InjectButton(button, true);
}

void ButtonUp(int button) {
    if (HeadlessBackend* backend = Get()) backend->InjectButton(button, false);
}

void MoveTo(int x, int y) {
    if (HeadlessBackend* backend = Get()) backend->InjectMotion(x, y);
}

void Wheel(int delta, bool horizontal) {
    if (HeadlessBackend* backend = Get()) backend->InjectWheel(delta, horizontal);
}

void RequestClose(NativeWindow window) {
    if (HeadlessBackend* backend = Get()) backend->InjectCloseRequest(window);
}

void SetWindowManager(const HeadlessWindowManager& manager) {
    if (HeadlessBackend* backend = Get()) backend->SetWindowManager(manager);
}

std::array<std::uint32_t, 256> SystemPalette() {
    HeadlessBackend* backend = Get();
    return backend ? backend->SystemPalette() : std::array<std::uint32_t, 256>{};
}

void LoseDisplay() {
    if (HeadlessBackend* backend = Get()) backend->InjectDisplayLoss();
}

void SetSeen(NativeWindow window, bool seen) {
    if (HeadlessBackend* backend = Get()) backend->InjectVisibility(window, seen);
}

void DestroyHolder(NativeWindow window) {
    if (HeadlessBackend* backend = Get()) backend->InjectHolderDestroyed(window);
}

std::shared_ptr<const Surface> Screen() {
    HeadlessBackend* backend = Get();
    return backend ? backend->MemoryScreen() : nullptr;
}

bool CursorVisible() {
    HeadlessBackend* backend = Get();
    return backend && backend->CursorVisible();
}

POINT Cursor() {
    HeadlessBackend* backend = Get();
    return backend ? backend->CursorPos() : POINT{0, 0};
}

int Beeps() {
    HeadlessBackend* backend = Get();
    return backend ? backend->Beeps() : 0;
}

std::vector<HeadlessWindow> Windows() {
    HeadlessBackend* backend = Get();
    return backend ? backend->Windows() : std::vector<HeadlessWindow>{};
}

void Reconfigure(const ScreenInfo& screen) {
    if (HeadlessBackend* backend = Get()) backend->Reconfigure(screen);
}

}  // namespace platform::headless
