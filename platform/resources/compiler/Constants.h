// The names a script may use without defining them: window, dialog and control styles and the
// dialog command identifiers, with the values of our <windows.h>.
#ifndef NIMBOLUX_RC_CONSTANTS_H
#define NIMBOLUX_RC_CONSTANTS_H

#include <string>

namespace rc {

// False when `name` is none of them.
bool LookUpConstant(const std::string& name, long long& value);

}  // namespace rc

#endif
