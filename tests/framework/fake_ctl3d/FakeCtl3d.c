/* A stand-in for Ctl3d32.dll with its four exports: each call is appended as one line to the
   file named by FAKE_CTL3D_LOG, so a test can see what the framework called and in which order,
   across loads and unloads of the library. */
#include <stdio.h>
#include <stdlib.h>

static void Log(const char* call) {
    const char* path = getenv("FAKE_CTL3D_LOG");
    FILE* file = path ? fopen(path, "a") : NULL;
    if (!file) return;
    fprintf(file, "%s\n", call);
    fclose(file);
}

int Ctl3dRegister(void* instance) {
    Log(instance ? "register" : "register without instance");
    return 1;
}

int Ctl3dUnregister(void* instance) {
    Log(instance ? "unregister" : "unregister without instance");
    return 1;
}

int Ctl3dColorChange(void) {
    Log("colorchange");
    return 1;
}
