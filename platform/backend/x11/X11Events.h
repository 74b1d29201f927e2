// Turns X events on our windows into the backend's input events: keys with virtual-key codes,
// auto-repeat, typed text, buttons, wheel, motion, exposure, focus and the close box. Times are
// taken on the GetTickCount clock when the event is read.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11EVENTS_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11EVENTS_H

#include "backend/Backend.h"
#include "backend/x11/X11Connection.h"

#include <X11/Xlib.h>

#include <bitset>
#include <vector>

namespace platform::x11 {

class X11EventTranslator {
public:
    explicit X11EventTranslator(const X11Connection& connection);

    // Appends what the event means, if anything, to the events of this read, out[batchStart...].
    // Reads ahead in the queue for auto-repeat.
    void Translate(XEvent& event, std::vector<InputEvent>& out, std::size_t batchStart);

private:
    void TranslateKey(XKeyEvent& key, bool press, std::vector<InputEvent>& out);
    void TranslateButton(const XButtonEvent& button, bool press, std::vector<InputEvent>& out);
    void TranslateMotion(const XMotionEvent& motion, std::vector<InputEvent>& out,
                         std::size_t batchStart);
    void TranslateExpose(const XExposeEvent& expose, std::vector<InputEvent>& out,
                         std::size_t batchStart);
    void TranslateFocus(const XFocusChangeEvent& focus, std::vector<InputEvent>& out);
    void ReleaseKeysLetGoElsewhere(Window window, std::vector<InputEvent>& out);
    void TranslateClientMessage(const XClientMessageEvent& message, std::vector<InputEvent>& out);
    bool IsAutoRepeatRelease(const XKeyEvent& release);
    UINT Modifiers(unsigned state) const;

    const X11Connection& connection;
    unsigned altMask;
    std::bitset<256> keysDown;  // by key code: a press of a key already down is a repeat
};

}  // namespace platform::x11

#endif
