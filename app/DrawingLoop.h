// The procedure of the saver's drawing thread; its argument is the NimboluxSaver.
#ifndef NIMBOLUX_APP_DRAWINGLOOP_H
#define NIMBOLUX_APP_DRAWINGLOOP_H

#include <windows.h>

#include <functional>

class NimboluxSaver;

// Draws fractals into the saver's window until its stopRequested is set; returns 0.
DWORD WINAPI DrawingLoop(LPVOID saver);

// Runs `draw` as the drawing thread's work. Should it throw (memory or threads running short:
// std::bad_alloc, std::system_error), the saver says so on standard error, notes the failure
// (the program then ends with status 1) and closes its window, instead of the process ending
// on an uncaught exception.
DWORD RunDrawingThread(NimboluxSaver& saver, const std::function<void(NimboluxSaver&)>& draw);

#endif
