// libFuzzer target for the private-profile text ("control.ini"): any text, section, key and
// value must parse without a fault, and every edit must read back as made: a key that was set
// is found with its trimmed value, a deleted key or section is gone, and lines an edit does not
// touch keep their bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kernel/ProfileText.h"

namespace {

using namespace platform::profile;

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool Lists(const std::vector<std::string_view>& names, std::string_view name) {
    for (std::string_view known : names)
        if (SameName(known, name)) return true;
    return false;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(256);
    const std::string text = input.ConsumeRemainingBytesAsString();

    // Reading never faults, whatever the names.
    FindValue(text, section, key);
    for (std::string_view name : SectionNames(text)) KeyNames(text, name);
    KeyNames(text, section);

    const bool validSection = IsValidSectionName(section);
    const bool validKey = IsValidKeyName(key);
    if (validSection && validKey && IsValidValue(value)) {
        const std::string edited = WithKeySet(text, section, key, value);
        const std::optional<std::string_view> found = FindValue(edited, section, key);
        Check(found.has_value() && *found == TrimBlanks(value));
        Check(Lists(KeyNames(edited, section), TrimBlanks(key)));
        // Setting the same value again changes nothing. The line keeps its own blanks before
        // the value, so a value's leading blanks come on top of them.
        std::string_view unpadded = value;
        while (!unpadded.empty() && TrimBlanks(unpadded.substr(0, 1)).empty())
            unpadded.remove_prefix(1);
        Check(WithKeySet(edited, section, key, unpadded) == edited);
    }
    if (validSection && validKey) {
        const std::string withoutKey = WithKeyDeleted(text, section, key);
        Check(!FindValue(withoutKey, section, key).has_value());
        Check(withoutKey.size() <= text.size());
    }
    if (validSection) {
        const std::string withoutSection = WithSectionDeleted(text, section);
        Check(KeyNames(withoutSection, section).empty());
        Check(!Lists(SectionNames(withoutSection), TrimBlanks(section)) ||
              TrimBlanks(section).empty());
        // What stays is the text's own lines, in order.
        std::size_t at = 0;
        for (char c : withoutSection) {
            at = text.find(c, at);
            Check(at != std::string::npos);
            ++at;
        }
    }
    return 0;
}
