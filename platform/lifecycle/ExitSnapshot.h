// NIMBOLUX_SNAPSHOT: the headless screen written to a PNG file when the program ends. USER wires
// it, as it knows both the backend whose screen it is and the PNG writer of GDI.
#ifndef NIMBOLUX_PLATFORM_LIFECYCLE_EXITSNAPSHOT_H
#define NIMBOLUX_PLATFORM_LIFECYCLE_EXITSNAPSHOT_H

namespace platform::user {

// Called once the process's backend has started: with NIMBOLUX_SNAPSHOT set, arranges for the
// write at process exit.
void ArmExitSnapshot();

// Writes the screen to NIMBOLUX_SNAPSHOT's file if it is set, the screen is memory and this has
// not happened yet; the program's exit path calls it, and it also runs at normal process exit.
// Returns whether a file was written.
bool WriteExitSnapshot();
// Whether a snapshot was asked for and could not be written; the program then exits non-zero.
bool SnapshotFailed();

}  // namespace platform::user

#endif
