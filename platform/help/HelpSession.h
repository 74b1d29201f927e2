// What the viewer shows of a help file: the current topic, where it is scrolled to, and the
// topics before it for Back. No window; the viewer draws what this says.
#ifndef NIMBOLUX_PLATFORM_HELP_HELPSESSION_H
#define NIMBOLUX_PLATFORM_HELP_HELPSESSION_H

#include <cstdint>
#include <string>
#include <vector>

#include "help/HelpFile.h"

namespace platform::help {

class HelpSession {
public:
    // A new file: no topic shown yet and nothing to go back to.
    void Open(HelpFile file, std::string path);
    bool IsOpen() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    const HelpFile& File() const { return file; }

    // -1 before anything was shown.
    int Current() const { return current; }
    const HelpTopic* CurrentTopic() const;

    void ShowContents();
    bool ShowContext(std::uint32_t context);  // false: no topic has it, nothing changes
    bool Show(int topic);                     // false: no such topic
    bool Back();                              // false: nothing to go back to
    bool CanGoBack() const { return !history.empty(); }
    // The viewer closed: the file stays read, but the next viewer starts with no topic and no
    // history.
    void Forget();

    // The scroll position of the current topic (kept for Back).
    int scroll = 0;

private:
    struct Visit {
        int topic;
        int scroll;
    };

    HelpFile file;
    std::string path;
    int current = -1;
    std::vector<Visit> history;
};

}  // namespace platform::help

#endif
