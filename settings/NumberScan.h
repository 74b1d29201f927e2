// Reading numbers from the front of a settings value the way "%d" and "%lf" do (white space
// skipped, optional sign, decimal digits or the usual real notation, the rest left alone), except
// that a number which does not fit its type is not converted instead of being undefined.
#ifndef NIMBOLUX_SETTINGS_NUMBERSCAN_H
#define NIMBOLUX_SETTINGS_NUMBERSCAN_H

// On success the number goes to value, cursor moves past it and the result is true; otherwise
// neither changes.
bool ScanInt(const char*& cursor, int& value);

// Infinities and NaN count as not converted: no setting can use them.
bool ScanReal(const char*& cursor, double& value);

#endif
