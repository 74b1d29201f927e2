#include "settings/NimboluxINI.h"

#include <windows.h>

#include "settings/NumberScan.h"
#include "settings/ProfileDefaults.h"
#include "settings/ProfileValues.h"

namespace {

const char settingsFile[] = "control.ini";
const char settingsSection[] = "Screen Saver.Nimbolux";

// At most 255 characters of a value are looked at.
constexpr int valueBufferSize = 256;

struct ValueText {
    char text[valueBufferSize];
    bool present;
};

ValueText ReadValueText(const String& key) {
    ValueText value{};
    const DWORD length = GetPrivateProfileStringA(settingsSection, key, "", value.text,
                                                  sizeof value.text, settingsFile);
    value.present = length > 0;
    return value;
}

// Every colour system has a name; an unknown number gets an empty one rather than a null string.
const char* ColourSystemName(IFSColourSystem colourSystem) {
    const char* name = colourSystemNames.ValueOf(colourSystem);
    return name ? name : "";
}

}  // namespace

NimboluxINI::NimboluxINI(IFSColourSystem colourSystem)
    : colourSystem(colourSystem), keyPrefix(String(ColourSystemName(colourSystem)) + ".") {}

String NimboluxINI::Key(const char* name) const {
    return keyPrefix + name;
}

String NimboluxINI::NumberedKey(const char* nameFormat, int ruleSystem) const {
    String name;
    name.Format(nameFormat, ruleSystem);
    return keyPrefix + name;
}

int NimboluxINI::ReadInt(const String& key, int defaultValue) const {
    return static_cast<int>(
        GetPrivateProfileIntA(settingsSection, key, defaultValue, settingsFile));
}

// The caller has put the defaults into minimum and maximum; a bad pair (out of order, or its
// minimum below `least`) leaves both untouched.
void NimboluxINI::ReadIntPair(const String& key, const LowerLimit& least, int& minimum,
                              int& maximum) const {
    const ValueText value = ReadValueText(key);
    if (!value.present) return;
    const char* cursor = value.text;
    int first = 0;
    int second = 0;
    if (!ScanInt(cursor, first) || !ScanInt(cursor, second)) return;
    if (first > second || least.Refuses(first)) return;
    minimum = first;
    maximum = second;
}

bool NimboluxINI::WriteText(const String& key, const char* value) const {
    // A failed write leaves the file as it was; the caller decides whom to tell.
    return WritePrivateProfileStringA(settingsSection, key, value, settingsFile) != FALSE;
}

// The integer values are taken as they are: the drawing loop brings them into range.
int NimboluxINI::ReadEnabled() const {
    return ReadInt(Key(profileValues::enabled.key), DefaultEnabled());
}

int NimboluxINI::ReadMinPoints() const {
    return ReadInt(Key(profileValues::minPoints.key), DefaultMinPoints());
}

int NimboluxINI::ReadMinTime() const {
    return ReadInt(Key(profileValues::minTime.key), DefaultMinTime());
}

int NimboluxINI::ReadMinIntensity() const {
    return ReadInt(Key(profileValues::minIntensity.key), DefaultMinIntensity());
}

int NimboluxINI::ReadRuleSystemEnabled(int ruleSystem) const {
    return ReadInt(NumberedKey(profileValues::ruleSystemEnabled.key, ruleSystem),
                   DefaultRuleSystemEnabled(ruleSystem));
}

void NimboluxINI::ReadRules(int ruleSystem, int& minimum, int& maximum) const {
    DefaultRules(ruleSystem, minimum, maximum);
    ReadIntPair(NumberedKey(profileValues::rules.key, ruleSystem), profileValues::rules.read,
                minimum, maximum);
}

void NimboluxINI::ReadCount(int& minimum, int& maximum) const {
    DefaultCount(minimum, maximum);
    ReadIntPair(Key(profileValues::count.key), profileValues::count.read, minimum, maximum);
}

void NimboluxINI::ReadScale(double& minimum, double& maximum) const {
    DefaultScale(minimum, maximum);
    const ValueText value = ReadValueText(Key(profileValues::scale.key));
    if (!value.present) return;
    const char* cursor = value.text;
    double first = 0.0;
    double second = 0.0;
    if (!ScanReal(cursor, first) || !ScanReal(cursor, second)) return;
    // Zero and negative limits pass: the drawing loop is where they are dealt with.
    if (first > second || profileValues::scale.read.Refuses(first)) return;
    minimum = first;
    maximum = second;
}

double NimboluxINI::ReadCentre() const {
    const ValueText value = ReadValueText(Key(profileValues::centre.key));
    if (!value.present) return DefaultCentre();
    const char* cursor = value.text;
    double centre = 0.0;
    if (!ScanReal(cursor, centre) || profileValues::centre.read.Refuses(centre))
        return DefaultCentre();
    return centre;
}
