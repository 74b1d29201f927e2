// The settings dialog's held values: reading them from the three profiles, showing them in the
// controls, checking and collecting them back, the defaults, and writing them on OK.
#include <cmath>
#include <cstdio>

#include "config/NimboluxConfigure.h"
#include "framework/qbNumberEdits.h"
#include "settings/NimboluxINI.h"
#include "settings/ProfileValues.h"

namespace {

IFSColourSystem ProfileColourSystem(int index) {
    return static_cast<IFSColourSystem>(index);
}

}  // namespace

void NimboluxConfigure::ReadProfiles() {
    for (int c = 0; c < 3; ++c) {
        NimboluxINI profile(ProfileColourSystem(c));
        enabled[c] = profile.ReadEnabled();
        minPoints[c] = profile.ReadMinPoints();
        minTime[c] = profile.ReadMinTime();
        for (int r = 0; r < 5; ++r) {
            profile.ReadRules(r, ruleRange[c][r].minimum, ruleRange[c][r].maximum);
            ruleSystemEnabled[c][r] = profile.ReadRuleSystemEnabled(r);
        }
        profile.ReadScale(scaleRange[c].minimum, scaleRange[c].maximum);
        profile.ReadCount(countRange[c].minimum, countRange[c].maximum);
        centre[c] = profile.ReadCentre();
        minIntensity[c] = profile.ReadMinIntensity();
    }
}

void NimboluxConfigure::RestoreDefaults() {
    for (int c = 0; c < 3; ++c) {
        NimboluxINI profile(ProfileColourSystem(c));
        enabled[c] = profile.DefaultEnabled();
        minPoints[c] = profile.DefaultMinPoints();
        minTime[c] = profile.DefaultMinTime();
        for (int r = 0; r < 5; ++r) {
            profile.DefaultRules(r, ruleRange[c][r].minimum, ruleRange[c][r].maximum);
            ruleSystemEnabled[c][r] = profile.DefaultRuleSystemEnabled(r);
        }
        profile.DefaultScale(scaleRange[c].minimum, scaleRange[c].maximum);
        profile.DefaultCount(countRange[c].minimum, countRange[c].maximum);
        centre[c] = profile.DefaultCentre();
        minIntensity[c] = profile.DefaultMinIntensity();
    }
}

// One write per key, in the profile's order. The first write the file refuses stops the rest:
// the user is told and can try again with every value still held.
String NimboluxConfigure::ReadProblem() {
    const unsigned long error = NimboluxINI::FileError();
    if (error == 0) return String();
    const String reason = NimboluxINI::ErrorText(error);
    char directory[MAX_PATH] = "";
    GetWindowsDirectoryA(directory, sizeof directory);
    String message;
    message.Format(
        "The settings could not be read from control.ini in %s.\n%s\n"
        "The dialog shows the built-in defaults; the file cannot be replaced until "
        "the problem is corrected.",
        directory, static_cast<const char*>(reason));
    return message;
}

String NimboluxConfigure::WriteProfiles() {
    for (int c = 0; c < 3; ++c) {
        NimboluxINI profile(ProfileColourSystem(c));
        bool written = profile.WriteEnabled(enabled[c]) && profile.WriteMinPoints(minPoints[c]) &&
                       profile.WriteMinTime(minTime[c]);
        for (int r = 0; written && r < 5; ++r)
            written = profile.WriteRules(r, ruleRange[c][r].minimum, ruleRange[c][r].maximum) &&
                      profile.WriteRuleSystemEnabled(r, ruleSystemEnabled[c][r]);
        written = written && profile.WriteScale(scaleRange[c].minimum, scaleRange[c].maximum) &&
                  profile.WriteCount(countRange[c].minimum, countRange[c].maximum) &&
                  profile.WriteCentre(centre[c]) && profile.WriteMinIntensity(minIntensity[c]);
        if (!written) {
            const String reason = NimboluxINI::ErrorText(GetLastError());
            char directory[MAX_PATH] = "";
            GetWindowsDirectoryA(directory, sizeof directory);
            String message;
            message.Format(
                "The settings could not be written to control.ini in %s.\n%s\n"
                "Nothing has been lost: correct the problem and press OK again, or "
                "press Cancel to leave the settings as they were.",
                directory, static_cast<const char*>(reason));
            return message;
        }
    }
    return String();
}

