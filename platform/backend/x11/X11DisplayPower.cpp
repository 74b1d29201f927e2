#include "backend/x11/X11DisplayPower.h"

#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <X11/extensions/dpms.h>

namespace platform::x11 {

namespace {

class ServerPower final : public X11DisplayPower {
public:
    explicit ServerPower(Display* display) : display(display) {}

    bool Available() override {
        int eventBase = 0;
        int errorBase = 0;
        return DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display);
    }

    bool MonitorOn() override {
        CARD16 level = DPMSModeOn;
        BOOL enabled = False;
        if (!DPMSInfo(display, &level, &enabled)) return true;
        // With DPMS disabled the server never powers the monitor down.
        return !enabled || level == DPMSModeOn;
    }

private:
    Display* display;
};

}  // namespace

std::unique_ptr<X11DisplayPower> ServerDisplayPower(Display* display) {
    return std::make_unique<ServerPower>(display);
}

X11PowerWatch::X11PowerWatch(std::unique_ptr<X11DisplayPower> source) : power(std::move(source)) {
    available = power && power->Available();
}

int X11PowerWatch::UntilNextPollMs(std::uint32_t now) const {
    if (!available) return -1;
    if (!polled) return 0;
    const std::uint32_t since = now - lastPoll;
    return since >= kPollMs ? 0 : static_cast<int>(kPollMs - since);
}

bool X11PowerWatch::PollIfDue(std::uint32_t now) {
    if (UntilNextPollMs(now) != 0) return false;
    polled = true;
    lastPoll = now;
    const bool on = power->MonitorOn();
    if (on == monitorOn) return false;
    monitorOn = on;
    return true;
}

}  // namespace platform::x11
