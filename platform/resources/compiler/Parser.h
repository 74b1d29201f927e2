// Reading a resource script into a Script: DIALOG with STYLE, EXSTYLE, CAPTION, FONT and CLASS
// and its controls (CONTROL, LTEXT, RTEXT, CTEXT, GROUPBOX, PUSHBUTTON, DEFPUSHBUTTON,
// AUTOCHECKBOX, CHECKBOX, EDITTEXT, COMBOBOX, SCROLLBAR, ICON); ICON with one PNG file per size;
// STRINGTABLE. Styles combine names and numbers with "|" and drop a default with "NOT".
#ifndef NIMBOLUX_RC_PARSER_H
#define NIMBOLUX_RC_PARSER_H

#include <string>

#include "Script.h"

namespace rc {

// Throws CompileError at the first thing it cannot read.
Script ParseScript(const std::string& file);

}  // namespace rc

#endif
