// The settings of one profile as the drawing loop uses them, read at each new screen (the rule
// limits at each fractal). The store lets through some hand-edited values the fractal engine
// cannot use; they are brought into range here, where they are used.
#ifndef NIMBOLUX_APP_NIMBOLUXSCREENSETTINGS_H
#define NIMBOLUX_APP_NIMBOLUXSCREENSETTINGS_H

#include <windows.h>

#include "settings/NimboluxINI.h"
#include "settings/ProfileValues.h"

struct NimboluxScreenSettings {
    // The largest of each that can be drawn with (see the profile values' table).
    static constexpr int kMaxMinTimeSeconds = static_cast<int>(profileValues::minTime.most);
    static constexpr int kMaxIntensity = static_cast<int>(profileValues::minIntensity.most);
    static constexpr int kMaxRules = static_cast<int>(profileValues::rules.most);

    // MinPoints, Scale, Count, Centre and MinIntensity of `profile`, each within its range.
    static NimboluxScreenSettings Read(const NimboluxINI& profile);
    // MinTime of `profile` in milliseconds, 0 to kMaxMinTimeSeconds seconds.
    static int ReadMinTimeMs(const NimboluxINI& profile);
    // The rule-count limits of one rule system, 1 <= minimum <= maximum <= kMaxRules.
    static void ReadRules(const NimboluxINI& profile, int ruleSystem, int& minimum, int& maximum);
    // "PointsPerSecond" of the saver's section, shared by the profiles: the drawing rate asked
    // for, 0 (absent, zero or negative) for as fast as possible.
    static int ReadPointsPerSecond();

    int minPoints = 0;
    double scaleMin = 1.0;
    double scaleMax = 1.0;
    int countMin = 1;
    int countMax = 1;
    double centre = 0.0;
    int minIntensity = 0;
};

#endif
