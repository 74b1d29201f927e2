// What a resource script says, as the compiler reads it: dialogs, icons and strings, with every
// name already turned into its number.
#ifndef NIMBOLUX_RC_SCRIPT_H
#define NIMBOLUX_RC_SCRIPT_H

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// Where a piece of the script stands, for messages.
struct Place {
    std::string file;
    int line = 0;
};

// A failure to read the script: "FILE:LINE: message".
struct CompileError {
    Place place;
    std::string message;
};

// A resource's name: a number, or a word (kept in capitals) when `isName`.
struct ResourceName {
    bool isName = false;
    std::uint16_t id = 0;
    std::string name;
};

struct Control {
    std::string kind;       // a predefined class ("BUTTON", "EDIT", ...) or empty for `className`
    std::string className;  // a class named by string
    bool hasText = false;
    bool textIsResource = false;  // an ICON's picture: the text is MAKEINTRESOURCEA(textId)
    std::string text;
    std::uint16_t textId = 0;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
};

struct Dialog {
    ResourceName name;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    bool hasCaption = false;
    std::string caption;
    bool hasFont = false;
    int pointSize = 0;
    std::string fontName;
    std::string className;
    std::vector<Control> controls;
};

struct IconFile {
    std::string path;  // as found, for the dependency list
    int width = 0;
    int height = 0;
    std::string bytes;
};

struct Icon {
    ResourceName name;
    std::vector<IconFile> files;
};

struct StringEntry {
    std::uint32_t id = 0;
    std::string text;
};

struct Script {
    std::string file;
    std::vector<Dialog> dialogs;
    std::vector<Icon> icons;
    std::vector<StringEntry> strings;
    std::vector<std::string> inputs;  // every file read: the script, its headers, its icons
};

}  // namespace rc

#endif
