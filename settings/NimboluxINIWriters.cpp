// The writers of a settings profile: each formats its value and writes it at once, one key per
// call, so the file always holds every setting written so far.
#include "settings/NimboluxINI.h"
#include "settings/ProfileValues.h"

namespace {

const char* FlagText(int flag) {
    return flag ? "1" : "0";
}

}  // namespace

bool NimboluxINI::WriteEnabled(int enabled) const {
    return WriteText(Key(profileValues::enabled.key), FlagText(enabled));
}

bool NimboluxINI::WriteMinPoints(int minPoints) const {
    String value;
    value.Format("%d", minPoints);
    return WriteText(Key(profileValues::minPoints.key), value);
}

bool NimboluxINI::WriteMinTime(int minTime) const {
    String value;
    value.Format("%d", minTime);
    return WriteText(Key(profileValues::minTime.key), value);
}

bool NimboluxINI::WriteMinIntensity(int minIntensity) const {
    String value;
    value.Format("%d", minIntensity);
    return WriteText(Key(profileValues::minIntensity.key), value);
}

bool NimboluxINI::WriteRuleSystemEnabled(int ruleSystem, int enabled) const {
    return WriteText(NumberedKey(profileValues::ruleSystemEnabled.key, ruleSystem),
                     FlagText(enabled));
}

bool NimboluxINI::WriteRules(int ruleSystem, int minimum, int maximum) const {
    String value;
    value.Format("%d %d", minimum, maximum);
    return WriteText(NumberedKey(profileValues::rules.key, ruleSystem), value);
}

bool NimboluxINI::WriteCount(int minimum, int maximum) const {
    String value;
    value.Format("%d %d", minimum, maximum);
    return WriteText(Key(profileValues::count.key), value);
}

bool NimboluxINI::WriteScale(double minimum, double maximum) const {
    String value;
    value.Format("%lf %lf", minimum, maximum);
    return WriteText(Key(profileValues::scale.key), value);
}

bool NimboluxINI::WriteCentre(double centre) const {
    String value;
    value.Format("%lf", centre);
    return WriteText(Key(profileValues::centre.key), value);
}
