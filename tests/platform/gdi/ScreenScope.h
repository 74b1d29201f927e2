// Gives a test a headless screen of a chosen size and depth (8 bits: a palette display) and puts
// the previous one back afterwards.
#ifndef NIMBOLUX_TESTS_PLATFORM_GDI_SCREENSCOPE_H
#define NIMBOLUX_TESTS_PLATFORM_GDI_SCREENSCOPE_H

#include "backend/headless/Headless.h"

#include <gtest/gtest.h>

class ScreenScope {
public:
    ScreenScope(int width, int height, int bits) {
        if (!platform::headless::Get()) return;
        previous = platform::CurrentBackend().Screen();
        platform::ScreenInfo screen;
        screen.width = width;
        screen.height = height;
        screen.bitsPerPixel = bits;
        platform::headless::Reconfigure(screen);
        active = true;
    }
    ~ScreenScope() {
        if (active) platform::headless::Reconfigure(previous);
    }
    bool Active() const { return active; }

private:
    platform::ScreenInfo previous;
    bool active = false;
};

#define REQUIRE_HEADLESS_SCREEN(scope)                         \
    do {                                                       \
        if (!(scope).Active()) {                               \
            GTEST_SKIP() << "needs NIMBOLUX_BACKEND=headless"; \
        }                                                      \
    } while (false)

#endif
