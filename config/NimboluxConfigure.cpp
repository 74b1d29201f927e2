// Opening the settings dialog, its commands, context help and the intensity bar.
#include "config/NimboluxConfigure.h"

#include "framework/qbNumberEdits.h"
#include "settings/NimboluxINI.h"
#include "settings/ProfileValues.h"

namespace {

const char* const colourSystemCaptions[] = {"Solid", "Shaded", "Intensity"};
const char* const ruleSystemCaptions[] = {"Linear", "Trig", "Trig squared", "Linear/trig combo",
                                          "Signed square root"};

struct UIntField {
    int id;
    SpinLimits spin;
};

// The spin limits bound only the arrows; what may be typed is checked by CollectSettings.
constexpr UIntField uintFields[] = {
    {IDC_MIN_COUNT, profileValues::count.spin},      {IDC_MAX_COUNT, profileValues::count.spin},
    {IDC_MIN_POINTS, profileValues::minPoints.spin}, {IDC_MIN_TIME, profileValues::minTime.spin},
    {IDC_MIN_RULES, profileValues::rules.spin},      {IDC_MAX_RULES, profileValues::rules.spin},
};

int Whole(double number) {
    return static_cast<int>(number);
}

constexpr int plainControls[] = {IDC_COLOUR_SYSTEM, IDC_COLOUR_ENABLED, IDC_MIN_INTENSITY,
                                 IDC_RULE_SYSTEM,   IDC_RULE_ENABLED,   IDOK,
                                 IDCANCEL,          IDC_DEFAULTS,       IDC_HELP_BUTTON};

// A command of the dialog's own, posted to itself: no control has this identifier.
constexpr int showReadProblem = 0x7F01;

constexpr int helpDialog = 256;
constexpr int helpColourSystems = 257;
constexpr int helpRuleSystems = 258;
constexpr int helpProfileFields = 259;

}  // namespace

NimboluxConfigure::NimboluxConfigure(HWND owner)
    : qbModalDialog(owner, MAKEINTRESOURCEA(nimboluxConfigureTemplate)) {
    helpKey = VK_F1;
}

NimboluxConfigure::~NimboluxConfigure() {
    WinHelpA(hwnd, nimboluxHelpFile, HELP_QUIT, 0);
}

int NimboluxConfigure::OnInitDialog(HWND) {
    CentreOn(GetParent(hwnd));
    SetClassLongA(hwnd, GCL_HICON,
                  reinterpret_cast<LONG>(
                      LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nimboluxIcon))));
    CreateControls();
    ReadProfiles();
    currentColourSystem = 0;
    currentRuleSystem = 0;
    for (int i = 0; i < 3; ++i)
        SendDlgItemMessageA(hwnd, IDC_COLOUR_SYSTEM, CB_INSERTSTRING, i,
                            reinterpret_cast<LPARAM>(colourSystemCaptions[i]));
    for (int i = 0; i < 5; ++i)
        SendDlgItemMessageA(hwnd, IDC_RULE_SYSTEM, CB_INSERTSTRING, i,
                            reinterpret_cast<LPARAM>(ruleSystemCaptions[i]));
    ShowSettings(0);
    // Told once the dialog is up, so that the box has the dialog to return to.
    if (NimboluxINI::FileError() != 0) PostMessageA(hwnd, WM_COMMAND, showReadProblem, 0);
    return 1;
}

// Every control that can take the focus is subclassed, so the help key works in each. The
// objects delete themselves when their windows go.
void NimboluxConfigure::CreateControls() {
    for (const UIntField& field : uintFields)
        (new qbUIntEdit(this, field.id, 1))
            ->SetRange(Whole(field.spin.minimum), Whole(field.spin.maximum),
                       Whole(field.spin.step));
    const SpinLimits scale = profileValues::scale.spin, centring = profileValues::centre.spin;
    minScaleEdit = (new qbDoubleEdit(this, IDC_MIN_SCALE, 1))
                       ->SetRange(scale.minimum, scale.maximum, scale.step);
    maxScaleEdit = (new qbDoubleEdit(this, IDC_MAX_SCALE, 1))
                       ->SetRange(scale.minimum, scale.maximum, scale.step);
    centringEdit = (new qbDoubleEdit(this, IDC_CENTRING, 1))
                       ->SetRange(centring.minimum, centring.maximum, centring.step);
    for (int id : plainControls) new qbControl(this, id, 1);
}

