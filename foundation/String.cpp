// Copy-on-write string. Texts too long for the 32-bit size field are treated like exhausted
// memory: the operation ends with std::length_error and the string keeps its old text.
#include "foundation/String.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Buffer size for a text of the given length, the terminator included.
int SizeFor(std::size_t length) {
    if (length >= static_cast<std::size_t>(INT_MAX)) throw std::length_error("String too long");
    return static_cast<int>(length + 1);
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

String::_srep::_srep(int capacity) : text(new char[capacity]), refs(1), size(capacity) {}

String::_srep::~_srep() {
    delete[] text;
}

String::String() : rep(new _srep(1)) {
    rep->text[0] = '\0';
}

String::String(const char* s) : String(FromBytes(s, s ? std::strlen(s) : 0)) {}

String::String(int capacity) : rep(new _srep(capacity < 1 ? 1 : capacity)) {}

String String::FromBytes(const char* s, std::size_t length) {
    String result(SizeFor(length));
    if (length > 0) std::memcpy(result.rep->text, s, length);
    result.rep->text[length] = '\0';
    return result;
}

String::String(const String& other) : rep(other.rep) {
    ++rep->refs;
}

// A self-assignment finds its own rep in `other` and returns before touching the counts.
String& String::operator=(const String& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    if (rep == other.rep) return *this;
    ++other.rep->refs;
    Release();
    rep = other.rep;
    return *this;
}

String::~String() {
    Release();
}

void String::Release() {
    if (--rep->refs == 0) delete rep;
}

int String::Length() const {
    return static_cast<int>(std::strlen(rep->text));
}

void String::Unshare() {
    if (rep->refs < 2) return;
    String copy = FromBytes(rep->text, std::strlen(rep->text));
    *this = copy;
}

int String::Resize(int n) {
    Unshare();
    if (n < 1) n = 1;
    if (n == rep->size) return 1;
    char* buffer = new char[n];
    std::size_t keep = std::strlen(rep->text);
    if (keep > static_cast<std::size_t>(n - 1)) keep = static_cast<std::size_t>(n - 1);
    std::memcpy(buffer, rep->text, keep);
    std::memset(buffer + keep, 0, static_cast<std::size_t>(n) - keep);
    delete[] rep->text;
    rep->text = buffer;
    rep->size = n;
    return 1;
}

void String::Append(const char* s) {
    if (s == nullptr) return;
    // Appending a string to itself: keep the source alive across the reallocation.
    if (s >= rep->text && s < rep->text + rep->size) {
        String source(s);
        Append(source);
        return;
    }
    Unshare();
    std::size_t oldLength = std::strlen(rep->text);
    std::size_t addLength = std::strlen(s);
    Resize(SizeFor(oldLength + addLength));
    std::memcpy(rep->text + oldLength, s, addLength + 1);
}

String String::operator+=(const char* s) {
    Append(s);
    return *this;
}

String String::operator+=(char c) {
    int length = Length();
    (*this)[length] = c;
    return *this;
}

char& String::operator[](int i) {
    Unshare();
    if (i < 0) i = 0;  // Callers never index below 0; stay inside the buffer if one does.
    if (rep->size <= i + 1) {
        if (i > INT_MAX - 2) throw std::length_error("String too long");
        Resize(i + 2);
    } else if (static_cast<std::size_t>(i) >= std::strlen(rep->text)) {
        rep->text[i + 1] = '\0';
    }
    return rep->text[i];
}

String String::Left(unsigned n) const {
    std::size_t length = std::strlen(rep->text);
    if (n < length) return FromBytes(rep->text, n);
    return *this;
}

String String::Right(unsigned n) const {
    std::size_t length = std::strlen(rep->text);
    if (n < length) return FromBytes(rep->text + (length - n), n);
    return *this;
}

int String::Find(char c, int start, int caseSensitive) const {
    if (start < 0) start = 0;
    int length = Length();
    char wanted = caseSensitive ? c : FoldCase(c);
    for (int i = start; i < length; ++i) {
        char here = caseSensitive ? rep->text[i] : FoldCase(rep->text[i]);
        if (here == wanted) return i;
    }
    return -1;
}

void String::TrimLeadingSpace() {
    Unshare();
    std::size_t length = std::strlen(rep->text);
    std::size_t skip = 0;
    while (skip < length && IsWhiteSpace(rep->text[skip])) ++skip;
    if (skip > 0) std::memmove(rep->text, rep->text + skip, length - skip + 1);
}

void String::TrimTrailingSpace() {
    Unshare();
    std::size_t length = std::strlen(rep->text);
    while (length > 0 && IsWhiteSpace(rep->text[length - 1])) --length;
    rep->text[length] = '\0';
}

void String::TrimTrailing(char c) {
    Unshare();
    std::size_t length = std::strlen(rep->text);
    while (length > 0 && rep->text[length - 1] == c) --length;
    rep->text[length] = '\0';
}

int String::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int written = VFormat(format, args);
    va_end(args);
    return written;
}

int String::VFormat(const char* format, va_list args) {
    // The format may live in this string's own buffer, which the resizing below replaces.
    String keptFormat;
    if (format >= rep->text && format < rep->text + rep->size) {
        keptFormat = String(format);
        format = keptFormat;
    }
    bool grew = false;
    if (rep->size < 1024) {
        Resize(1024);
        grew = true;
    }
    Unshare();
    for (;;) {
        va_list attempt;
        va_copy(attempt, args);
        int written =
            std::vsnprintf(rep->text, static_cast<std::size_t>(rep->size), format, attempt);
        va_end(attempt);
        if (written < 0) {
            rep->text[0] = '\0';
            if (grew) Resize(1);
            return -1;
        }
        if (written < rep->size) {
            if (grew) Resize(written + 1);
            return written;
        }
        if (written == INT_MAX) throw std::length_error("String too long");
        Resize(written + 1);
        grew = true;
    }
}

int String::Print(std::ostream& out) const {
    out << rep->text;
    return 1;
}

String operator+(const String& a, const char* s) {
    String result(static_cast<const char*>(a));
    result.Append(s);
    return result;
}
