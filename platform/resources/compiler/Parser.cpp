#include "Parser.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "Constants.h"
#include "Lexer.h"
#include "PngSize.h"

namespace rc {
namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Describe(const Token& token) {
    switch (token.kind) {
        case Token::Number:
            return "the number " + token.text;
        case Token::String:
            return "a string";
        case Token::Name:
        case Token::Punct:
            return "'" + token.text + "'";
        case Token::End:
            break;
    }
    return "the end of the file";
}

// The defaults every statement's control starts from, before its own style expression.
struct ControlKind {
    const char* keyword;
    const char* className;  // the predefined class; null for CONTROL, which names its own
    bool hasText;
    DWORD style;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", true, kChild | SS_LEFT | WS_GROUP},
    {"RTEXT", "STATIC", true, kChild | SS_RIGHT | WS_GROUP},
    {"CTEXT", "STATIC", true, kChild | SS_CENTER | WS_GROUP},
    {"GROUPBOX", "BUTTON", true, kChild | BS_GROUPBOX},
    {"PUSHBUTTON", "BUTTON", true, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", "BUTTON", true, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"AUTOCHECKBOX", "BUTTON", true, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {"CHECKBOX", "BUTTON", true, kChild | BS_CHECKBOX | WS_TABSTOP},
    {"EDITTEXT", "EDIT", false, kChild | ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", "COMBOBOX", false, kChild | CBS_SIMPLE | WS_TABSTOP},
    {"SCROLLBAR", "SCROLLBAR", false, kChild | SBS_HORZ},
    {"ICON", "STATIC", true, kChild | SS_ICON},
    {"CONTROL", nullptr, true, kChild},
};

const std::set<std::string> kPredefinedClasses = {"BUTTON",  "EDIT",      "STATIC",
                                                  "LISTBOX", "SCROLLBAR", "COMBOBOX"};

// Load and memory options Windows' compiler accepts after a resource type; they mean nothing
// here.
bool IsMemoryOption(const Token& token) {
    static const std::set<std::string> options = {"DISCARDABLE", "MOVEABLE", "FIXED",     "PURE",
                                                  "IMPURE",      "PRELOAD",  "LOADONCALL"};
    return token.kind == Token::Name && options.count(Upper(token.text)) > 0;
}

class Parser {
public:
    explicit Parser(const std::string& file) : lexer(file) { script.file = file; }

    Script Parse() {
        while (lexer.Peek().kind != Token::End) Statement();
        script.inputs.insert(script.inputs.begin(), lexer.Inputs().begin(), lexer.Inputs().end());
        return std::move(script);
    }

private:
    [[noreturn]] void Expected(const std::string& what) {
        const Token& found = lexer.Peek();
        throw CompileError{found.place, "expected " + what + ", found " + Describe(found)};
    }

    bool IsWord(const char* word) const {
        return lexer.Peek().kind == Token::Name && Upper(lexer.Peek().text) == word;
    }
    bool IsPunct(char c) const {
        return lexer.Peek().kind == Token::Punct && lexer.Peek().text[0] == c;
    }
    bool TakePunct(char c) {
        if (!IsPunct(c)) return false;
        lexer.Take();
        return true;
    }
    void Comma() {
        if (!TakePunct(',')) Expected("','");
    }
    void Begin() {
        if (IsWord("BEGIN") || IsPunct('{'))
            lexer.Take();
        else
            Expected("BEGIN or '{'");
    }
    bool TakeEnd() {
        if (!IsWord("END") && !IsPunct('}')) return false;
        lexer.Take();
        return true;
    }
    std::string String(const char* what) {
        if (lexer.Peek().kind != Token::String) Expected(what);
        return lexer.Take().text;
    }

    // A number, a name of <windows.h> or of a #define, in parentheses or with a sign.
    long long Primary() {
        if (TakePunct('-')) return -Primary();
        if (TakePunct('+')) return Primary();
        if (TakePunct('~')) return ~Primary() & 0xFFFFFFFFll;
        if (TakePunct('(')) {
            const long long value = Expression();
            if (!TakePunct(')')) Expected("')'");
            return value;
        }
        const Token& token = lexer.Peek();
        if (token.kind == Token::Number) return lexer.Take().value;
        long long value = 0;
        if (token.kind == Token::Name && LookUpConstant(token.text, value)) {
            lexer.Take();
            return value;
        }
        if (token.kind == Token::Name)
            throw CompileError{token.place, "unknown name '" + token.text +
                                                "' (not a style or identifier of <windows.h> "
                                                "and not #defined)"};
        Expected("a number");
    }

    long long Expression() {
        long long value = Primary();
        for (;;) {
            if (TakePunct('|'))
                value |= Primary();
            else if (TakePunct('+'))
                value += Primary();
            else if (TakePunct('-'))
                value -= Primary();
            else
                return value;
        }
    }

    int Integer() { return static_cast<int>(static_cast<std::int32_t>(Expression())); }
    std::uint16_t Identifier(const char* what) {
        const Place place = lexer.Peek().place;
        const long long value = Expression();
        if (value < 0 || value > 0xFFFF)
            throw CompileError{place, std::string(what) + " must be between 0 and 65535"};
        return static_cast<std::uint16_t>(value);
    }
    int Coordinate() {
        const Place place = lexer.Peek().place;
        const long long value = Expression();
        if (value < -32768 || value > 32767)
            throw CompileError{place, "position or size beyond -32768 to 32767"};
        return static_cast<int>(value);
    }

    // Terms joined by "|", each adding its bits, or with NOT clearing them from what came
    // before, the defaults included.
    std::uint32_t Style(std::uint32_t defaults) {
        std::uint32_t style = defaults;
        do {
            if (IsWord("NOT")) {
                lexer.Take();
                style &= ~static_cast<std::uint32_t>(Primary());
            } else {
                style |= static_cast<std::uint32_t>(Primary());
            }
        } while (TakePunct('|'));
        return style;
    }

    ResourceName Name() {
        ResourceName name;
        const Token& token = lexer.Peek();
        long long ignored = 0;
        if (token.kind == Token::Name && !LookUpConstant(token.text, ignored)) {
            name.isName = true;
            name.name = Upper(lexer.Take().text);
        } else if (token.kind == Token::Number || token.kind == Token::Punct ||
                   token.kind == Token::Name) {
            name.id = Identifier("a resource number");
        } else {
            Expected("a resource name or number");
        }
        return name;
    }

    void Statement() {
        if (IsWord("STRINGTABLE")) {
            lexer.Take();
            StringTable();
            return;
        }
        if (IsWord("LANGUAGE")) {
            lexer.Take();
            Expression();
            Comma();
            Expression();
            return;
        }
        const ResourceName name = Name();
        if (IsWord("DIALOG") || IsWord("DIALOGEX")) {
            lexer.Take();
            ParseDialog(name);
        } else if (IsWord("ICON")) {
            lexer.Take();
            ParseIcon(name);
        } else {
            Expected("DIALOG, ICON or STRINGTABLE");
        }
    }

    void StringTable() {
        while (IsMemoryOption(lexer.Peek())) lexer.Take();
        Begin();
        while (!TakeEnd()) {
            if (lexer.Peek().kind == Token::End) Expected("END");
            const Place place = lexer.Peek().place;
            StringEntry entry;
            entry.id = Identifier("a string number");
            TakePunct(',');
            entry.text = String("a string in quotes");
            for (const StringEntry& other : script.strings)
                if (other.id == entry.id)
                    throw CompileError{place,
                                       "string " + std::to_string(entry.id) + " given twice"};
            script.strings.push_back(std::move(entry));
        }
    }

    void ParseIcon(const ResourceName& name) {
        while (IsMemoryOption(lexer.Peek())) lexer.Take();
        Icon icon;
        icon.name = name;
        do {
            const Place place = lexer.Peek().place;
            IconFile file;
            const std::string given = String("a PNG file name in quotes");
            const std::size_t slash = place.file.rfind('/');
            file.path = (given[0] == '/' || slash == std::string::npos)
                            ? given
                            : place.file.substr(0, slash + 1) + given;
            std::ifstream in(file.path, std::ios::binary);
            if (!in.is_open()) throw CompileError{place, "cannot read " + file.path};
            file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad()) throw CompileError{place, "cannot read " + file.path};
            if (!PngSize(file.bytes, file.width, file.height))
                throw CompileError{place, file.path + " is not a PNG file"};
            script.inputs.push_back(file.path);
            icon.files.push_back(std::move(file));
        } while (TakePunct(','));
        CheckUnique(name, "icon", script.icons);
        script.icons.push_back(std::move(icon));
    }

    template <typename List>
    void CheckUnique(const ResourceName& name, const char* kind, const List& list) {
        for (const auto& other : list)
            if (other.name.isName == name.isName && other.name.id == name.id &&
                other.name.name == name.name)
                throw CompileError{lexer.Peek().place,
                                   std::string(kind) + " " +
                                       (name.isName ? name.name : std::to_string(name.id)) +
                                       " given twice"};
    }

    void ParseDialog(const ResourceName& name) {
        while (IsMemoryOption(lexer.Peek())) lexer.Take();
        CheckUnique(name, "dialog", script.dialogs);
        Dialog dialog;
        dialog.name = name;
        dialog.x = Coordinate();
        Comma();
        dialog.y = Coordinate();
        Comma();
        dialog.cx = Coordinate();
        Comma();
        dialog.cy = Coordinate();
        bool styled = false;
        for (;;) {
            if (IsWord("STYLE")) {
                lexer.Take();
                dialog.style = Style(0);
                styled = true;
            } else if (IsWord("EXSTYLE")) {
                lexer.Take();
                dialog.exStyle = Style(0);
            } else if (IsWord("CAPTION")) {
                lexer.Take();
                dialog.caption = String("the caption in quotes");
                dialog.hasCaption = true;
            } else if (IsWord("FONT")) {
                lexer.Take();
                dialog.pointSize = Coordinate();
                Comma();
                dialog.fontName = String("the font's name in quotes");
                dialog.hasFont = true;
            } else if (IsWord("CLASS")) {
                lexer.Take();
                dialog.className = String("the class name in quotes");
            } else {
                break;
            }
        }
        if (!styled) dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        if (dialog.hasCaption) dialog.style |= WS_CAPTION;
        if (dialog.hasFont) dialog.style |= DS_SETFONT;
        if (!IsWord("BEGIN") && !IsPunct('{'))
            Expected("STYLE, EXSTYLE, CAPTION, FONT, CLASS or BEGIN");
        Begin();
        while (!TakeEnd()) dialog.controls.push_back(ParseControl());
        script.dialogs.push_back(std::move(dialog));
    }

    Control ParseControl() {
        const Token& token = lexer.Peek();
        const ControlKind* kind = nullptr;
        if (token.kind == Token::Name)
            for (const ControlKind& candidate : kControlKinds)
                if (Upper(token.text) == candidate.keyword) kind = &candidate;
        if (!kind)
            Expected(
                "a control (CONTROL, LTEXT, RTEXT, CTEXT, GROUPBOX, PUSHBUTTON, "
                "DEFPUSHBUTTON, AUTOCHECKBOX, CHECKBOX, EDITTEXT, COMBOBOX, SCROLLBAR, "
                "ICON) or END");
        lexer.Take();
        const std::string keyword = kind->keyword;
        Control control;
        if (kind->className) control.kind = kind->className;
        if (kind->hasText) {
            Text(control, keyword == "ICON" || keyword == "CONTROL");
            Comma();
        }
        control.id = Integer();
        Comma();
        if (keyword == "CONTROL") {
            ClassName(control);
            Comma();
            control.style = Style(kind->style);
            Comma();
        } else {
            control.style = kind->style;
        }
        control.x = Coordinate();
        Comma();
        control.y = Coordinate();
        if (keyword == "ICON") {
            // An icon's size comes from its picture unless given.
            if (TakePunct(',')) {
                control.cx = Coordinate();
                Comma();
                control.cy = Coordinate();
                if (TakePunct(',')) control.style = Style(control.style);
                if (TakePunct(',')) control.exStyle = Style(0);
            }
            return control;
        }
        Comma();
        control.cx = Coordinate();
        Comma();
        control.cy = Coordinate();
        if (keyword == "CONTROL") {
            if (TakePunct(',')) control.exStyle = Style(0);
        } else {
            if (TakePunct(',')) control.style = Style(control.style);
            if (TakePunct(',')) control.exStyle = Style(0);
        }
        return control;
    }

    void Text(Control& control, bool resourceAllowed) {
        control.hasText = true;
        if (lexer.Peek().kind == Token::String) {
            control.text = lexer.Take().text;
            return;
        }
        if (!resourceAllowed) Expected("the text in quotes");
        control.textIsResource = true;
        control.textId = Identifier("an icon number");
    }

    void ClassName(Control& control) {
        const Token& token = lexer.Peek();
        if (token.kind != Token::String && token.kind != Token::Name) Expected("a class name");
        const std::string name = lexer.Take().text;
        if (kPredefinedClasses.count(Upper(name)))
            control.kind = Upper(name);
        else
            control.className = name;
    }

    Lexer lexer;
    Script script;
};

}  // namespace

Script ParseScript(const std::string& file) {
    return Parser(file).Parse();
}

}  // namespace rc
