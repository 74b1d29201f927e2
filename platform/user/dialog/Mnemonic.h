// The "&" mnemonic of a control's text: the character after a single "&" ("&&" is a plain "&").
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_MNEMONIC_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_MNEMONIC_H

#include <string_view>

namespace platform::dialog {

// The mnemonic character in upper case (Latin-1), or 0 when the text has none.
unsigned char MnemonicOf(std::string_view text);

// Latin-1 upper case.
unsigned char UpperLatin1(unsigned char c);

}  // namespace platform::dialog

#endif
