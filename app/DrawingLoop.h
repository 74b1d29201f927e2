// The procedure of the saver's drawing thread; its argument is the NimboluxSaver.
#ifndef NIMBOLUX_APP_DRAWINGLOOP_H
#define NIMBOLUX_APP_DRAWINGLOOP_H

#include <windows.h>

// Draws fractals into the saver's window until its stopRequested is set; returns 0.
DWORD WINAPI DrawingLoop(LPVOID saver);

#endif
