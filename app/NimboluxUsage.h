// What `nimbolux --help` (or -h) and `nimbolux --version` print. They are answered before the
// application object reads its switch, so neither opens a display or a window; every other
// command line keeps its meaning as the saver's switch.
#ifndef NIMBOLUX_APP_NIMBOLUXUSAGE_H
#define NIMBOLUX_APP_NIMBOLUXUSAGE_H

#include <ostream>

// Prints the usage or the version to `out` when the first word of the command-line tail asks for
// it, and says whether it did.
bool NimboluxPrintInformation(const char* commandLine, std::ostream& out);

#endif
