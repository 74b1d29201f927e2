// Every value of a settings profile, once: its key in "control.ini", the limits each of its
// readers applies, and the span of the settings dialog's arrows. The settings reader, the
// dialog's checks, the drawing loop and nimbolux-ifs all take their limits from this table, and
// the built-in defaults are beside it (ProfileDefaults), so a range changes in one line.
//
// The readers are not equally strict, on purpose: the settings reader refuses only what it must
// (a hand-edited file keeps what it can), the dialog asks for sensible values, and the drawing
// loop and the tool accept what the fractal engine can draw with.
#ifndef NIMBOLUX_SETTINGS_PROFILEVALUES_H
#define NIMBOLUX_SETTINGS_PROFILEVALUES_H

#include <climits>
#include <limits>

// The least a value may be: from `value` on, or only above it when `exclusive`; no limit when
// not `limited`.
struct LowerLimit {
    bool limited = false;
    double value = 0.0;
    bool exclusive = false;

    // Whether `x` lies below the limit.
    constexpr bool Refuses(double x) const {
        return limited && (exclusive ? x <= value : x < value);
    }
};

constexpr LowerLimit AtLeast(double value) {
    return {true, value, false};
}
constexpr LowerLimit Above(double value) {
    return {true, value, true};
}
inline constexpr LowerLimit kAnyValue{};
inline constexpr double kNoMost = std::numeric_limits<double>::infinity();

// The dialog's spin arrows (the scroll bar for MinIntensity): they bound only the arrows, not
// what may be typed.
struct SpinLimits {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
};

struct ProfileValue {
    const char* key;    // after the profile's prefix; "%d" stands for the rule-system number
    LowerLimit read;    // what the settings reader takes from the file (of a pair: its minimum)
    LowerLimit typed;   // what the settings dialog accepts in its field (of a pair: the minimum)
    LowerLimit usable;  // what the drawing loop draws with and nimbolux-ifs accepts
    double most;        // the largest usable value
    SpinLimits spin;
};

// clang-format off
namespace profileValues {
//                                          key                    read        typed       usable      most            spin
inline constexpr ProfileValue enabled{          "Enabled",             kAnyValue,  kAnyValue,  kAnyValue,  kNoMost,        {}};
inline constexpr ProfileValue minPoints{        "MinPoints",           kAnyValue,  kAnyValue,  AtLeast(0), kNoMost,        {0, 1000000, 10000}};
// The longest usable MinTime is the one whose milliseconds still fit the 32-bit tick arithmetic.
inline constexpr ProfileValue minTime{          "MinTime",             kAnyValue,  kAnyValue,  AtLeast(0), INT_MAX / 1000, {0, 100, 1}};
inline constexpr ProfileValue count{            "Count",               AtLeast(1), AtLeast(1), AtLeast(1), kNoMost,        {1, 100, 1}};
// More rules than the dialog offers only make the engine allocate without end.
inline constexpr ProfileValue rules{            "Rules%d",             AtLeast(1), AtLeast(2), AtLeast(1), 100,            {2, 100, 1}};
inline constexpr ProfileValue ruleSystemEnabled{"RuleSystemEnabled%d", kAnyValue,  kAnyValue,  kAnyValue,  kNoMost,        {}};
// The view is zoomed by logarithms of the limits: only positive ones can be drawn with.
inline constexpr ProfileValue scale{            "Scale",               kAnyValue,  Above(0),   Above(0),   kNoMost,        {0.1, 10.0, 0.1}};
inline constexpr ProfileValue centre{           "Centre",              AtLeast(0), AtLeast(0), AtLeast(0), kNoMost,        {0.0, 10.0, 0.1}};
// The sum of red, green and blue: white is 255 in every channel.
inline constexpr ProfileValue minIntensity{     "MinIntensity",        kAnyValue,  kAnyValue,  AtLeast(0), 765,            {0, 765, 5}};
}  // namespace profileValues
// clang-format on

#endif
