// A dialog item made by the system, attached to an object by subclassing: the item's messages
// reach the object first, the item is entered in its dialog's control map, the dialog's help key
// works in it, and the object can free itself when the item is destroyed.
#ifndef NIMBOLUX_FRAMEWORK_QBCONTROL_H
#define NIMBOLUX_FRAMEWORK_QBCONTROL_H

#include <windows.h>

#include "foundation/DynAssoc.h"
#include "framework/qbWindow.h"

class qbDialog;

class qbControl : public qbWindow {
public:
    // The dialog must already be bound (from its OnInitDialog on).
    qbControl(qbDialog* dialog, int id, int autoDelete);
    ~qbControl() override;

    void OnDestroyed() override;
    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Non-zero lets the dialog's OnCommand see the notification; 0 consumes it.
    virtual int OnNotify(int notifyCode);

    void Subclass();
    void Unsubclass();

    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    WNDPROC oldProc;
    qbDialog* dialog;
    int autoDelete;
};

// Every subclassed item window of the process and its object.
extern DynAssoc<void*, qbControl*> allControls;

#endif
