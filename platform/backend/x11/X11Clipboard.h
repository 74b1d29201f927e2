// The CLIPBOARD selection, both ways. Copying makes our hidden window the owner and answers
// other clients' requests for it (TARGETS, UTF8_STRING, STRING, TEXT) until one of them takes
// the selection. Pasting asks the owner for UTF8_STRING (then STRING) and waits a short while
// for the answer, incremental (INCR) transfers included, reading no more than it needs.
// Text is Latin-1 on our side; characters outside it become '?'.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11CLIPBOARD_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11CLIPBOARD_H

#include "backend/x11/X11Connection.h"
#include "kernel/Deadline.h"

#include <X11/Xlib.h>

#include <cstddef>
#include <optional>
#include <string>

namespace platform::x11 {

class X11Clipboard {
public:
    explicit X11Clipboard(const X11Connection& connection);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    bool Put(const std::string& latin1);
    std::optional<std::string> Get(std::size_t limit);

    // Requests for the selection and its loss; whether the event was one of ours.
    bool HandleEvent(const XEvent& event);

private:
    struct Atoms {
        Atom clipboard, targets, utf8, string, text, incr, property, atomPair;
    };

    bool Owns() const;
    void Answer(const XSelectionRequestEvent& request);
    bool Provide(Window requestor, Atom target, Atom property);
    // Asks the owner for `target`; nothing when it refuses or does not answer in time.
    // `type` is what the owner's answer says it is.
    std::optional<std::string> Fetch(Atom target, std::size_t limit, Atom& type);
    bool WaitFor(int type, XEvent& event, const Deadline& deadline);
    std::optional<std::string> ReadIncremental(std::size_t limit, Deadline deadline, Atom& type);

    const X11Connection& connection;
    Display* display;
    Window window;
    Atoms atoms{};
    std::string text;  // what we offer while we own the selection
    bool owned = false;
};

}  // namespace platform::x11

#endif
