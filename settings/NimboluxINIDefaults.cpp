// The default queries of a settings profile: the built-in row of its colour system, no file access.
#include "settings/NimboluxINI.h"
#include "settings/ProfileDefaults.h"

int NimboluxINI::DefaultEnabled() const {
    return DefaultsOf(colourSystem).enabled;
}

int NimboluxINI::DefaultMinPoints() const {
    return DefaultsOf(colourSystem).minPoints;
}

int NimboluxINI::DefaultMinTime() const {
    return DefaultsOf(colourSystem).minTime;
}

int NimboluxINI::DefaultMinIntensity() const {
    return DefaultsOf(colourSystem).minIntensity;
}

int NimboluxINI::DefaultRuleSystemEnabled(int ruleSystem) const {
    return RuleSystemEnabledOf(DefaultsOf(colourSystem), ruleSystem);
}

void NimboluxINI::DefaultRules(int ruleSystem, int& minimum, int& maximum) const {
    const IntRange rules = RulesOf(DefaultsOf(colourSystem), ruleSystem);
    minimum = rules.minimum;
    maximum = rules.maximum;
}

void NimboluxINI::DefaultCount(int& minimum, int& maximum) const {
    const IntRange count = DefaultsOf(colourSystem).count;
    minimum = count.minimum;
    maximum = count.maximum;
}

void NimboluxINI::DefaultScale(double& minimum, double& maximum) const {
    const ProfileDefaults& defaults = DefaultsOf(colourSystem);
    minimum = defaults.scaleMinimum;
    maximum = defaults.scaleMaximum;
}

double NimboluxINI::DefaultCentre() const {
    return DefaultsOf(colourSystem).centre;
}
