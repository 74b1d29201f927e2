#include "user/SystemClassHook.h"

namespace platform::user {

namespace {

// Null until static initialisation fills it in, and read only after it.
using Registrar = void (*)();
constinit Registrar systemClasses = nullptr;

}  // namespace

void SetSystemClassRegistrar(void (*registrar)()) {
    systemClasses = registrar;
}

void EnsureSystemClasses() {
    if (systemClasses) systemClasses();
}

}  // namespace platform::user
