#include "backend/x11/X11Clipboard.h"

#include "backend/x11/X11Events.h"
#include "backend/x11/X11Text.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <algorithm>
#include <cstring>

namespace platform::x11 {

namespace {

// How long a paste waits for the owner: long enough for a busy client, short enough that a
// client that never answers does not look like a hung program.
constexpr DWORD kAnswerTimeoutMs = 2000;

// Text ends at a NUL, as clipboard text does; whether this piece held one.
bool AppendUpTo(std::string& out, const unsigned char* data, std::size_t length,
                std::size_t limit) {
    const auto* end = static_cast<const unsigned char*>(std::memchr(data, 0, length));
    if (end != nullptr) length = static_cast<std::size_t>(end - data);
    out.append(reinterpret_cast<const char*>(data), std::min(length, limit - out.size()));
    return end != nullptr;
}

}  // namespace

X11Clipboard::X11Clipboard(const X11Connection& connection)
    : connection(connection), display(connection.Dpy()) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    window = XCreateWindow(display, connection.Root(), -10, -10, 1, 1, 0, 0, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
    char names[][24] = {"CLIPBOARD", "TARGETS", "UTF8_STRING",        "STRING",
                        "TEXT",      "INCR",    "NIMBOLUX_CLIPBOARD", "ATOM_PAIR"};
    char* pointers[8];
    for (int i = 0; i < 8; ++i) pointers[i] = names[i];
    Atom values[8];
    XInternAtoms(display, pointers, 8, False, values);
    atoms = {values[0], values[1], values[2], values[3],
             values[4], values[5], values[6], values[7]};
}

X11Clipboard::~X11Clipboard() {
    if (connection.Lost()) return;
    XDestroyWindow(display, window);
}

bool X11Clipboard::Owns() const {
    return owned && XGetSelectionOwner(display, atoms.clipboard) == window;
}

bool X11Clipboard::Put(const std::string& latin1) {
    text = latin1;
    XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
    owned = XGetSelectionOwner(display, atoms.clipboard) == window;
    return owned;
}

std::optional<std::string> X11Clipboard::Get(std::size_t limit) {
    // Our own selection is answered here: asking the server would wait for ourselves.
    if (Owns()) return text.substr(0, std::min(limit, text.find('\0')));
    if (XGetSelectionOwner(display, atoms.clipboard) == None) return std::nullopt;
    Atom type = None;
    std::optional<std::string> text = Fetch(atoms.utf8, limit * 4 + 4, type);
    if (!text) text = Fetch(atoms.string, limit, type);
    if (!text) return std::nullopt;
    // Some owners answer with Latin-1 (STRING) whatever was asked for.
    if (type != atoms.string) *text = Latin1FromUtf8(*text);
    if (text->size() > limit) text->resize(limit);
    return text;
}

bool X11Clipboard::HandleEvent(const XEvent& event) {
    if (event.type == SelectionRequest && event.xselectionrequest.owner == window) {
        Answer(event.xselectionrequest);
        return true;
    }
    if (event.type == SelectionClear && event.xselectionclear.window == window) {
        if (event.xselectionclear.selection == atoms.clipboard) owned = false;
        return true;
    }
    return event.xany.window == window;
}

void X11Clipboard::Answer(const XSelectionRequestEvent& request) {
    // Obsolete clients name no property: the target is used as the property then.
    const Atom property = request.property != None ? request.property : request.target;
    const bool given = request.selection == atoms.clipboard && Owns() &&
                       Provide(request.requestor, request.target, property);
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = given ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

bool X11Clipboard::Provide(Window requestor, Atom target, Atom property) {
    if (target == atoms.targets) {
        const Atom offered[] = {atoms.targets, atoms.utf8, atoms.string, atoms.text};
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 4);
        return true;
    }
    std::string data;
    Atom type;
    if (target == atoms.utf8) {
        data = Utf8FromLatin1(text);
        type = atoms.utf8;
    } else if (target == atoms.string || target == atoms.text) {
        data = text;
        type = atoms.string;
    } else {
        return false;
    }
    // Text too long for one request is refused rather than sent in pieces.
    const long maxBytes = std::max(XExtendedMaxRequestSize(display), XMaxRequestSize(display)) * 4;
    if (static_cast<long>(data.size()) > maxBytes - 1024) return false;
    XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    return true;
}

// Takes the next event of `type` for our window, waiting on the connection until the deadline;
// other events stay queued for the next read of input.
bool X11Clipboard::WaitFor(int type, XEvent& event, const Deadline& deadline) {
    for (;;) {
        if (connection.Lost()) return false;
        if (XCheckTypedWindowEvent(display, window, type, &event)) return true;
        const DWORD remaining = deadline.LeftMs();
        if (remaining == 0) return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, PollTimeout(std::min<DWORD>(remaining, 100)));
        // Reads what arrived into Xlib's queue without taking it out.
        XEventsQueued(display, QueuedAfterReading);
    }
}

