#include "app/NimboluxScreenSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// The least usable value of an integer setting.
int Least(const ProfileValue& value) {
    return static_cast<int>(value.usable.value);
}

}  // namespace

NimboluxScreenSettings NimboluxScreenSettings::Read(const NimboluxINI& profile) {
    NimboluxScreenSettings settings;
    // A negative minimum asks for nothing.
    settings.minPoints = std::max(profile.ReadMinPoints(), Least(profileValues::minPoints));

    // The view is zoomed by logarithms of the limits: they must be finite, positive and in
    // order, or the profile's own defaults serve.
    profile.ReadScale(settings.scaleMin, settings.scaleMax);
    if (!std::isfinite(settings.scaleMin) || !std::isfinite(settings.scaleMax) ||
        profileValues::scale.usable.Refuses(settings.scaleMin) ||
        settings.scaleMax < settings.scaleMin) {
        profile.DefaultScale(settings.scaleMin, settings.scaleMax);
    }

    profile.ReadCount(settings.countMin, settings.countMax);
    if (profileValues::count.usable.Refuses(settings.countMin) ||
        settings.countMax < settings.countMin) {
        profile.DefaultCount(settings.countMin, settings.countMax);
    }

    settings.centre = profile.ReadCentre();
    if (!std::isfinite(settings.centre) || profileValues::centre.usable.Refuses(settings.centre)) {
        settings.centre = profile.DefaultCentre();
    }

    settings.minIntensity =
        std::clamp(profile.ReadMinIntensity(), Least(profileValues::minIntensity), kMaxIntensity);
    return settings;
}

int NimboluxScreenSettings::ReadMinTimeMs(const NimboluxINI& profile) {
    return std::clamp(profile.ReadMinTime(), Least(profileValues::minTime), kMaxMinTimeSeconds) *
           1000;
}

void NimboluxScreenSettings::ReadRules(const NimboluxINI& profile, int ruleSystem, int& minimum,
                                       int& maximum) {
    profile.ReadRules(ruleSystem, minimum, maximum);
    if (profileValues::rules.usable.Refuses(minimum) || maximum < minimum)
        profile.DefaultRules(ruleSystem, minimum, maximum);
    minimum = std::min(minimum, kMaxRules);
    maximum = std::min(maximum, kMaxRules);
}

int NimboluxScreenSettings::ReadPointsPerSecond() {
    const int rate = static_cast<int>(
        GetPrivateProfileIntA("Screen Saver.Nimbolux", "PointsPerSecond", 0, "control.ini"));
    return std::max(rate, 0);
}
