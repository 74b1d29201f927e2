// The writers of a settings profile: each formats its value and writes it at once, one key per
// call, so the file always holds every setting written so far.
#include "settings/NimboluxINI.h"

namespace {

const char* FlagText(int flag) {
    return flag ? "1" : "0";
}

}  // namespace

void NimboluxINI::WriteEnabled(int enabled) const {
    WriteText(Key("Enabled"), FlagText(enabled));
}

void NimboluxINI::WriteMinPoints(int minPoints) const {
    String value;
    value.Format("%d", minPoints);
    WriteText(Key("MinPoints"), value);
}

void NimboluxINI::WriteMinTime(int minTime) const {
    String value;
    value.Format("%d", minTime);
    WriteText(Key("MinTime"), value);
}

void NimboluxINI::WriteMinIntensity(int minIntensity) const {
    String value;
    value.Format("%d", minIntensity);
    WriteText(Key("MinIntensity"), value);
}

void NimboluxINI::WriteRuleSystemEnabled(int ruleSystem, int enabled) const {
    WriteText(NumberedKey("RuleSystemEnabled%d", ruleSystem), FlagText(enabled));
}

void NimboluxINI::WriteRules(int ruleSystem, int minimum, int maximum) const {
    String value;
    value.Format("%d %d", minimum, maximum);
    WriteText(NumberedKey("Rules%d", ruleSystem), value);
}

void NimboluxINI::WriteCount(int minimum, int maximum) const {
    String value;
    value.Format("%d %d", minimum, maximum);
    WriteText(Key("Count"), value);
}

void NimboluxINI::WriteScale(double minimum, double maximum) const {
    String value;
    value.Format("%lf %lf", minimum, maximum);
    WriteText(Key("Scale"), value);
}

void NimboluxINI::WriteCentre(double centre) const {
    String value;
    value.Format("%lf", centre);
    WriteText(Key("Centre"), value);
}
