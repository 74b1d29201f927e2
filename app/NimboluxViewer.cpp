#include "app/NimboluxViewer.h"

NimboluxViewer::NimboluxViewer() : changed(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}

NimboluxViewer::~NimboluxViewer() {
    if (changed) CloseHandle(changed);
}

void NimboluxViewer::Set(bool canSee) {
    // The value first: a thread woken by the event must find it.
    sees.store(canSee);
    if (changed) SetEvent(changed);
}
