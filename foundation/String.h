// The system's byte string: zero-terminated text in a reference-counted representation that
// copies share until one of them changes (copy on write). Buffers are sized exactly to their
// text whenever the class chooses the size.
#ifndef NIMBOLUX_FOUNDATION_STRING_H
#define NIMBOLUX_FOUNDATION_STRING_H

#include <cstdarg>
#include <cstdint>
#include <ostream>

class String {
public:
    String();
    String(const char* s);
    String(const String& other);
    String& operator=(const String& other);
    ~String();

    operator const char*() const { return rep->text; }

    // Gives this string a private representation when it shares one.
    void Unshare();
    // Reallocates the buffer to exactly n bytes (at least 1), keeping as much text as fits.
    int Resize(int n);
    void Append(const char* s);
    String operator+=(const char* s);
    String operator+=(char c);
    // Unshares even for reading; grows the buffer so that index i and a terminator after it fit.
    char& operator[](int i);

    String Left(unsigned n) const;
    String Right(unsigned n) const;
    // Index of the first c at or after start, or -1 (also for a start beyond the text).
    int Find(char c, int start, int caseSensitive) const;

    void TrimLeadingSpace();
    void TrimTrailingSpace();
    void TrimTrailing(char c);

    // printf-style formatting into this string; grows until the text fits. Returns the number
    // of characters written, or -1 (leaving the text empty) when the format cannot be converted.
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int VFormat(const char* format, va_list args);
    int Print(std::ostream& out) const;

    int Length() const;
    // Allocated bytes of the buffer, the terminator included.
    int Capacity() const { return rep->size; }
    // Number of strings sharing this one's representation.
    int ShareCount() const { return rep->refs; }
    bool SharesWith(const String& other) const { return rep == other.rep; }

    struct _srep {
        char* text;
        std::int32_t refs;
        std::int32_t size;

        explicit _srep(int capacity);
        ~_srep();
        _srep(const _srep&) = delete;
        _srep& operator=(const _srep&) = delete;
    };

private:
    explicit String(int capacity);
    static String FromBytes(const char* s, std::size_t length);
    void Release();

    _srep* rep;
};

String operator+(const String& a, const char* s);

// True for blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

#endif
