// The lower limits of the profile values' table: inclusive, exclusive and none, and a value that
// is not a number, which every check of the settings has always let through.
#include "settings/ProfileValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ProfileValues, LowerLimitsRefuseOnlyWhatLiesBelowThem) {
    struct Case {
        LowerLimit limit;
        double x;
        bool refused;
    } cases[] = {
        {AtLeast(2), 1.0, true},
        {AtLeast(2), 2.0, false},
        {AtLeast(2), 3.0, false},
        {Above(0), 0.0, true},
        {Above(0), -1.0, true},
        {Above(0), 0.0001, false},
        {kAnyValue, -HUGE_VAL, false},
        {kAnyValue, 1e300, false},
        {AtLeast(0), std::nan(""), false},
        {Above(0), std::nan(""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.limit.Refuses(c.x), c.refused) << c.limit.value << " " << c.x;
}

TEST(ProfileValues, EachLimitIsNoLooserThanTheSettingsReadersAndTheDrawingLoopsOwn) {
    // What the dialog accepts can always be read back and drawn with.
    for (const ProfileValue& value : {profileValues::count, profileValues::rules,
                                      profileValues::scale, profileValues::centre}) {
        EXPECT_FALSE(value.read.Refuses(value.typed.value)) << value.key;
        EXPECT_FALSE(value.usable.Refuses(value.typed.value + (value.typed.exclusive ? 1e-9 : 0)))
            << value.key;
        EXPECT_LE(value.spin.maximum, value.most) << value.key;
    }
}

}  // namespace
