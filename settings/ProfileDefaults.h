// The built-in settings of each colour-system profile, used whenever "control.ini" holds nothing
// usable and by the settings dialog's Defaults command.
#ifndef NIMBOLUX_SETTINGS_PROFILEDEFAULTS_H
#define NIMBOLUX_SETTINGS_PROFILEDEFAULTS_H

constexpr int ruleSystemCount = 5;

struct IntRange {
    int minimum;
    int maximum;
};

struct ProfileDefaults {
    int enabled;
    int minPoints;
    int minTime;  // seconds
    IntRange count;
    IntRange rules[ruleSystemCount];
    int ruleSystemEnabled[ruleSystemCount];
    double scaleMinimum;
    double scaleMaximum;
    double centre;
    int minIntensity;
};

// The row of a colour system (0 Solid, 1 Shade, 2 Intensity); any other number gets Solid's row.
const ProfileDefaults& DefaultsOf(int colourSystem);

// The defaults of a rule system's rule counts; a number outside 0 to 4 gets Linear's.
IntRange RulesOf(const ProfileDefaults& defaults, int ruleSystem);
int RuleSystemEnabledOf(const ProfileDefaults& defaults, int ruleSystem);

#endif
