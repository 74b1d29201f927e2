// The CLIPBOARD selection between the backend and another X client (the test's own connection):
// text copied here can be pasted there and the other way round, in Latin-1 on our side, with
// limits kept and a client that never answers costing a bounded wait.
#include "backend/x11/TestDisplay.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace platform::testing {
namespace {

// Another program that copied text: it owns CLIPBOARD on a connection of its own and answers
// requests for it in a thread of its own, in one piece or, for long text, incrementally (INCR).
class OtherProgram {
public:
    enum class Answers { Every, Nothing };

    OtherProgram(std::string text, bool utf8, Answers answers)
        : text(std::move(text)), answers(answers) {
        display = XOpenDisplay(nullptr);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(display, "CLIPBOARD", False);
        type = utf8 ? XInternAtom(display, "UTF8_STRING", False) : XA_STRING;
        incr = XInternAtom(display, "INCR", False);
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        owns = XGetSelectionOwner(display, clipboard) == window;
        XSync(display, False);
        server = std::thread([this] { Serve(); });
    }
    ~OtherProgram() {
        stop = true;
        server.join();
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    bool Owns() const { return owns; }

private:
    static constexpr std::size_t kPiece = 65536;

    void Serve() {
        while (!stop) {
            XEvent event;
            if (!XCheckTypedEvent(display, SelectionRequest, &event)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if (answers == Answers::Nothing) continue;
            Answer(event.xselectionrequest);
        }
    }

    void Answer(const XSelectionRequestEvent& request) {
        const bool incremental = text.size() > kPiece;
        if (incremental) {
            XSelectInput(display, request.requestor, PropertyChangeMask);
            const long size = static_cast<long>(text.size());
            XChangeProperty(display, request.requestor, request.property, incr, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
        } else {
            XChangeProperty(display, request.requestor, request.property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
        }
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = request.property;
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
        if (incremental) SendPieces(request.requestor, request.property);
    }

    // Each piece once the requestor has deleted the one before; an empty piece ends it.
    void SendPieces(Window requestor, Atom property) {
        for (std::size_t at = 0;; at += kPiece) {
            if (!AwaitDeletion(requestor, property)) break;
            const std::size_t length = at < text.size() ? std::min(kPiece, text.size() - at) : 0;
            XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data() + at),
                            static_cast<int>(length));
            XFlush(display);
            if (length == 0) break;
        }
        XSelectInput(display, requestor, NoEventMask);
        XFlush(display);
    }

    bool AwaitDeletion(Window requestor, Atom property) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!stop && std::chrono::steady_clock::now() < deadline) {
            XEvent event;
            if (XCheckTypedWindowEvent(display, requestor, PropertyNotify, &event)) {
                if (event.xproperty.atom == property && event.xproperty.state == PropertyDelete)
                    return true;
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::string text;
    Answers answers;
    Display* display = nullptr;
    Window window = None;
    Atom clipboard = None;
    Atom type = None;
    Atom incr = None;
    bool owns = false;
    std::atomic<bool> stop{false};
    std::thread server;
};

class X11Clipboard : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped()) return;
        window = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(probe, window, PropertyChangeMask);
        clipboard = XInternAtom(probe, "CLIPBOARD", False);
        utf8 = XInternAtom(probe, "UTF8_STRING", False);
        XSync(probe, False);
    }
    void TearDown() override {
        if (window != None) XDestroyWindow(probe, window);
        X11Test::TearDown();
    }

    // Pastes as another program does, while the backend reads its events.
    std::optional<std::string> PasteElsewhere(Atom target) {
        const Atom property = XInternAtom(probe, "TEST_PASTE", False);
        XConvertSelection(probe, clipboard, target, property, window, CurrentTime);
        XFlush(probe);
        XEvent event;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!XCheckTypedWindowEvent(probe, window, SelectionNotify, &event)) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            ReadFor(5);
        }
        if (event.xselection.property == None) return std::nullopt;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(probe, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &items, &after, &data);
        std::string text(reinterpret_cast<char*>(data), items * (format / 8));
        XFree(data);
        return text;
    }

    Window window = None;
    Atom clipboard = None;
    Atom utf8 = None;
};

TEST_F(X11Clipboard, CopiedTextReachesOtherProgramsAsUtf8AndLatin1) {
    ASSERT_TRUE(backend->PutClipboardText("Caf\xe9 au lait"));
    EXPECT_EQ(PasteElsewhere(utf8), "Caf\xc3\xa9 au lait");
    EXPECT_EQ(PasteElsewhere(XA_STRING), "Caf\xe9 au lait");
    const std::optional<std::string> targets = PasteElsewhere(XInternAtom(probe, "TARGETS", False));
    ASSERT_TRUE(targets);
    EXPECT_EQ(targets->size() % sizeof(Atom), 0u);
    EXPECT_FALSE(PasteElsewhere(XInternAtom(probe, "image/png", False)));
}

TEST_F(X11Clipboard, OurOwnTextComesBackWithinTheLimit) {
    ASSERT_TRUE(backend->PutClipboardText("copied here"));
    EXPECT_EQ(backend->ClipboardText(100), "copied here");
    EXPECT_EQ(backend->ClipboardText(6), "copied");
}

TEST_F(X11Clipboard, TextCopiedElsewhereIsPastedHereInLatin1) {
    const struct {
        const char* name;
        std::string offered;
        bool utf8;
        std::size_t limit;
        std::string pasted;
    } cases[] = {
        {"utf8", "Caf\xc3\xa9 \xe2\x82\xac", true, 100, "Caf\xe9 ?"},
        {"latin1 only", "Caf\xe9", false, 100, "Caf\xe9"},
        {"limited", "abcdefghij", true, 4, "abcd"},
        {"binary ends at NUL", std::string("ab\0cd", 5), true, 100, "ab"},
        {"incremental", std::string(300000, 'x') + "end", true, 400000,
         std::string(300000, 'x') + "end"},
        {"incremental, limited", std::string(300000, 'y'), true, 1000, std::string(1000, 'y')},
    };
    for (const auto& test : cases) {
        OtherProgram other(test.offered, test.utf8, OtherProgram::Answers::Every);
        ASSERT_TRUE(other.Owns()) << test.name;
        const std::optional<std::string> pasted = backend->ClipboardText(test.limit);
        ASSERT_TRUE(pasted) << test.name;
        EXPECT_EQ(pasted->size(), test.pasted.size()) << test.name;
        EXPECT_TRUE(*pasted == test.pasted) << test.name;
    }
}

TEST_F(X11Clipboard, AnOwnerThatNeverAnswersCostsABoundedWait) {
    OtherProgram other("never", true, OtherProgram::Answers::Nothing);
    ASSERT_TRUE(other.Owns());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(backend->ClipboardText(100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(X11Clipboard, AnotherProgramsCopyEndsOurOwnership) {
    ASSERT_TRUE(backend->PutClipboardText("ours"));
    {
        OtherProgram other("theirs", true, OtherProgram::Answers::Every);
        ReadFor(50);  // the backend hears that it lost the selection
        EXPECT_EQ(backend->ClipboardText(100), "theirs");
    }
    // The other program has gone: nobody owns the clipboard.
    EXPECT_FALSE(backend->ClipboardText(100));
}

}  // namespace
}  // namespace platform::testing
