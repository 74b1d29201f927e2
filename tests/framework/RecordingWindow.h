// A framework window that records which of its operations the router called, and with what.
#ifndef NIMBOLUX_TESTS_FRAMEWORK_RECORDINGWINDOW_H
#define NIMBOLUX_TESTS_FRAMEWORK_RECORDINGWINDOW_H

#include "framework/qbWindow.h"

#include <vector>

struct MouseCall {
    int button;
    int x;
    int y;
    bool operator==(const MouseCall&) const = default;
};

class RecordingWindow : public qbWindow {
public:
    explicit RecordingWindow(int uniqueClass = 1, int width = 200, int height = 100)
        : qbWindow(nullptr, "", WS_POPUP, 0, 0, width, height, uniqueClass) {}

    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        routed.push_back(msg);
        lastHandled = qbWindow::HandleMessage(msg, wParam, lParam, result);
        return lastHandled;
    }
    void OnDestroyed() override {
        ++destroyedCalls;
        hwndWhenDestroyed = hwnd;
        if (onDestroyed) onDestroyed(this);
    }
    void OnPaint(HDC dc, RECT* rect) override {
        ++paints;
        paintDc = dc;
        paintRect = *rect;
    }
    void OnButtonDown(int button, int x, int y) override { downs.push_back({button, x, y}); }
    void OnButtonUp(int button, int x, int y) override { ups.push_back({button, x, y}); }
    void OnDoubleClick(int button, int x, int y) override { doubles.push_back({button, x, y}); }
    void OnMouseMove(int x, int y) override { moves.push_back({-1, x, y}); }
    void OnSize(int width, int height) override { sizes.push_back({0, width, height}); }

    std::vector<UINT> routed;
    BOOL lastHandled = -1;
    int destroyedCalls = 0;
    HWND hwndWhenDestroyed = reinterpret_cast<HWND>(1);
    void (*onDestroyed)(RecordingWindow*) = nullptr;
    int paints = 0;
    HDC paintDc = nullptr;
    RECT paintRect = {-1, -1, -1, -1};
    std::vector<MouseCall> downs, ups, doubles, moves, sizes;
    HWND destroyedHandle = nullptr;  // kept by tests that need the dying window's handle
};

#endif
