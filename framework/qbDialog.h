// A dialog made from a dialog-template resource, bound to an object: the dialog's messages are
// routed into qbWindow's operations and four of the dialog's own, and the controls subclassed
// with qbControl see their notifications before the dialog does. qbModalDialog runs it as a
// modal dialog box.
#ifndef NIMBOLUX_FRAMEWORK_QBDIALOG_H
#define NIMBOLUX_FRAMEWORK_QBDIALOG_H

#include <windows.h>

#include "foundation/DynAssoc.h"
#include "framework/qbWindow.h"

class qbControl;

class qbDialog : public qbWindow {
public:
    // templateName is an integer identifier (high 16 bits zero), kept as it is, or a name, of
    // which the dialog keeps its own copy.
    qbDialog(HWND parent, const char* templateName);
    ~qbDialog() override;

    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    virtual int Run() = 0;
    // Non-zero lets the system give the focus to `focus`.
    virtual int OnInitDialog(HWND focus);
    // The brush to paint `control` with; 0 lets the system colour it.
    virtual HBRUSH OnControlColour(HDC dc, HWND control, int id);
    virtual void OnHelp(int controlId);

    void AddControl(HWND control, qbControl* object);
    void RemoveControl(HWND control);

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND parent;
    const char* templateName;
    DynAssoc<void*, qbControl*> controls;
    // The virtual key that asks for help on a subclassed control; -1 for none.
    int helpKey;

private:
    BOOL RouteCommand(int notifyCode, int id, HWND control);
};

class qbModalDialog : public qbDialog {
public:
    using qbDialog::qbDialog;
    ~qbModalDialog() override = default;

    // Runs the modal dialog box and returns the value given to EndDialog (-1 on failure).
    int Run() override;
};

#endif
