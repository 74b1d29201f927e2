#include "CodeWriter.h"

#include <cstdio>
#include <string>

namespace rc {
namespace {

// A C++ string literal of any bytes; octal escapes always have three digits, so a following
// digit cannot join them.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out.push_back(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08xu", value);
    return text;
}

const char* KindName(const std::string& kind) {
    if (kind == "BUTTON") return "Button";
    if (kind == "EDIT") return "Edit";
    if (kind == "STATIC") return "Static";
    if (kind == "LISTBOX") return "ListBox";
    if (kind == "SCROLLBAR") return "ScrollBar";
    if (kind == "COMBOBOX") return "ComboBox";
    return "Named";
}

std::string NameOf(const ResourceName& name) {
    // Appended, not `"text" + std::string`: GCC 12 at -O3 warns falsely (-Wrestrict) there.
    if (!name.isName) return std::string("{").append(std::to_string(name.id)).append(", nullptr}");
    return std::string("{0, ").append(Literal(name.name)).append("}");
}

void WriteDialog(const Dialog& dialog, std::size_t index, std::ostream& out) {
    const std::string items = "kDialog" + std::to_string(index) + "Items";
    if (!dialog.controls.empty()) {
        out << "const DialogItemTemplate " << items << "[] = {\n";
        for (const Control& c : dialog.controls) {
            out << "    {.kind = DialogControlKind::" << KindName(c.kind)
                << ", .className = " << (c.className.empty() ? "nullptr" : Literal(c.className))
                << ", .text = "
                << (c.textIsResource ? "MAKEINTRESOURCEA(" + std::to_string(c.textId) + ")"
                    : c.hasText      ? Literal(c.text)
                                     : std::string("nullptr"))
                << ", .id = " << c.id << ", .x = " << c.x << ", .y = " << c.y << ", .cx = " << c.cx
                << ", .cy = " << c.cy << ", .style = " << Hex(c.style)
                << ", .exStyle = " << Hex(c.exStyle) << "},\n";
        }
        out << "};\n";
    }
    out << "const DialogTemplate kDialog" << index << " = {.style = " << Hex(dialog.style)
        << ", .exStyle = " << Hex(dialog.exStyle)
        << ", .caption = " << (dialog.hasCaption ? Literal(dialog.caption) : "nullptr")
        << ", .fontName = " << (dialog.hasFont ? Literal(dialog.fontName) : "nullptr")
        << ", .pointSize = " << dialog.pointSize << ", .x = " << dialog.x << ", .y = " << dialog.y
        << ", .cx = " << dialog.cx << ", .cy = " << dialog.cy
        << ", .items = " << (dialog.controls.empty() ? "nullptr" : items)
        << ", .itemCount = " << dialog.controls.size()
        << ", .className = " << (dialog.className.empty() ? "nullptr" : Literal(dialog.className))
        << "};\n";
}

void WriteIcon(const Icon& icon, std::size_t index, std::ostream& out) {
    const std::string prefix = "kIcon" + std::to_string(index);
    for (std::size_t f = 0; f < icon.files.size(); ++f) {
        out << "const unsigned char " << prefix << "Png" << f << "[] = {";
        const std::string& bytes = icon.files[f].bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % 16 == 0) out << "\n   ";
            out << ' ' << static_cast<int>(static_cast<unsigned char>(bytes[i])) << ',';
        }
        out << "\n};\n";
    }
    out << "const resources::IconImage " << prefix << "Images[] = {\n";
    for (std::size_t f = 0; f < icon.files.size(); ++f)
        out << "    {" << icon.files[f].width << ", " << icon.files[f].height << ", " << prefix
            << "Png" << f << ", sizeof " << prefix << "Png" << f << "},  // " << icon.files[f].path
            << "\n";
    out << "};\n";
    out << "const resources::IconGroup " << prefix << " = {" << prefix << "Images, "
        << icon.files.size() << "};\n";
}

}  // namespace

void WriteCode(const Script& script, const std::string& symbol, std::ostream& out) {
    // The script's name without its folder, so that the program holds no path of the build.
    const std::string name = script.file.substr(script.file.rfind('/') + 1);
    out << "// Made by nimbolux-rc from " << name << "; change the script, not this file.\n"
        << "#include \"resources/ResourceTable.h\"\n\n"
        << "namespace {\n\n"
        << "using platform::DialogControlKind;\n"
        << "using platform::DialogItemTemplate;\n"
        << "using platform::DialogTemplate;\n"
        << "namespace resources = platform::resources;\n\n";
    for (std::size_t i = 0; i < script.dialogs.size(); ++i) WriteDialog(script.dialogs[i], i, out);
    for (std::size_t i = 0; i < script.icons.size(); ++i) WriteIcon(script.icons[i], i, out);

    const std::size_t resourceCount = script.dialogs.size() + script.icons.size();
    if (resourceCount > 0) {
        out << "\nconst resources::Resource kResources[] = {\n";
        for (std::size_t i = 0; i < script.dialogs.size(); ++i)
            out << "    {5, " << NameOf(script.dialogs[i].name) << ", &kDialog" << i
                << ", sizeof kDialog" << i << "},\n";
        for (std::size_t i = 0; i < script.icons.size(); ++i)
            out << "    {14, " << NameOf(script.icons[i].name) << ", &kIcon" << i
                << ", sizeof kIcon" << i << "},\n";
        out << "};\n";
    }
    if (!script.strings.empty()) {
        out << "\nconst resources::StringResource kStrings[] = {\n";
        for (const StringEntry& entry : script.strings)
            out << "    {" << entry.id << "u, " << Literal(entry.text) << ", " << entry.text.size()
                << "},\n";
        out << "};\n";
    }
    // The table under the name the build gives (extern "C", so that the build can name it to the
    // linker), and its address in the section the resource lookup walks.
    out << "\n}  // namespace\n\n"
        << "extern \"C\" const platform::resources::ResourceTable " << symbol << ";\n"
        << "const platform::resources::ResourceTable " << symbol << " = {" << Literal(name) << ", "
        << (resourceCount ? "kResources" : "nullptr") << ", " << resourceCount << ", "
        << (script.strings.empty() ? "nullptr" : "kStrings") << ", " << script.strings.size()
        << "};\n\n"
        << "namespace {\n"
        << "[[gnu::used, gnu::section(NIMBOLUX_RESOURCE_SECTION)]]\n"
        << "const platform::resources::ResourceTable* const kEntry = &" << symbol << ";\n"
        << "}  // namespace\n";
}

}  // namespace rc
