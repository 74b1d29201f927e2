#include "user/controls/Clipboard.h"

#include <mutex>

namespace platform::user::controls {

namespace {

struct ClipboardState {
    std::mutex lock;
    ClipboardProvider provider;
    std::optional<std::string> stored;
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
        if (!state.provider.put) {
            state.stored = text;
            return true;
        }
        put = state.provider.put;
    }
    return put(text);
}

std::optional<std::string> GetClipboardText(std::size_t limit) {
    ClipboardState& state = TheClipboard();
    std::function<std::optional<std::string>(std::size_t)> get;
    {
        std::lock_guard<std::mutex> hold(state.lock);
        if (!state.provider.get) {
            if (!state.stored) return std::nullopt;
            return state.stored->substr(0, limit);
        }
        get = state.provider.get;
    }
    std::optional<std::string> text = get(limit);
    if (text && text->size() > limit) text->resize(limit);
    return text;
}

}  // namespace platform::user::controls
