#include "user/controls/ControlFixture.h"

#include <map>

#include "backend/headless/Headless.h"

namespace headless = platform::headless;

namespace controltest {

namespace {

UINT KeyOfName(const std::string& name) {
    static const std::map<std::string, UINT> keys{
        {"Left", VK_LEFT},  {"Right", VK_RIGHT}, {"Up", VK_UP},        {"Down", VK_DOWN},
        {"Home", VK_HOME},  {"End", VK_END},     {"Back", VK_BACK},    {"Del", VK_DELETE},
        {"Ins", VK_INSERT}, {"Space", VK_SPACE}, {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE},
        {"Tab", VK_TAB},    {"F4", VK_F4},       {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT}};
    auto found = keys.find(name);
    if (found != keys.end()) return found->second;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    ADD_FAILURE() << "no key named " << name;
    return 0;
}

void TypeChar(char c) {
    auto u = static_cast<unsigned char>(c);
    UINT vk = std::isalnum(u) ? static_cast<UINT>(std::toupper(u))
                              : (c == ' ' ? VK_SPACE : VK_OEM_PERIOD);
    headless::KeyDown(vk, std::string(1, c));
    headless::KeyUp(vk);
}

void Settle() {
    usertest::PumpPending();
    Sleep(1);
    usertest::PumpPending();
}

}  // namespace

void ControlFixture::SetUp() {
    headless::MoveTo(0, 0);
    parent = parentClass.Create(WS_POPUP | WS_VISIBLE, 100, 100, 320, 200);
    ASSERT_NE(parent, nullptr);
    usertest::PumpPending();
    usertest::TheRecorder().Clear();
}

void ControlFixture::TearDown() {
    Release();
    DestroyWindow(parent);
    usertest::PumpPending();
    usertest::TheRecorder().Clear();
}

HWND ControlFixture::Make(const char* className, const char* text, DWORD style, int x, int y,
                          int width, int height, int id) {
    HWND hwnd = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << className;
    usertest::PumpPending();
    return hwnd;
}

void ControlFixture::Keys(const std::string& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            TypeChar(script[i]);
            continue;
        }
        std::size_t close = script.find('}', i);
        std::string name = script.substr(i + 1, close - i - 1);
        i = close;
        std::vector<UINT> held;
        while (name.size() > 2 && name[1] == '-') {
            held.push_back(name[0] == 'S' ? VK_SHIFT : name[0] == 'C' ? VK_CONTROL : VK_MENU);
            name = name.substr(2);
        }
        for (UINT modifier : held) headless::KeyDown(modifier);
        UINT key = KeyOfName(name);
        headless::KeyDown(key);
        headless::KeyUp(key);
        for (auto it = held.rbegin(); it != held.rend(); ++it) headless::KeyUp(*it);
    }
    Settle();
}

void ControlFixture::MoveTo(HWND control, int x, int y) {
    POINT point{x, y};
    ClientToScreen(control, &point);
    headless::MoveTo(point.x, point.y);
    Settle();
}

void ControlFixture::Press(HWND control, int x, int y) {
    MoveTo(control, x, y);
    headless::ButtonDown(1);
    Settle();
}

void ControlFixture::Release() {
    headless::ButtonUp(1);
    Settle();
}

void ControlFixture::Click(HWND control, int x, int y) {
    Press(control, x, y);
    Release();
}

void ControlFixture::DoubleClick(HWND control, int x, int y) {
    Click(control, x, y);
    Click(control, x, y);
}

std::vector<int> ControlFixture::Notifications(HWND control) {
    std::vector<int> codes;
    for (const usertest::Recorded& r : usertest::TheRecorder().Of(WM_COMMAND))
        if (r.hwnd == parent && reinterpret_cast<HWND>(r.lParam) == control)
            codes.push_back(static_cast<short>(HIWORD(r.wParam)));
    usertest::TheRecorder().Clear();
    return codes;
}

std::string ControlFixture::Text(HWND control) {
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::string Names(const std::vector<int>& codes) {
    std::string out;
    for (int code : codes) {
        if (!out.empty()) out += ' ';
        out += std::to_string(code);
    }
    return out;
}

}  // namespace controltest
