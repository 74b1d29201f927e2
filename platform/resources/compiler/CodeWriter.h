// Writing a Script as C++: constant dialog templates, icon pictures and strings in the layout of
// resources/ResourceTable.h, as one ResourceTable named `symbol` (a C identifier) whose address
// goes into the section the program's resource lookup reads.
#ifndef NIMBOLUX_RC_CODEWRITER_H
#define NIMBOLUX_RC_CODEWRITER_H

#include <ostream>
#include <string>

#include "Script.h"

namespace rc {

void WriteCode(const Script& script, const std::string& symbol, std::ostream& out);

}  // namespace rc

#endif