void NimboluxConfigure::ShowSettings(int ruleSystemOnly) {
    const int c = currentColourSystem, r = currentRuleSystem;
    SetDlgItemInt(hwnd, IDC_MIN_RULES, static_cast<UINT>(ruleRange[c][r].minimum), FALSE);
    SetDlgItemInt(hwnd, IDC_MAX_RULES, static_cast<UINT>(ruleRange[c][r].maximum), FALSE);
    SendDlgItemMessageA(hwnd, IDC_RULE_ENABLED, BM_SETCHECK, ruleSystemEnabled[c][r] ? 1 : 0, 0);
    if (ruleSystemOnly) return;
    SendDlgItemMessageA(hwnd, IDC_COLOUR_SYSTEM, CB_SETCURSEL, c, 0);
    SendDlgItemMessageA(hwnd, IDC_COLOUR_ENABLED, BM_SETCHECK, enabled[c] ? 1 : 0, 0);
    SendDlgItemMessageA(hwnd, IDC_RULE_SYSTEM, CB_SETCURSEL, r, 0);
    minScaleEdit->SetValue(scaleRange[c].minimum);
    maxScaleEdit->SetValue(scaleRange[c].maximum);
    SetDlgItemInt(hwnd, IDC_MIN_COUNT, static_cast<UINT>(countRange[c].minimum), FALSE);
    SetDlgItemInt(hwnd, IDC_MAX_COUNT, static_cast<UINT>(countRange[c].maximum), FALSE);
    SetDlgItemInt(hwnd, IDC_MIN_TIME, static_cast<UINT>(minTime[c]), FALSE);
    SetDlgItemInt(hwnd, IDC_MIN_POINTS, static_cast<UINT>(minPoints[c]), FALSE);
    centringEdit->SetValue(centre[c]);
    HWND bar = GetDlgItem(hwnd, IDC_MIN_INTENSITY);
    SetScrollRange(bar, SB_CTL, static_cast<int>(profileValues::minIntensity.spin.minimum),
                   static_cast<int>(profileValues::minIntensity.spin.maximum), TRUE);
    SetScrollPos(bar, SB_CTL, minIntensity[c], TRUE);
}

namespace {

// An integer field: false when its text does not read as an unsigned number.
bool ReadUInt(HWND dialog, int id, int* value) {
    BOOL readable = FALSE;
    *value = static_cast<int>(GetDlgItemInt(dialog, id, &readable, FALSE));
    return readable;
}

// A floating-point field: false unless "%lf" reads one number from it. A number too large for
// a double counts as none, since the settings reader would refuse it and fall back to the
// default without a word.
bool ReadDouble(HWND dialog, int id, double* value) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return std::sscanf(text, "%lf", value) == 1 && std::isfinite(*value);
}

// A field's message with the number of its limit put in for %g.
String Message(const char* format, const LowerLimit& limit) {
    String message;
    message.Format(format, limit.value);
    return message;
}

}  // namespace

String NimboluxConfigure::CollectSettings() {
    const int c = currentColourSystem, r = currentRuleSystem;
    auto fail = [this](int id, const String& message) {
        SetFocus(GetDlgItem(hwnd, id));
        return message;
    };
    int number = 0;
    double real = 0.0;
    if (!ReadUInt(hwnd, IDC_MIN_RULES, &number) || profileValues::rules.typed.Refuses(number))
        return fail(IDC_MIN_RULES,
                    Message("Minimum rules contains an invalid value.\nIt must be at least %g.",
                            profileValues::rules.typed));
    ruleRange[c][r].minimum = number;
    if (!ReadUInt(hwnd, IDC_MAX_RULES, &number) || number < ruleRange[c][r].minimum)
        return fail(IDC_MAX_RULES,
                    "Maximum rules contains an invalid value.\n"
                    "It must be at least as large as Minimum rules.");
    ruleRange[c][r].maximum = number;
    ruleSystemEnabled[c][r] =
        static_cast<int>(SendDlgItemMessageA(hwnd, IDC_RULE_ENABLED, BM_GETCHECK, 0, 0));
    enabled[c] = static_cast<int>(SendDlgItemMessageA(hwnd, IDC_COLOUR_ENABLED, BM_GETCHECK, 0, 0));
    if (!ReadDouble(hwnd, IDC_MIN_SCALE, &real) || profileValues::scale.typed.Refuses(real))
        return fail(IDC_MIN_SCALE,
                    Message("Minimum scale contains an invalid value.\nIt must be greater than %g.",
                            profileValues::scale.typed));
    scaleRange[c].minimum = real;
    if (!ReadDouble(hwnd, IDC_MAX_SCALE, &real) || real < scaleRange[c].minimum)
        return fail(IDC_MAX_SCALE,
                    "Maximum scale contains an invalid value.\n"
                    "It must be at least as large as Minimum scale.");
    scaleRange[c].maximum = real;
    if (!ReadUInt(hwnd, IDC_MIN_COUNT, &number) || profileValues::count.typed.Refuses(number))
        return fail(IDC_MIN_COUNT,
                    Message("Minimum IFS's contains an invalid value.\nIt must be at least %g.",
                            profileValues::count.typed));
    countRange[c].minimum = number;
    if (!ReadUInt(hwnd, IDC_MAX_COUNT, &number) || number < countRange[c].minimum)
        return fail(IDC_MAX_COUNT,
                    "Maximum IFS's contains an invalid value.\n"
                    "It must be at least as large as Minimum IFS's.");
    countRange[c].maximum = number;
    if (!ReadUInt(hwnd, IDC_MIN_TIME, &number) || profileValues::minTime.typed.Refuses(number))
        return fail(IDC_MIN_TIME, "Minimum time contains an invalid value.");
    minTime[c] = number;
    if (!ReadUInt(hwnd, IDC_MIN_POINTS, &number) || profileValues::minPoints.typed.Refuses(number))
        return fail(IDC_MIN_POINTS, "Minimum points contains an invalid value.");
    minPoints[c] = number;
    if (!ReadDouble(hwnd, IDC_CENTRING, &real) || profileValues::centre.typed.Refuses(real))
        return fail(IDC_CENTRING,
                    Message("Centring contains an invalid value.\nIt must be %g or greater.",
                            profileValues::centre.typed));
    centre[c] = real;
    minIntensity[c] = GetScrollPos(GetDlgItem(hwnd, IDC_MIN_INTENSITY), SB_CTL);
    return String();
}
