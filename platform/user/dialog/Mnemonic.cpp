#include "user/dialog/Mnemonic.h"

namespace platform::dialog {

unsigned char UpperLatin1(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    // à..þ except ÷ map to À..Þ; ß and ÿ have no single upper-case letter in Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    return c;
}

unsigned char MnemonicOf(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return UpperLatin1(static_cast<unsigned char>(text[i + 1]));
        ++i;
    }
    return 0;
}

}  // namespace platform::dialog
