// The table of dialog records and the system's dialog window class.
#include "user/dialog/DialogRecord.h"

#include <map>
#include <mutex>

namespace platform::dialog {

namespace {

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::map<HWND, std::shared_ptr<DialogRecord>>& Table() {
    static std::map<HWND, std::shared_ptr<DialogRecord>> table;
    return table;
}

}  // namespace

std::shared_ptr<DialogRecord> AddDialogRecord(HWND dialog) {
    auto record = std::make_shared<DialogRecord>();
    std::lock_guard<std::mutex> hold(TableLock());
    Table()[dialog] = record;
    return record;
}

std::shared_ptr<DialogRecord> FindDialogRecord(HWND dialog) {
    std::lock_guard<std::mutex> hold(TableLock());
    auto found = Table().find(dialog);
    return found == Table().end() ? nullptr : found->second;
}

void RemoveDialogRecord(HWND dialog) {
    std::lock_guard<std::mutex> hold(TableLock());
    Table().erase(dialog);
}

LPCSTR DialogClassName() {
    static constexpr const char* kName = "#32770";
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
        wc.lpfnWndProc = DefDlgProcA;
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kName;
        RegisterClassA(&wc);
    });
    return kName;
}

}  // namespace platform::dialog
