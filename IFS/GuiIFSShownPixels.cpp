#include "IFS/GuiIFSShownPixels.h"

#include <cstring>
#include <new>

namespace guiifs {

BYTE* ShownPixels::Marks(const PlotTarget& target) {
    if (markedFor == target) return marks.get();
    markedFor.reset();
    const std::size_t count = target.Pixels();
    // The bytes of a larger area are reused unless they would waste more than they hold.
    if (markCount < count || markCount > 2 * count) {
        marks.reset(new (std::nothrow) BYTE[count]);
        markCount = marks ? count : 0;
        if (!marks) return nullptr;
    }
    std::memset(marks.get(), 0, count);
    markedFor = target;
    return marks.get();
}

bool ShownPixels::MaximaShownOn(const PlotTarget& target) {
    if (!maximaOn) maximaOn = target;
    if (!(maximaOn == target)) maximaElsewhere = true;
    return !maximaElsewhere;
}

}  // namespace guiifs
