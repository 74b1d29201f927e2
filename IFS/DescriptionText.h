// Small text helpers shared by the description reader and writer.
#ifndef NIMBOLUX_IFS_DESCRIPTIONTEXT_H
#define NIMBOLUX_IFS_DESCRIPTIONTEXT_H

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "IFS/IFSNameTable.h"

// v in printf's "%.<precision>g" form, independent of the locale.
void WriteGeneral(std::ostream& out, double v, int precision);

std::string_view TrimWhiteSpace(std::string_view text);

// The text of a file as a message may show it: at most 32 bytes, every byte that is not
// printable ASCII (and the backslash) written as \xNN, and "..." when there was more.
std::string QuotedText(std::string_view text);

// The word at the start of `text` (up to the next white space), quoted for a message:
// "'abc'".
std::string QuotedWord(std::string_view text);

// The value of the first entry whose name matches the text, or -1. A text holding a NUL byte
// names nothing.
template <typename E>
E LookUpName(const IFSNameTable<E>& table, std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return E(-1);
    std::string_view::size_type length = text.size();
    // Names are short; a long text cannot match and needs no copy.
    if (length > 64) return E(-1);
    char name[65];
    text.copy(name, length);
    name[length] = '\0';
    const char* asName = name;
    return table.KeyOf(asName);
}

#endif
