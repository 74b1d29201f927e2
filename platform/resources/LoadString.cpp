// LoadStringA: a string of the program's string tables, copied and always terminated.
#include <windows.h>

#include <cstring>

#include "kernel/LastError.h"
#include "resources/Registry.h"

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    // Win32 leaves size 0 undefined for the 8-bit call; here it copies nothing.
    if (!buffer || size < 1) return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    const platform::resources::StringResource* found =
        platform::resources::FindProgramString(instance, id);
    if (!found) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t length = found->length;
    if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, found->text, length);
    buffer[length] = '\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(length);
}
