// Reading a dialog item's text as a number, with GetDlgItemInt's rules: leading blanks are
// skipped, a signed number may start with "-", then come one or more decimal digits and nothing
// else; a value beyond the type's range fails.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGITEMINT_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_DIALOGITEMINT_H

#include <windows.h>

#include <optional>
#include <string_view>

namespace platform::dialog {

// The value as GetDlgItemInt returns it (a signed value in two's complement), or none.
std::optional<UINT> ParseDialogInt(std::string_view text, bool isSigned);

}  // namespace platform::dialog

#endif
