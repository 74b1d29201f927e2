// The settings dialog: what it shows when it opens, the field checks in their order with their
// messages, focus and what is already taken, switching profiles, the intensity bar, and what
// OK and Cancel do to control.ini, and which help F1 and the Help button open.
#include "config/NimboluxConfigure.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "help/HelpViewer.h"
#include "kernel/ProfileStore.h"
#include "settings/NimboluxINI.h"
#include "tests/config/ConfigureFixture.h"

namespace {

using ConfigureOpen = ConfigureFixture;

TEST_F(ConfigureOpen, WithoutASettingsFileShowsTheSolidDefaults) {
    OpenDialog();
    const std::pair<int, const char*> fields[] = {
        {IDC_MIN_COUNT, "3"},   {IDC_MAX_COUNT, "12"},     {IDC_MIN_SCALE, "0.5"},
        {IDC_MAX_SCALE, "2.0"}, {IDC_MIN_POINTS, "70000"}, {IDC_MIN_TIME, "3"},
        {IDC_CENTRING, "0.8"},  {IDC_MIN_RULES, "2"},      {IDC_MAX_RULES, "6"},
    };
    for (const auto& [id, text] : fields) EXPECT_EQ(Text(id), text) << "control " << id;
    EXPECT_EQ(Intensity(), 128);
    EXPECT_EQ(Send(IDC_COLOUR_ENABLED, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(IDC_RULE_ENABLED, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(IDC_COLOUR_SYSTEM, CB_GETCURSEL), 0);
    EXPECT_EQ(Send(IDC_RULE_SYSTEM, CB_GETCURSEL), 0);
    EXPECT_EQ(Send(IDC_COLOUR_SYSTEM, CB_GETCOUNT), 3);
    EXPECT_EQ(Send(IDC_RULE_SYSTEM, CB_GETCOUNT), 5);
    char caption[64] = {};
    Send(IDC_RULE_SYSTEM, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(caption));
    EXPECT_STREQ(caption, "Linear/trig combo");
    Send(IDC_COLOUR_SYSTEM, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(caption));
    EXPECT_STREQ(caption, "Shaded");
}

TEST_F(ConfigureOpen, HandEditedSettingsOpenWithWhatTheReadersReturn) {
    WriteIni(
        "[Screen Saver.Nimbolux]\n"
        "Solid.Count=0 5\n"  // a minimum of 0 is refused: the defaults stand
        "Solid.Scale=banana\n"
        "Solid.MinPoints=-7\n"
        "Solid.Centre=1e999\n"
        "Solid.Rules0=4 3\n"
        "Solid.MinIntensity=99999\n"
        "Solid.Enabled=\x01\x02\n");
    OpenDialog();
    EXPECT_EQ(Text(IDC_MIN_COUNT), "3");
    EXPECT_EQ(Text(IDC_MAX_COUNT), "12");
    EXPECT_EQ(Text(IDC_MIN_SCALE), "0.5");
    EXPECT_EQ(Text(IDC_CENTRING), "0.8");
    EXPECT_EQ(Text(IDC_MIN_RULES), "2");
    EXPECT_EQ(Text(IDC_MAX_RULES), "6");
    // -7 shown as the unsigned field shows it; the value is the reader's, untouched.
    EXPECT_EQ(dialog->minPoints[0], -7);
    EXPECT_EQ(Intensity(), 765) << "a position beyond the bar's range is shown at its end";
}

// One row per field check: the fields before it are valid (the defaults, except where `set`
// says), the field is given `text`, and CollectSettings must answer `message` with the focus on
// the field; `taken` checks what had already been stored.
struct FieldCheck {
    const char* name;
    std::vector<std::pair<int, const char*>> set;
    int id;
    const char* text;
    const char* message;
    std::function<void(const NimboluxConfigure&)> taken;
};

using ConfigureChecks = ConfigureFixture;

TEST_F(ConfigureChecks, EachFieldInTurnWithItsMessageAndFocus) {
    const char* const atLeast2 = "Minimum rules contains an invalid value.\nIt must be at least 2.";
    const FieldCheck checks[] = {
        {"minimum rules 1", {}, IDC_MIN_RULES, "1", atLeast2, nullptr},
        {"minimum rules empty", {}, IDC_MIN_RULES, "", atLeast2, nullptr},
        {"maximum rules below the minimum",
         {{IDC_MIN_RULES, "4"}},
         IDC_MAX_RULES,
         "3",
         "Maximum rules contains an invalid value.\n"
         "It must be at least as large as Minimum rules.",
         [](const NimboluxConfigure& d) { EXPECT_EQ(d.ruleRange[0][0].minimum, 4); }},
        {"minimum scale 0",
         {},
         IDC_MIN_SCALE,
         "0",
         "Minimum scale contains an invalid value.\nIt must be greater than 0.",
         nullptr},
        {"minimum scale not a number",
         {},
         IDC_MIN_SCALE,
         ".",
         "Minimum scale contains an invalid value.\nIt must be greater than 0.",
         nullptr},
        {"minimum scale too large for a double",
         {},
         IDC_MIN_SCALE,
         "1e999",
         "Minimum scale contains an invalid value.\nIt must be greater than 0.",
         nullptr},
        {"maximum scale below the minimum",
         {},
         IDC_MAX_SCALE,
         "0.4",
         "Maximum scale contains an invalid value.\n"
         "It must be at least as large as Minimum scale.",
         nullptr},
        {"minimum IFS's 0",
         {},
         IDC_MIN_COUNT,
         "0",
         "Minimum IFS's contains an invalid value.\nIt must be at least 1.",
         nullptr},
        {"maximum IFS's below the minimum, after valid fields",
         {{IDC_MIN_RULES, "3"},
          {IDC_MAX_RULES, "9"},
          {IDC_MIN_SCALE, "0.25"},
          {IDC_MAX_SCALE, "3.5"},
          {IDC_MIN_COUNT, "5"}},
         IDC_MAX_COUNT,
         "4",
         "Maximum IFS's contains an invalid value.\n"
         "It must be at least as large as Minimum IFS's.",
         [](const NimboluxConfigure& d) {
             EXPECT_EQ(d.ruleRange[0][0].minimum, 3);
             EXPECT_EQ(d.ruleRange[0][0].maximum, 9);
             EXPECT_EQ(d.ruleSystemEnabled[0][0], 0);
             EXPECT_EQ(d.enabled[0], 0);
             EXPECT_DOUBLE_EQ(d.scaleRange[0].minimum, 0.25);
             EXPECT_DOUBLE_EQ(d.scaleRange[0].maximum, 3.5);
             EXPECT_EQ(d.countRange[0].minimum, 5);
             EXPECT_EQ(d.countRange[0].maximum, 12) << "the failing field is not taken";
         }},
        {"minimum time empty",
         {},
         IDC_MIN_TIME,
         "",
         "Minimum time contains an invalid value.",
         nullptr},
        {"minimum points empty",
         {},
         IDC_MIN_POINTS,
         "",
         "Minimum points contains an invalid value.",
         nullptr},
        {"centring negative",
         {},
         IDC_CENTRING,
         "-1",
         "Centring contains an invalid value.\nIt must be 0 or greater.",
         nullptr},
        {"centring too large for a double",
         {},
         IDC_CENTRING,
         "1e999",
         "Centring contains an invalid value.\nIt must be 0 or greater.",
         nullptr},
    };
    for (const FieldCheck& check : checks) {
        SCOPED_TRACE(check.name);
        OpenDialog();
        // The row that shows what was taken also unchecks both boxes, to see them stored.
        if (check.taken && check.id == IDC_MAX_COUNT) {
            Send(IDC_RULE_ENABLED, BM_SETCHECK, BST_UNCHECKED);
            Send(IDC_COLOUR_ENABLED, BM_SETCHECK, BST_UNCHECKED);
        }
        for (const auto& [id, text] : check.set) SetText(id, text);
        SetText(check.id, check.text);
        EXPECT_EQ(std::string(dialog->CollectSettings()), check.message);
        EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, check.id));
        if (check.taken) check.taken(*dialog);
        DestroyWindow(hwnd);
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(ConfigureChecks, BoundaryValuesThatAreAccepted) {
    OpenDialog();
    SetText(IDC_MIN_SCALE, "0.0001");
    SetText(IDC_MAX_SCALE, "0.0001");
    SetText(IDC_MIN_TIME, "0");
    SetText(IDC_MIN_POINTS, "0");
    SetText(IDC_CENTRING, "0");
    EXPECT_EQ(std::string(dialog->CollectSettings()), "");
    SetText(IDC_CENTRING, "25");  // above the arrows' limit of 10: typing is not limited
    SetText(IDC_MIN_POINTS, "5000000");
    EXPECT_EQ(std::string(dialog->CollectSettings()), "");
    EXPECT_DOUBLE_EQ(dialog->scaleRange[0].minimum, 0.0001);
    EXPECT_DOUBLE_EQ(dialog->centre[0], 25.0);
    EXPECT_EQ(dialog->minPoints[0], 5000000);
}

using ConfigureSwitching = ConfigureFixture;

TEST_F(ConfigureSwitching, AnotherColourSystemShowsItsProfileAndKeepsTheEdits) {
    OpenDialog();
    SetText(IDC_MIN_POINTS, "5000");
    Choose(IDC_COLOUR_SYSTEM, 1);
    EXPECT_EQ(dialog->currentColourSystem, 1);
    EXPECT_EQ(Text(IDC_MIN_POINTS), "100000");
    EXPECT_EQ(Text(IDC_MAX_COUNT), "7");
    Choose(IDC_COLOUR_SYSTEM, 2);
    EXPECT_EQ(Send(IDC_COLOUR_ENABLED, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Intensity(), 512);
    Choose(IDC_COLOUR_SYSTEM, 0);
    EXPECT_EQ(Text(IDC_MIN_POINTS), "5000");
}

TEST_F(ConfigureSwitching, AnotherRuleSystemChecksTheProfileAndRefreshesOnlyTheRuleFields) {
    OpenDialog();
    SetText(IDC_MAX_RULES, "9");
    SetText(IDC_MIN_TIME, "42");
    Choose(IDC_RULE_SYSTEM, 1);
    EXPECT_EQ(dialog->currentRuleSystem, 1);
    EXPECT_EQ(Text(IDC_MAX_RULES), "16");
    EXPECT_EQ(dialog->minTime[0], 42) << "the whole visible profile was taken";
    Choose(IDC_RULE_SYSTEM, 0);
    EXPECT_EQ(Text(IDC_MAX_RULES), "9");
}

struct ScrollCase {
    int start;
    WPARAM code;
    int expected;
};

TEST_F(ConfigureOpen, TheIntensityBarStepsAndClamps) {
    OpenDialog();
    const ScrollCase cases[] = {
        {740, SB_PAGERIGHT, 765},
        {100, SB_PAGELEFT, 50},
        {100, SB_LINELEFT, 95},
        {100, SB_LINERIGHT, 105},
        {3, SB_LINELEFT, 0},
        {100, SB_LEFT, 0},
        {100, SB_RIGHT, 765},
        {100, MAKEWPARAM(SB_THUMBTRACK, 300), 300},
        {100, MAKEWPARAM(SB_THUMBPOSITION, 640), 640},
        {100, SB_ENDSCROLL, 100},
    };
    HWND bar = GetDlgItem(hwnd, IDC_MIN_INTENSITY);
    for (const ScrollCase& c : cases) {
        SetScrollPos(bar, SB_CTL, c.start, TRUE);
        SendMessageA(hwnd, WM_HSCROLL, c.code, reinterpret_cast<LPARAM>(bar));
        EXPECT_EQ(Intensity(), c.expected) << "from " << c.start << " code " << LOWORD(c.code);
    }
}

using ConfigureSaving = ConfigureFixture;

TEST_F(ConfigureSaving, OkWritesEveryKeyOfAllThreeProfilesAsShown) {
    OpenDialog();
    SetText(IDC_MIN_POINTS, "12345");
    SetText(IDC_MIN_SCALE, "0.75");
    Choose(IDC_RULE_SYSTEM, 4);
    SetText(IDC_MAX_RULES, "11");
    Command(IDOK, BN_CLICKED);

    EXPECT_EQ(StoredValue("Solid.MinPoints"), "12345");
    EXPECT_EQ(StoredValue("Solid.Scale"), "0.750000 2.000000");
    EXPECT_EQ(StoredValue("Solid.Rules4"), "2 11");
    EXPECT_EQ(StoredValue("Shade.Count"), "1 7");
    EXPECT_EQ(StoredValue("Intensity.Enabled"), "0");
    EXPECT_EQ(StoredValue("Intensity.Centre"), "0.700000");
    char keys[8192] = {};
    DWORD length = GetPrivateProfileStringA("Screen Saver.Nimbolux", nullptr, "", keys, sizeof keys,
                                            "control.ini");
    int count = 0;
    for (DWORD i = 0; i < length; i += static_cast<DWORD>(std::strlen(keys + i)) + 1) ++count;
    EXPECT_EQ(count, 51);
}

TEST_F(ConfigureSaving, CancelLeavesTheFileByteForByte) {
    const std::string original = "; mine\n[Screen Saver.Nimbolux]\nSolid.MinPoints = 9\n";
    WriteIni(original);
    OpenDialog();
    SetText(IDC_MIN_POINTS, "12345");
    Command(IDCANCEL, BN_CLICKED);
    EXPECT_EQ(IniText(), original);
}

using ConfigureErrors = ConfigureFixture;

TEST_F(ConfigureErrors, OkWithAnInvalidFieldBeepsShowsTheMessageAndStaysOpen) {
    OpenDialog();
    SetText(IDC_MIN_COUNT, "0");
    const int beeps = platform::headless::Beeps();
    {
        AnswerTheBox box(hwnd, VK_RETURN);
        Command(IDOK, BN_CLICKED);
        box.Wait();
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.text, "Minimum IFS's contains an invalid value.\nIt must be at least 1.");
    }
    EXPECT_EQ(platform::headless::Beeps(), beeps + 1);
    EXPECT_TRUE(IsWindowVisible(hwnd)) << "the dialog stays open";
    EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, IDC_MIN_COUNT));
    EXPECT_FALSE(std::filesystem::exists(IniPath())) << "nothing is written";
}

TEST_F(ConfigureErrors, AFailedSwitchShowsThePreviousProfileAgainBeforeTheMessage) {
    OpenDialog();
    SetText(IDC_MIN_RULES, "1");
    AnswerTheBox box(hwnd, VK_RETURN);
    Choose(IDC_COLOUR_SYSTEM, 2);
    box.Wait();
    EXPECT_EQ(box.text, "Minimum rules contains an invalid value.\nIt must be at least 2.");
    EXPECT_EQ(Send(IDC_COLOUR_SYSTEM, CB_GETCURSEL), 0);
    EXPECT_EQ(dialog->currentColourSystem, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, IDC_MIN_RULES));
}

