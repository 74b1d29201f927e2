// The settings dialog: all three profiles held in memory while it is open, one colour system's
// profile and one rule system's rule limits shown at a time, the visible fields checked before
// every switch and on OK, and every key of the three profiles written on OK.
#ifndef NIMBOLUX_CONFIG_NIMBOLUXCONFIGURE_H
#define NIMBOLUX_CONFIG_NIMBOLUXCONFIGURE_H

#include <windows.h>

#include "foundation/String.h"
#include "framework/qbDialog.h"

class qbDoubleEdit;

// The identifiers of dialog 2003's controls.
enum NimboluxConfigureControl {
    IDC_COLOUR_SYSTEM = 100,
    IDC_COLOUR_ENABLED = 101,
    IDC_MIN_COUNT = 102,
    IDC_MAX_COUNT = 103,
    IDC_MIN_SCALE = 104,
    IDC_MAX_SCALE = 105,
    IDC_MIN_POINTS = 106,
    IDC_MIN_TIME = 107,
    IDC_CENTRING = 108,
    IDC_MIN_INTENSITY = 109,
    IDC_RULE_SYSTEM = 110,
    IDC_RULE_ENABLED = 111,
    IDC_MIN_RULES = 112,
    IDC_MAX_RULES = 113,
    IDC_DEFAULTS = 114,
    IDC_HELP_BUTTON = 115,
};

inline constexpr int nimboluxConfigureTemplate = 2003;
inline constexpr int nimboluxIcon = 100;
inline constexpr char nimboluxHelpFile[] = "NIMBOLUX.HLP";

template <typename T>
struct NimboluxRange {
    T minimum;
    T maximum;
};

class NimboluxConfigure : public qbModalDialog {
public:
    explicit NimboluxConfigure(HWND parent);
    ~NimboluxConfigure() override;

    BOOL OnCommand(int notifyCode, int id, HWND control) override;
    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnInitDialog(HWND focus) override;
    void OnHelp(int controlId) override;

    // Copies the held values into the controls; only the rule fields when ruleSystemOnly is set.
    void ShowSettings(int ruleSystemOnly);
    // Checks the visible fields in order and stores each valid one at once; returns the message
    // of the first invalid field (whose control gets the focus), or the empty string.
    String CollectSettings();

    int enabled[3] = {};
    int minPoints[3] = {};
    int minTime[3] = {};
    NimboluxRange<int> ruleRange[3][5] = {};
    int ruleSystemEnabled[3][5] = {};
    NimboluxRange<double> scaleRange[3] = {};
    NimboluxRange<int> countRange[3] = {};
    double centre[3] = {};
    int minIntensity[3] = {};
    int currentColourSystem = 0;
    int currentRuleSystem = 0;
    qbDoubleEdit* minScaleEdit = nullptr;
    qbDoubleEdit* maxScaleEdit = nullptr;
    qbDoubleEdit* centringEdit = nullptr;

private:
    void CreateControls();
    void ReadProfiles();
    void RestoreDefaults();
    // Writes all three profiles; on failure returns the message to show, else the empty string.
    String WriteProfiles();
    // Why the settings file could not be read, or an empty text when it could (or is not
    // there yet).
    String ReadProblem();
    BOOL SwitchProfile(int list, int* current, int ruleSystemOnly);
    void ReportError(const char* message);
    void OnIntensityScroll(WPARAM wParam);
};

#endif