std::optional<std::string> X11Clipboard::Fetch(Atom target, std::size_t limit, Atom& type) {
    // Notices left from an earlier transfer that timed out would be taken for this one's.
    XEvent stale;
    while (XCheckTypedWindowEvent(display, window, SelectionNotify, &stale) ||
           XCheckTypedWindowEvent(display, window, PropertyNotify, &stale)) {
    }
    XDeleteProperty(display, window, atoms.property);
    XConvertSelection(display, atoms.clipboard, target, atoms.property, window, CurrentTime);
    XFlush(display);
    const Deadline deadline(kAnswerTimeoutMs);
    XEvent event;
    if (!WaitFor(SelectionNotify, event, deadline)) return std::nullopt;
    if (event.xselection.property == None) return std::nullopt;

    type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most `limit` bytes (the length is in 32-bit units) and deletes the property.
    const long length = static_cast<long>(std::min<std::size_t>(limit / 4 + 1, 1L << 24));
    if (XGetWindowProperty(display, window, atoms.property, 0, length, True, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success)
        return std::nullopt;
    if (type == atoms.incr) {
        if (data != nullptr) XFree(data);
        return ReadIncremental(limit, deadline, type);
    }
    std::string out;
    if (data != nullptr && format == 8) AppendUpTo(out, data, items, limit);
    if (data != nullptr) XFree(data);
    // The rest of a property longer than we read is left to go with the deletion.
    if (after > 0) XDeleteProperty(display, window, atoms.property);
    if (format != 8 && type != None) return std::nullopt;
    return out;
}

// The owner sends the text in pieces, each after we delete the one before; an empty piece ends
// it. Once `limit` is reached the rest is not waited for; each piece has the time-out anew.
std::optional<std::string> X11Clipboard::ReadIncremental(std::size_t limit, Deadline deadline,
                                                         Atom& textType) {
    std::string out;
    XFlush(display);
    for (;;) {
        XEvent event;
        if (!WaitFor(PropertyNotify, event, deadline))
            return out.empty() ? std::nullopt : std::optional(out);
        if (event.xproperty.atom != atoms.property || event.xproperty.state != PropertyNewValue)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, atoms.property, 0, 1L << 24, True, AnyPropertyType,
                               &type, &format, &items, &after, &data) != Success)
            return std::nullopt;
        // The notice of the INCR property itself, or of a piece already read.
        if (type == None || type == atoms.incr) {
            if (data != nullptr) XFree(data);
            continue;
        }
        textType = type;
        bool last = items == 0;
        if (data != nullptr && format == 8) last = AppendUpTo(out, data, items, limit) || last;
        if (data != nullptr) XFree(data);
        XFlush(display);
        if (last || out.size() >= limit) return out;
        deadline = Deadline(kAnswerTimeoutMs);
    }
}

}  // namespace platform::x11