// A control.ini that cannot be written must not look like a successful OK: the user is told which
// file, the dialog stays open with every value, and OK works once the cause is gone.
TEST_F(ConfigureErrors, AnUnwritableSettingsFileIsReportedAndNothingTypedIsLost) {
    std::filesystem::create_directory(IniPath());
    OpenDialog();
    EXPECT_NE(AnswerPostedBox().find("could not be read from control.ini"), std::string::npos);
    SetText(IDC_MIN_POINTS, "4242");
    {
        AnswerTheBox box(hwnd, VK_RETURN);
        Command(IDOK, BN_CLICKED);
        box.Wait();
        EXPECT_EQ(box.caption, "Error");
        EXPECT_NE(box.text.find("control.ini in " + windowsDirectory.string()), std::string::npos)
            << box.text;
    }
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(Text(IDC_MIN_POINTS), "4242");
    std::filesystem::remove(IniPath());
    Command(IDOK, BN_CLICKED);
    EXPECT_EQ(StoredValue("Solid.MinPoints"), "4242");
}

// Another process that holds the settings file's lock for ever must not freeze the dialog's
// OK: after a few seconds at most the user is told why, and the dialog stays open and usable.
TEST_F(ConfigureErrors, OkGivesUpOnASettingsLockHeldForEverAndSaysWhy) {
    const int holder = open((IniPath().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    platform::SetProfileLockPatience(300);
    OpenDialog();
    SetText(IDC_MIN_POINTS, "4242");
    {
        AnswerTheBox box(hwnd, VK_RETURN);
        Command(IDOK, BN_CLICKED);
        box.Wait();
        EXPECT_EQ(box.caption, "Error");
        EXPECT_NE(
            box.text.find("could not be written to control.ini in " + windowsDirectory.string() +
                          ".\nThe process cannot access the file because another process "
                          "has locked a portion of the file.\nNothing has been lost"),
            std::string::npos)
            << box.text;
    }
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(Text(IDC_MIN_POINTS), "4242");
    flock(holder, LOCK_UN);
    close(holder);
    Command(IDOK, BN_CLICKED);
    platform::SetProfileLockPatience(platform::kProfileLockPatienceMs);
    EXPECT_EQ(StoredValue("Solid.MinPoints"), "4242");
}

// A settings file over the size limit is not read; the dialog then says so when it opens,
// rather than showing the defaults as if they were the settings.
TEST_F(ConfigureErrors, AnOversizedSettingsFileIsReportedWhenTheDialogOpens) {
    WriteIni("[Screen Saver.Nimbolux]\nSolid.MinPoints=4242\n" +
             std::string(platform::kMaxProfileFileSize, ';'));
    OpenDialog();
    // The message comes once the dialog's messages run.
    EXPECT_EQ(AnswerPostedBox(),
              "The settings could not be read from control.ini in " + windowsDirectory.string() +
                  ".\nThe file size exceeds the limit allowed and cannot be saved.\n"
                  "The dialog shows the built-in defaults; the file cannot be replaced "
                  "until the problem is corrected.");
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

// A missing or readable file brings no such message.
TEST_F(ConfigureOpen, AReadableOrMissingSettingsFileOpensWithoutAMessage) {
    EXPECT_EQ(NimboluxINI::FileError(), 0u);
    WriteIni("[Screen Saver.Nimbolux]\nSolid.MinPoints=4242\n");
    EXPECT_EQ(NimboluxINI::FileError(), 0u);
    std::filesystem::remove(IniPath());
    std::filesystem::create_directory(IniPath());
    EXPECT_NE(NimboluxINI::FileError(), 0u);
}

TEST_F(ConfigureSaving, OkKeepsWhatTheDialogDoesNotShow) {
    WriteIni("; my notes\n[Screen Saver.Nimbolux]\nPointsPerSecond=5000\n[Other]\nKey=1\n");
    OpenDialog();
    Command(IDOK, BN_CLICKED);
    EXPECT_EQ(StoredValue("PointsPerSecond"), "5000");
    EXPECT_NE(IniText().find("; my notes"), std::string::npos);
    EXPECT_NE(IniText().find("[Other]\nKey=1"), std::string::npos);
}

using ConfigureDefaults = ConfigureFixture;

TEST_F(ConfigureDefaults, NoChangesNothingAndYesResetsAllProfilesWithoutWriting) {
    WriteIni(
        "[Screen Saver.Nimbolux]\nSolid.MinPoints=5\nShade.MinTime=44\n"
        "Intensity.Rules2=3 4\n");
    OpenDialog();
    Choose(IDC_COLOUR_SYSTEM, 1);
    Choose(IDC_RULE_SYSTEM, 2);
    const std::string before = IniText();
    {
        AnswerTheBox box(hwnd, 'N');
        Command(IDC_DEFAULTS, BN_CLICKED);
        box.Wait();
        EXPECT_EQ(box.caption, "Defaults");
        EXPECT_EQ(box.text, "This will restore ALL settings to their default values. Continue?");
    }
    EXPECT_EQ(Text(IDC_MIN_TIME), "44");
    {
        AnswerTheBox box(hwnd, 'Y');
        Command(IDC_DEFAULTS, BN_CLICKED);
    }
    EXPECT_EQ(Text(IDC_MIN_TIME), "5") << "the Shade default";
    EXPECT_EQ(Send(IDC_COLOUR_SYSTEM, CB_GETCURSEL), 1);
    EXPECT_EQ(Send(IDC_RULE_SYSTEM, CB_GETCURSEL), 2);
    EXPECT_EQ(dialog->minPoints[0], 70000);
    EXPECT_EQ(dialog->ruleRange[2][2].minimum, 2);
    EXPECT_EQ(dialog->ruleRange[2][2].maximum, 16);
    EXPECT_EQ(IniText(), before) << "Defaults writes nothing until OK";
}

using ConfigureHelp = ConfigureFixture;

// The title of the topic the help viewer shows, or "" when no viewer is open.
std::string ShownHelpTopic() {
    HWND viewer = FindWindowA(platform::help::kHelpViewerClass, nullptr);
    char title[128] = {};
    if (viewer) GetWindowTextA(viewer, title, sizeof title);
    return title;
}

// F1 in a control opens the help topic about it; the Help button opens the contents. The
// titles are those of NIMBOLUX.HLP beside the test program.
TEST_F(ConfigureHelp, F1OpensTheTopicOfTheControlAndHelpTheContents) {
    const struct {
        int control;
        const char* topic;
    } cases[] = {
        {IDC_COLOUR_SYSTEM, "Colour systems"},
        {IDC_COLOUR_ENABLED, "Colour systems"},
        {IDC_MIN_COUNT, "The fields of a profile"},
        {IDC_MIN_POINTS, "The fields of a profile"},
        {IDC_MIN_INTENSITY, "The fields of a profile"},
        {IDC_RULE_SYSTEM, "Rule systems"},
        {IDC_MAX_RULES, "Rule systems"},
        {IDOK, "The settings dialog"},
        {IDC_DEFAULTS, "The settings dialog"},
        {IDC_HELP_BUTTON, "The settings dialog"},
    };
    OpenDialog();
    for (const auto& c : cases) {
        SendDlgItemMessageA(hwnd, c.control, WM_KEYDOWN, VK_F1, 1);
        EXPECT_EQ(ShownHelpTopic(), c.topic) << "F1 in control " << c.control;
    }
    Command(IDC_HELP_BUTTON, BN_CLICKED);
    EXPECT_EQ(ShownHelpTopic(), "Nimbolux Help");
    EXPECT_TRUE(IsWindowVisible(hwnd)) << "help leaves the dialog open";
    DestroyWindow(hwnd);
    delete dialog;
    dialog = nullptr;
    EXPECT_EQ(ShownHelpTopic(), "") << "the dialog's end closes its help";
}

}  // namespace
