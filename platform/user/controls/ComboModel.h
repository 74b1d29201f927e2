// What a drop-down list combo box and its open list share: the items, the chosen one, the one
// the open list highlights, and the list's window while it is open.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_COMBOMODEL_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_COMBOMODEL_H

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::user::controls {

// Private messages from the open list to its combo box.
constexpr UINT kComboChoose = WM_USER + 0x7F00;  // wParam: the item, or -1 to close unchanged

struct ComboItem {
    std::string text;
    LPARAM data = 0;
};

struct ComboModel {
    std::vector<ComboItem> items;
    int selection = -1;
    int hot = -1;  // highlighted in the open list
    int top = 0;   // first item shown in the open list
    int itemHeight = 15;
    HFONT font = nullptr;
    HWND combo = nullptr;
    HWND list = nullptr;  // while open

    int Count() const { return static_cast<int>(items.size()); }
    int VisibleRows(int listHeight) const {
        return std::max(1, (listHeight - 2) / std::max(1, itemHeight));
    }
    // Keeps `hot` inside the rows an open list of `rows` rows shows.
    void ShowHot(int rows) {
        if (hot < 0) return;
        if (hot < top) top = hot;
        if (hot >= top + rows) top = hot - rows + 1;
        top = std::max(0, std::min(top, Count() - rows));
    }
};

}  // namespace platform::user::controls

#endif
