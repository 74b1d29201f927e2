// Number fields on single-line edit controls: qbUIntEdit holds an unsigned integer, qbDoubleEdit
// a floating-point number. Both drop characters that cannot belong to a number as they are typed
// and use the edit's vertical scroll bar as a spin button within limits; range checks with
// messages belong to the dialog that owns them.
#ifndef NIMBOLUX_FRAMEWORK_QBNUMBEREDITS_H
#define NIMBOLUX_FRAMEWORK_QBNUMBEREDITS_H

#include "framework/qbControl.h"

class qbUIntEdit : public qbControl {
public:
    qbUIntEdit(qbDialog* dialog, int id, int autoDelete);
    ~qbUIntEdit() override = default;

    qbUIntEdit* SetRange(int minimum, int maximum, int stepSize);
    // The text as an unsigned number; text that does not read as one gives 0.
    int Value();
    void SetValue(int value);

    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnNotify(int notifyCode) override;

    int min;
    int max;
    int step;
};

class qbDoubleEdit : public qbControl {
public:
    qbDoubleEdit(qbDialog* dialog, int id, int autoDelete);
    ~qbDoubleEdit() override = default;

    qbDoubleEdit* SetRange(double minimum, double maximum, double stepSize);
    // The text (at most 31 characters) read with "%lf"; 0.0 when that reads no number.
    double Value();
    // Shows the value with at most six decimals and no trailing zeros, keeping one after the
    // point: 1.5, 2.0, 0.0.
    void SetValue(double value);

    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnNotify(int notifyCode) override;

    double min;
    double max;
    double step;
};

#endif
