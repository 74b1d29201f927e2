// Modules over the dynamic loader. A module handle is the loader's own handle, accepted back only
// while it is in our registry, so a stale or made-up handle fails instead of reaching dlsym.
#include "kernel/LastError.h"

#include <dlfcn.h>

#include <strings.h>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct Module {
    std::string name;   // as the program asked for it; empty for the program itself
    int loadCount = 0;  // LoadLibraryA calls not yet matched by FreeLibrary
    bool program = false;
};

class ModuleRegistry {
public:
    static ModuleRegistry& Instance() {
        static ModuleRegistry* registry = new ModuleRegistry;  // lives as long as the loader
        return *registry;
    }

    HMODULE Program() {
        std::lock_guard lock(mutex);
        if (!program) {
            program = dlopen(nullptr, RTLD_LAZY);
            modules[program].program = true;
        }
        return ToHandle(program);
    }

    HMODULE Find(const char* name) {
        std::lock_guard lock(mutex);
        for (auto& [handle, module] : modules)
            if (!module.program && strcasecmp(module.name.c_str(), name) == 0)
                return ToHandle(handle);
        // Loaded by someone else (a library the program links against)?
        void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
        if (!handle) return nullptr;
        dlclose(handle);  // NOLOAD still counted a reference
        modules[handle].name = name;
        return ToHandle(handle);
    }

    HMODULE Load(const char* name) {
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        std::lock_guard lock(mutex);
        Module& module = modules[handle];
        if (module.name.empty() && !module.program) module.name = name;
        ++module.loadCount;
        return ToHandle(handle);
    }

    bool Free(HMODULE module) {
        std::lock_guard lock(mutex);
        auto it = modules.find(FromHandle(module));
        if (it == modules.end()) return false;
        if (it->second.program) return true;
        if (it->second.loadCount == 0) return false;
        dlclose(it->first);
        if (--it->second.loadCount == 0) modules.erase(it);
        return true;
    }

    // The loader's handle, or null when `module` is not one of ours.
    void* Resolve(HMODULE module) {
        std::lock_guard lock(mutex);
        auto it = modules.find(FromHandle(module));
        return it == modules.end() ? nullptr : it->first;
    }

private:
    static HMODULE ToHandle(void* handle) { return static_cast<HMODULE>(handle); }
    static void* FromHandle(HMODULE module) { return static_cast<void*>(module); }

    std::mutex mutex;
    void* program = nullptr;
    std::map<void*, Module> modules;
};

}  // namespace
}  // namespace platform

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    return platform::Guarded(HMODULE{}, [&] {
        auto& registry = platform::ModuleRegistry::Instance();
        if (!moduleName) return registry.Program();
        HMODULE module = registry.Find(moduleName);
        if (!module) return platform::FailWith(ERROR_MOD_NOT_FOUND, HMODULE{});
        return module;
    });
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !*fileName) return platform::FailWith(ERROR_INVALID_PARAMETER, HMODULE{});
    return platform::Guarded(HMODULE{}, [&] {
        HMODULE module = platform::ModuleRegistry::Instance().Load(fileName);
        if (!module) return platform::FailWith(ERROR_MOD_NOT_FOUND, HMODULE{});
        SetLastError(ERROR_SUCCESS);
        return module;
    });
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    void* handle = platform::ModuleRegistry::Instance().Resolve(module);
    if (!handle) return platform::FailWith(ERROR_INVALID_HANDLE, FARPROC{});
    // Exports by ordinal (a small integer in place of the name) do not exist here.
    if (IS_INTRESOURCE(procName)) return platform::FailWith(ERROR_PROC_NOT_FOUND, FARPROC{});
    void* symbol = dlsym(handle, procName);
    if (!symbol) return platform::FailWith(ERROR_PROC_NOT_FOUND, FARPROC{});
    FARPROC address;
    static_assert(sizeof address == sizeof symbol);
    std::memcpy(&address, &symbol, sizeof address);
    return address;
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    if (!platform::ModuleRegistry::Instance().Free(module))
        return platform::FailWith(ERROR_INVALID_HANDLE, FALSE);
    return TRUE;
}
