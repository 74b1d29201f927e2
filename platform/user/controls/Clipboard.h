// The text clipboard the edits cut, copy and paste through: the backend's (on X the CLIPBOARD
// selection, shared with other programs), unless a provider is installed in its place (tests).
// Every call is safe from any thread.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_CLIPBOARD_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_CLIPBOARD_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform::user::controls {

struct ClipboardProvider {
    std::function<bool(const std::string& text)> put;
    // At most `limit` bytes of the clipboard's text; nothing when it holds no text.
    std::function<std::optional<std::string>(std::size_t limit)> get;
};

// Replaces the provider; an empty one brings back the backend's clipboard.
void SetClipboardProvider(ClipboardProvider provider);

bool PutClipboardText(const std::string& text);
std::optional<std::string> GetClipboardText(std::size_t limit);

}  // namespace platform::user::controls

#endif
