// Keys as the compositor's keymap gives them, read through xkbcommon and the shared keysym table:
// keymaps compiled here from the system's layouts stand in for the compositor's.
#include "backend/KeysymTable.h"
#include "backend/wayland/WaylandKeyboard.h"

#include <xkbcommon/xkbcommon.h>

#include <gtest/gtest.h>

#include <memory>

namespace platform::wayland {
namespace {

// Evdev key codes, as wl_keyboard.key sends them.
constexpr std::uint32_t kKey1 = 2;
constexpr std::uint32_t kKeyQ = 16;
constexpr std::uint32_t kKeyY = 21;
constexpr std::uint32_t kKeyEnter = 28;
constexpr std::uint32_t kKeySemicolon = 39;
constexpr std::uint32_t kKeyLeftShift = 42;
constexpr std::uint32_t kKeyNumLock = 69;
constexpr std::uint32_t kKeyKeypad1 = 79;
constexpr std::uint32_t kKeyF5 = 63;
constexpr std::uint32_t kKeyDelete = 111;
constexpr std::uint32_t kKeyLeftAlt = 56;
constexpr std::uint32_t kXkb = 8;

struct Keymap {
    explicit Keymap(const char* layout) {
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
        keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap != nullptr) state = xkb_state_new(keymap);
    }
    ~Keymap() {
        if (state != nullptr) xkb_state_unref(state);
        if (keymap != nullptr) xkb_keymap_unref(keymap);
        xkb_context_unref(context);
    }
    void Press(std::uint32_t key) { xkb_state_update_key(state, key + kXkb, XKB_KEY_DOWN); }
    void Release(std::uint32_t key) { xkb_state_update_key(state, key + kXkb, XKB_KEY_UP); }

    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
};

TEST(WaylandKeyMeaning, KeysOfTheUsLayout) {
    Keymap us("us");
    ASSERT_NE(us.state, nullptr) << "no xkb layouts installed (xkb-data)";
    const struct {
        std::uint32_t key;
        UINT virtualKey;
        const char* text;
    } cases[] = {
        {kKeyQ, 'Q', "q"},
        {kKey1, '1', "1"},
        {kKeySemicolon, VK_OEM_1, ";"},
        {kKeyEnter, VK_RETURN, "\r"},
        {kKeyF5, VK_F5, ""},
        {kKeyDelete, VK_DELETE, ""},
        {kKeyLeftShift, VK_SHIFT, ""},
        {kKeyLeftAlt, VK_MENU, ""},
    };
    for (const auto& c : cases) {
        const KeyMeaning meaning = ReadKey(us.state, c.key);
        EXPECT_EQ(meaning.virtualKey, c.virtualKey) << c.key;
        EXPECT_EQ(meaning.text, c.text) << c.key;
    }
}

TEST(WaylandKeyMeaning, ShiftChangesTheTextNotTheKey) {
    Keymap us("us");
    ASSERT_NE(us.state, nullptr);
    us.Press(kKeyLeftShift);
    EXPECT_EQ(ReadKey(us.state, kKeyQ).virtualKey, static_cast<UINT>('Q'));
    EXPECT_EQ(ReadKey(us.state, kKeyQ).text, "Q");
    EXPECT_EQ(ReadKey(us.state, kKey1).virtualKey, static_cast<UINT>('1'));
    EXPECT_EQ(ReadKey(us.state, kKey1).text, "!");
}

TEST(WaylandKeyMeaning, TheKeypadFollowsNumLock) {
    Keymap us("us");
    ASSERT_NE(us.state, nullptr);
    EXPECT_EQ(ReadKey(us.state, kKeyKeypad1).virtualKey, static_cast<UINT>(VK_END));
    us.Press(kKeyNumLock);
    us.Release(kKeyNumLock);
    EXPECT_EQ(ReadKey(us.state, kKeyKeypad1).virtualKey, static_cast<UINT>(VK_NUMPAD1));
    EXPECT_EQ(ReadKey(us.state, kKeyKeypad1).text, "1");
}

TEST(WaylandKeyMeaning, OtherLayoutsNameTheirKeys) {
    Keymap german("de");
    ASSERT_NE(german.state, nullptr);
    EXPECT_EQ(ReadKey(german.state, kKeyY).virtualKey, static_cast<UINT>('Z'));
    EXPECT_EQ(ReadKey(german.state, kKeyY).text, "z");
    // AZERTY's digit row types "&" unshifted, which has no code: the shifted digit names it.
    Keymap french("fr");
    ASSERT_NE(french.state, nullptr);
    EXPECT_EQ(ReadKey(french.state, kKey1).virtualKey, static_cast<UINT>('1'));
    EXPECT_EQ(ReadKey(french.state, kKey1).text, "&");
}

TEST(WaylandKeyMeaning, NoKeymapYetMeansAnUnmappedKey) {
    const KeyMeaning meaning = ReadKey(nullptr, kKeyQ);
    EXPECT_EQ(meaning.virtualKey, static_cast<UINT>(NIMBOLUX_VK_UNMAPPED));
    EXPECT_TRUE(meaning.text.empty());
}

}  // namespace
}  // namespace platform::wayland
