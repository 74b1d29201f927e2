#include "user/controls/Clipboard.h"

#include <mutex>

#include "user/BackendAccess.h"

namespace platform::user::controls {

namespace {

struct ClipboardState {
    std::mutex lock;
    ClipboardProvider provider;
};

ClipboardState& TheClipboard() {
    static ClipboardState state;
    return state;
}

}  // namespace

void SetClipboardProvider(ClipboardProvider provider) {
    ClipboardState& state = TheClipboard();
    std::lock_guard<std::mutex> hold(state.lock);
    state.provider = std::move(provider);
}

bool PutClipboardText(const std::string& text) {
    ClipboardState& state = TheClipboard();
    std::function<bool(const std::string&)> put;
    {
        std::lock_guard<std::mutex> hold(state.lock);
        put = state.provider.put;
    }
    if (put) return put(text);
    BackendTurn backend;
    return backend->PutClipboardText(text);
}

std::optional<std::string> GetClipboardText(std::size_t limit) {
    ClipboardState& state = TheClipboard();
    std::function<std::optional<std::string>(std::size_t)> get;
    {
        std::lock_guard<std::mutex> hold(state.lock);
        get = state.provider.get;
    }
    std::optional<std::string> text;
    if (get) {
        text = get(limit);
    } else {
        BackendTurn backend;
        text = backend->ClipboardText(limit);
    }
    if (text && text->size() > limit) text->resize(limit);
    return text;
}

}  // namespace platform::user::controls
