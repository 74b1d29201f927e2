#include "app/NimboluxScreenSettings.h"

#include <algorithm>
#include <cmath>

NimboluxScreenSettings NimboluxScreenSettings::Read(const NimboluxINI& profile) {
    NimboluxScreenSettings settings;
    // A negative minimum asks for nothing.
    settings.minPoints = std::max(profile.ReadMinPoints(), 0);

    // The view is zoomed by logarithms of the limits: they must be finite, positive and in
    // order, or the profile's own defaults serve.
    profile.ReadScale(settings.scaleMin, settings.scaleMax);
    if (!std::isfinite(settings.scaleMin) || !std::isfinite(settings.scaleMax) ||
        settings.scaleMin <= 0.0 || settings.scaleMax < settings.scaleMin) {
        profile.DefaultScale(settings.scaleMin, settings.scaleMax);
    }

    profile.ReadCount(settings.countMin, settings.countMax);
    if (settings.countMin < 1 || settings.countMax < settings.countMin) {
        profile.DefaultCount(settings.countMin, settings.countMax);
    }

    settings.centre = profile.ReadCentre();
    if (!std::isfinite(settings.centre) || settings.centre < 0.0) {
        settings.centre = profile.DefaultCentre();
    }

    settings.minIntensity = std::clamp(profile.ReadMinIntensity(), 0, kMaxIntensity);
    return settings;
}

int NimboluxScreenSettings::ReadMinTimeMs(const NimboluxINI& profile) {
    return std::clamp(profile.ReadMinTime(), 0, kMaxMinTimeSeconds) * 1000;
}

void NimboluxScreenSettings::ReadRules(const NimboluxINI& profile, int ruleSystem, int& minimum,
                                       int& maximum) {
    profile.ReadRules(ruleSystem, minimum, maximum);
    if (minimum < 1 || maximum < minimum) profile.DefaultRules(ruleSystem, minimum, maximum);
    minimum = std::min(minimum, kMaxRules);
    maximum = std::min(maximum, kMaxRules);
}

int NimboluxScreenSettings::ReadPointsPerSecond() {
    const int rate = static_cast<int>(
        GetPrivateProfileIntA("Screen Saver.Nimbolux", "PointsPerSecond", 0, "control.ini"));
    return std::max(rate, 0);
}
