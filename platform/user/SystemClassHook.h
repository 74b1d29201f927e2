// The system's control classes ("BUTTON", "EDIT", ...) live above USER, in user/controls/, which
// hands USER the call that registers them when it is linked. USER makes that call the first time
// a window is made or a class is looked up, so a program may use the classes by name at once.
#ifndef NIMBOLUX_PLATFORM_USER_SYSTEMCLASSHOOK_H
#define NIMBOLUX_PLATFORM_USER_SYSTEMCLASSHOOK_H

namespace platform::user {

// During static initialisation, before any window exists.
void SetSystemClassRegistrar(void (*registrar)());

// Registers the system's classes unless that has happened; nothing when no registrar was given.
void EnsureSystemClasses();

}  // namespace platform::user

#endif