void NimboluxConfigure::ReportError(const char* message) {
    MessageBeep(0xFFFFFFFF);
    MessageBoxA(hwnd, message, "Error", MB_OK);
}

// A switch of list first checks and stores the visible fields; an invalid field keeps the old
// selection, shown again before the message.
BOOL NimboluxConfigure::SwitchProfile(int list, int* current, int ruleSystemOnly) {
    int chosen = static_cast<int>(SendDlgItemMessageA(hwnd, list, CB_GETCURSEL, 0, 0));
    String message = CollectSettings();
    if (message.Length() > 0) {
        SendDlgItemMessageA(hwnd, list, CB_SETCURSEL, *current, 0);
        ReportError(message);
        return 1;
    }
    *current = chosen;
    ShowSettings(ruleSystemOnly);
    return 0;
}

BOOL NimboluxConfigure::OnCommand(int notifyCode, int id, HWND) {
    switch (id) {
        case IDOK:
            if (notifyCode == BN_CLICKED) {
                String message = CollectSettings();
                if (message.Length() == 0) message = WriteProfiles();
                if (message.Length() > 0)
                    ReportError(message);
                else
                    EndDialog(hwnd, 1);
            }
            return 1;
        case IDCANCEL:
            if (notifyCode == BN_CLICKED) EndDialog(hwnd, 0);
            return 1;
        case IDC_COLOUR_SYSTEM:
            if (notifyCode != CBN_SELCHANGE) return 0;
            return SwitchProfile(IDC_COLOUR_SYSTEM, &currentColourSystem, 0);
        case IDC_RULE_SYSTEM:
            if (notifyCode != CBN_SELCHANGE) return 0;
            return SwitchProfile(IDC_RULE_SYSTEM, &currentRuleSystem, 1);
        case IDC_DEFAULTS:
            if (notifyCode == BN_CLICKED &&
                MessageBoxA(hwnd,
                            "This will restore ALL settings to their default values. Continue?",
                            "Defaults", MB_YESNO) == IDYES) {
                RestoreDefaults();
                ShowSettings(0);
            }
            return 1;
        case showReadProblem: {
            String message = ReadProblem();
            if (message.Length() > 0) ReportError(message);
            return 1;
        }
        case IDC_HELP_BUTTON:
            if (notifyCode == BN_CLICKED) WinHelpA(hwnd, nimboluxHelpFile, HELP_CONTENTS, 0);
            return 1;
        default:
            return 0;
    }
}

void NimboluxConfigure::OnHelp(int controlId) {
    int context = helpDialog;
    if (controlId == IDC_COLOUR_SYSTEM || controlId == IDC_COLOUR_ENABLED)
        context = helpColourSystems;
    else if (controlId >= IDC_MIN_COUNT && controlId <= IDC_MIN_INTENSITY)
        context = helpProfileFields;
    else if (controlId >= IDC_RULE_SYSTEM && controlId <= IDC_MAX_RULES)
        context = helpRuleSystems;
    WinHelpA(hwnd, nimboluxHelpFile, HELP_CONTEXT, static_cast<ULONG_PTR>(context));
}

BOOL NimboluxConfigure::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_HSCROLL &&
        reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, IDC_MIN_INTENSITY)) {
        OnIntensityScroll(wParam);
        *result = 0;
        return 1;
    }
    return qbModalDialog::HandleMessage(msg, wParam, lParam, result);
}

void NimboluxConfigure::OnIntensityScroll(WPARAM wParam) {
    HWND bar = GetDlgItem(hwnd, IDC_MIN_INTENSITY);
    int position = GetScrollPos(bar, SB_CTL);
    int lowest = 0, highest = 0;
    GetScrollRange(bar, SB_CTL, &lowest, &highest);
    const int line = Whole(profileValues::minIntensity.spin.step);
    int wanted = position;
    switch (LOWORD(wParam)) {
        case SB_LINELEFT:
            wanted = position - line;
            break;
        case SB_LINERIGHT:
            wanted = position + line;
            break;
        case SB_PAGELEFT:
            wanted = position - 50;
            break;
        case SB_PAGERIGHT:
            wanted = position + 50;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            wanted = HIWORD(wParam);
            break;
        case SB_LEFT:
            wanted = lowest;
            break;
        case SB_RIGHT:
            wanted = highest;
            break;
        default:
            break;
    }
    if (wanted < lowest) wanted = lowest;
    if (wanted > highest) wanted = highest;
    if (wanted != position) SetScrollPos(bar, SB_CTL, wanted, TRUE);
}
