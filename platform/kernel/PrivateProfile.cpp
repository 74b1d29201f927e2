// The Win32 private-profile calls over ProfileText (the file's syntax) and ProfileStore (the
// file on disk).
#include "kernel/LastError.h"
#include "kernel/ProfileStore.h"
#include "kernel/ProfileText.h"
#include "kernel/WindowsDirectory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {
namespace {

// The text of the named file for reading; empty when there is none or it cannot be read. The
// storage is the calling thread's own and is reused, so that a read allocates nothing.
std::string_view ProfileTextOf(LPCSTR fileName) {
    thread_local std::string path;
    thread_local std::string text;
    if (!ProfilePath(fileName, false, path)) return {};
    switch (ReadProfileFile(path, text)) {
        case ProfileRead::Ok:
            SetLastError(ERROR_SUCCESS);
            return text;
        case ProfileRead::Missing:
            SetLastError(ERROR_FILE_NOT_FOUND);
            return {};
        case ProfileRead::Failed:
            SetLastError(Win32ErrorFromErrno(errno));
            return {};
    }
    return {};
}

// A value as the caller sees it: up to an embedded NUL, a pair of enclosing quotes removed.
std::string_view PresentedValue(std::string_view value) {
    value = value.substr(0, value.find('\0'));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Copies one string, truncated to the buffer: the number of characters copied.
DWORD CopyString(std::string_view value, LPSTR buffer, DWORD size) {
    std::size_t length = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
    if (length < value.size()) SetLastError(ERROR_MORE_DATA);
    return static_cast<DWORD>(length);
}

// Copies names, each followed by NUL and the whole by one more NUL. When they do not fit, the
// last one that does is cut short and the result is size - 2 characters long.
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t at = 0;
    for (std::string_view name : names) {
        name = name.substr(0, name.find('\0'));
        if (at + name.size() + 2 > size) {
            // When the previous name filled the buffer to its last byte, nothing more fits.
            std::size_t room = at + 2 <= size ? size - 2 - at : 0;
            std::memcpy(buffer + at, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            SetLastError(ERROR_MORE_DATA);
            return size - 2;
        }
        std::memcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    if (at == 0) buffer[1] = '\0';  // an empty list is two NULs
    return static_cast<DWORD>(at);
}

// The number the text begins with: optional sign and decimal digits; 0 when there are no
// digits; beyond the range of int it stays at the nearest end.
int LeadingInteger(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(limit, magnitude * 10 + (text[at] - '0'));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace
}  // namespace platform

namespace {

// The copy-out of GetWindowsDirectoryA: the length copied, or the size the buffer needs.
UINT CopyDirectory(const std::string& directory, LPSTR buffer, UINT size) {
    if (directory.empty()) return platform::FailWith(ERROR_PATH_NOT_FOUND, 0u);
    if (!buffer || size <= directory.size()) return static_cast<UINT>(directory.size() + 1);
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return static_cast<UINT>(directory.size());
}

}  // namespace

UINT WINAPI GetWindowsDirectoryA(LPSTR buffer, UINT size) {
    return platform::Guarded(
        0u, [&] { return CopyDirectory(platform::WindowsDirectory(), buffer, size); });
}

UINT WINAPI GetStateDirectoryA(LPSTR buffer, UINT size) {
    return platform::Guarded(
        0u, [&] { return CopyDirectory(platform::StateDirectory(), buffer, size); });
}

// Reads never fail: should memory run out, the caller gets its default.
UINT WINAPI GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue,
                                  LPCSTR fileName) {
    using namespace platform;
    if (!appName || !keyName) return static_cast<UINT>(defaultValue);
    return Guarded(static_cast<UINT>(defaultValue), [&] {
        auto value = profile::FindValue(ProfileTextOf(fileName), appName, keyName);
        if (!value) return static_cast<UINT>(defaultValue);
        return static_cast<UINT>(LeadingInteger(PresentedValue(*value)));
    });
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue,
                                      LPSTR returnedString, DWORD size, LPCSTR fileName) {
    using namespace platform;
    if (!returnedString || size == 0) return FailWith(ERROR_INVALID_PARAMETER, DWORD{0});
    // The default loses its trailing blanks, as documented for Win32.
    std::string_view fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
    auto read = [&]() -> DWORD {
        std::string_view text = ProfileTextOf(fileName);
        if (!appName) return CopyList(profile::SectionNames(text), returnedString, size);
        if (!keyName) return CopyList(profile::KeyNames(text, appName), returnedString, size);
        auto value = profile::FindValue(text, appName, keyName);
        return CopyString(value ? PresentedValue(*value) : fallback, returnedString, size);
    };
    constexpr DWORD kFailed = 0xFFFFFFFF;
    DWORD length = Guarded(kFailed, read);
    if (length != kFailed) return length;
    if (!appName || !keyName) return CopyList({}, returnedString, size);
    return CopyString(fallback, returnedString, size);
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR string,
                                       LPCSTR fileName) {
    using namespace platform;
    // Names or values with line breaks (or a key with "=") would write lines of another
    // meaning into the file; they are refused rather than stored.
    if (!appName || !profile::IsValidSectionName(appName) ||
        (keyName && !profile::IsValidKeyName(keyName)) ||
        (keyName && string && !profile::IsValidValue(string)))
        return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    return Guarded(FALSE, [&] {
        std::string path;
        if (!ProfilePath(fileName, true, path)) return FALSE;
        bool written = EditProfileFile(path, [&](std::string_view text) {
            if (!keyName) return profile::WithSectionDeleted(text, appName);
            if (!string) return profile::WithKeyDeleted(text, appName, keyName);
            return profile::WithKeySet(text, appName, keyName, string);
        });
        if (!written) return FALSE;
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    });
}
