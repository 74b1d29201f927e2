/*
 * Keeps track of the topic shown and of a stack of earlier visits. ShowContents and ShowContext go
 * through Show, which pushes the topic being left with its scroll position and starts the new one
 * at the top; Back pops the last visit and restores both. Open comes first, since the topic
 * indices refer to its file.
 */
#include "help/HelpSession.h"

namespace platform::help {

namespace {

// Back goes at most this far; older visits are forgotten.
constexpr std::size_t kMaxHistory = 256;

}  // namespace

void HelpSession::Open(HelpFile opened, std::string openedPath) {
    file = std::move(opened);
    path = std::move(openedPath);
    current = -1;
    scroll = 0;
    history.clear();
}

void HelpSession::Forget() {
    current = -1;
    scroll = 0;
    history.clear();
}

const HelpTopic* HelpSession::CurrentTopic() const {
    if (current < 0 || static_cast<std::size_t>(current) >= file.topics.size()) return nullptr;
    return &file.topics[static_cast<std::size_t>(current)];
}

void HelpSession::ShowContents() {
    Show(0);
}

bool HelpSession::ShowContext(std::uint32_t context) {
    // FindContext gives -1 for an unknown context, which Show refuses without changing anything.
    return Show(file.FindContext(context));
}

bool HelpSession::Show(int topic) {
    if (topic < 0 || static_cast<std::size_t>(topic) >= file.topics.size()) return false;
    // Showing the current topic again counts as success but adds no visit and keeps the scroll
    // position.
    if (topic == current) return true;
    if (current >= 0) {
        // Makes room by dropping the oldest visit, so the stack stays at 256.
        if (history.size() == kMaxHistory) history.erase(history.begin());
        history.push_back(Visit{current, scroll});
    }
    current = topic;
    scroll = 0;
    return true;
}

bool HelpSession::Back() {
    if (history.empty()) return false;
    current = history.back().topic;
    scroll = history.back().scroll;
    history.pop_back();
    return true;
}

}  // namespace platform::help
