// The hit levels of the Intensity colour system: how a pixel's level rises with each hit. The
// drawing step raises it hit by hit; a parallel render counts the hits and looks the level up.
#ifndef NIMBOLUX_IFS_GUIIFSHITLEVELS_H
#define NIMBOLUX_IFS_GUIIFSHITLEVELS_H

#include <windows.h>

#include <algorithm>
#include <array>

namespace guiifs {

// Hit level after one more hit: below 32 jumps to 32, then +4 up to 128, +2 up to 192, +1 up to
// 255, where it stays. The first hit shows 32/255 of the colour, the 120th all of it.
constexpr std::array<BYTE, 256> NextHitLevels() {
    std::array<BYTE, 256> next{};
    for (int level = 0; level < 256; ++level) {
        int raised = level < 32    ? 32
                     : level < 128 ? level + 4
                     : level < 192 ? level + 2
                                   : level + 1;
        next[level] = static_cast<BYTE>(std::min(raised, 255));
    }
    return next;
}
inline constexpr std::array<BYTE, 256> nextHitLevel = NextHitLevels();

// The level of a pixel at level 0 after n hits, for n from 0 to 255 (any larger count gives 255,
// which the 120th hit already reaches).
constexpr std::array<BYTE, 256> LevelsAfterHits() {
    std::array<BYTE, 256> after{};
    BYTE level = 0;
    for (int hits = 0; hits < 256; ++hits) {
        after[hits] = level;
        level = nextHitLevel[level];
    }
    return after;
}
inline constexpr std::array<BYTE, 256> levelAfterHits = LevelsAfterHits();

}  // namespace guiifs

#endif
