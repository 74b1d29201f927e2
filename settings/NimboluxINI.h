// One settings profile of the saver: the keys of one colour system in "control.ini", section
// "Screen Saver.Nimbolux". Every read and write goes to the file at once; nothing is cached.
#ifndef NIMBOLUX_SETTINGS_NIMBOLUXINI_H
#define NIMBOLUX_SETTINGS_NIMBOLUXINI_H

#include "IFS/IFS.h"
#include "foundation/String.h"

struct LowerLimit;

class NimboluxINI {
public:
    explicit NimboluxINI(IFSColourSystem colourSystem);

    // Readers: the stored value, or the profile's default when it is missing or unusable.
    int ReadEnabled() const;
    int ReadMinPoints() const;
    int ReadMinTime() const;  // seconds
    int ReadMinIntensity() const;
    int ReadRuleSystemEnabled(int ruleSystem) const;
    void ReadRules(int ruleSystem, int& minimum, int& maximum) const;
    void ReadCount(int& minimum, int& maximum) const;
    void ReadScale(double& minimum, double& maximum) const;
    double ReadCentre() const;

    // Writers store what they are given (checking the values is the caller's business) and
    // return false when the file could not be written.
    bool WriteEnabled(int enabled) const;
    bool WriteMinPoints(int minPoints) const;
    bool WriteMinTime(int minTime) const;
    bool WriteMinIntensity(int minIntensity) const;
    bool WriteRuleSystemEnabled(int ruleSystem, int enabled) const;
    bool WriteRules(int ruleSystem, int minimum, int maximum) const;
    bool WriteCount(int minimum, int maximum) const;
    bool WriteScale(double minimum, double maximum) const;
    bool WriteCentre(double centre) const;

    // The built-in defaults of this profile's colour system; no file access.
    int DefaultEnabled() const;
    int DefaultMinPoints() const;
    int DefaultMinTime() const;
    int DefaultMinIntensity() const;
    int DefaultRuleSystemEnabled(int ruleSystem) const;
    void DefaultRules(int ruleSystem, int& minimum, int& maximum) const;
    void DefaultCount(int& minimum, int& maximum) const;
    void DefaultScale(double& minimum, double& maximum) const;
    double DefaultCentre() const;

    IFSColourSystem colourSystem;
    String keyPrefix;  // the colour system's name and a full stop, e.g. "Shade."

private:
    String Key(const char* name) const;
    String NumberedKey(const char* nameFormat, int ruleSystem) const;
    int ReadInt(const String& key, int defaultValue) const;
    void ReadIntPair(const String& key, const LowerLimit& least, int& minimum, int& maximum) const;
    bool WriteText(const String& key, const char* value) const;
};

#endif
