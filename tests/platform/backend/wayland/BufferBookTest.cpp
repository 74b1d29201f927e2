// The buffers' bookkeeping: a buffer the compositor holds is never handed out for writing, and a
// buffer brought up to date copies exactly what changed since it was last written.
#include "backend/wayland/BufferBook.h"

#include <gtest/gtest.h>

#include <random>

namespace platform::wayland {
namespace {

int TileCount(const std::vector<RECT>& areas) {
    int tiles = 0;
    for (const RECT& r : areas)
        tiles += ((r.right - r.left + BufferBook::kTile - 1) / BufferBook::kTile) *
                 ((r.bottom - r.top + BufferBook::kTile - 1) / BufferBook::kTile);
    return tiles;
}

TEST(BufferBook, ANewBufferIsStaleAllOver) {
    BufferBook book(200, 100);  // 4 x 2 tiles, the last column and row clipped
    const std::size_t slot = book.Add();
    std::vector<RECT> stale;
    book.StaleAreas(slot, stale);
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[0].right, 200);
    EXPECT_EQ(stale[1].bottom, 100);
    EXPECT_EQ(TileCount(stale), 8);
}

TEST(BufferBook, HeldBuffersAreNotWritableUntilReleased) {
    BufferBook book(128, 128);
    for (int i = 0; i < 3; ++i) book.Add();
    for (std::size_t round = 0; round < 3; ++round) {
        const auto slot = book.Writable();
        ASSERT_TRUE(slot);
        book.Written(*slot);
        book.Committed(*slot);
        EXPECT_TRUE(book.Held(*slot));
    }
    // The compositor holds all three: the caller must add one rather than wait.
    EXPECT_FALSE(book.Writable());
    book.Released(1);
    EXPECT_EQ(book.Writable(), std::optional<std::size_t>(1));
}

TEST(BufferBook, TheBufferBeingFilledIsKeptUntilCommitted) {
    BufferBook book(128, 128);
    book.Add();
    book.Add();
    const auto first = book.Writable();
    book.Written(*first);
    book.Changed(RECT{0, 0, 10, 10});
    EXPECT_EQ(book.Writable(), first);  // filled again, not another one
    book.Committed(*first);
    EXPECT_NE(book.Writable(), first);
}

TEST(BufferBook, ABufferCopiesWhatChangedSinceItWasLastWritten) {
    BufferBook book(256, 256);  // 4 x 4 tiles
    const std::size_t a = book.Add();
    const std::size_t b = book.Add();
    book.Written(a);
    book.Committed(a);
    book.Written(b);  // both up to date now
    book.Committed(b);
    book.Released(a);
    book.Changed(RECT{0, 0, 10, 10});        // tile (0, 0)
    book.Changed(RECT{100, 100, 140, 140});  // tiles (1..2, 1..2)
    std::vector<RECT> stale;
    book.StaleAreas(a, stale);
    EXPECT_EQ(TileCount(stale), 5);
    book.Written(a);
    book.Committed(a);
    book.Released(b);
    book.Changed(RECT{250, 250, 256, 256});
    stale.clear();
    book.StaleAreas(b, stale);
    // b missed both rounds of changes.
    EXPECT_EQ(TileCount(stale), 6);
    stale.clear();
    book.StaleAreas(a, stale);
    EXPECT_EQ(TileCount(stale), 1);
}

// A compositor that releases at random, holding up to three buffers: whatever the order, no
// buffer it holds is handed out, a buffer written shows every change made before (a model of the
// pixels per tile), and the buffers made are no more than it holds and one being filled.
TEST(BufferBook, NoWriteIntoAHeldBufferUnderRandomReleases) {
    constexpr int kSize = 192;  // 3 x 3 tiles
    BufferBook book(kSize, kSize);
    std::mt19937 random(7);
    std::vector<std::vector<int>> shown;  // per buffer, the version of each tile it holds
    std::vector<int> current(9, 0);
    std::vector<std::size_t> held;
    for (int step = 0; step < 2000; ++step) {
        const int tile = static_cast<int>(random() % 9);
        const LONG x = (tile % 3) * 64 + static_cast<LONG>(random() % 60);
        const LONG y = (tile / 3) * 64 + static_cast<LONG>(random() % 60);
        book.Changed(RECT{x, y, x + 3, y + 3});
        ++current[tile];
        auto slot = book.Writable();
        if (!slot) {
            slot = book.Add();
            shown.emplace_back(9, -1);
        }
        ASSERT_FALSE(book.Held(*slot));
        std::vector<RECT> stale;
        book.StaleAreas(*slot, stale);
        for (const RECT& r : stale)
            for (LONG ty = r.top / 64; ty < (r.bottom + 63) / 64; ++ty)
                for (LONG tx = r.left / 64; tx < (r.right + 63) / 64; ++tx)
                    shown[*slot][ty * 3 + tx] = current[ty * 3 + tx];
        book.Written(*slot);
        ASSERT_EQ(shown[*slot], current) << "step " << step;
        if (random() % 2) {
            book.Committed(*slot);
            held.push_back(*slot);
        }
        while (held.size() > 3 || (!held.empty() && random() % 3 == 0)) {
            const std::size_t at = random() % held.size();
            book.Released(held[at]);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    EXPECT_LE(book.Count(), 5u);
}

}  // namespace
}  // namespace platform::wayland
