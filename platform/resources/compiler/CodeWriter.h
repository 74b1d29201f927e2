// Writing a Script as C++: constant dialog templates, icon pictures and strings in the layout of
// resources/ResourceTable.h, and the registration that adds them to the program.
#ifndef NIMBOLUX_RC_CODEWRITER_H
#define NIMBOLUX_RC_CODEWRITER_H

#include <ostream>

#include "Script.h"

namespace rc {

void WriteCode(const Script& script, std::ostream& out);

}  // namespace rc

#endif
