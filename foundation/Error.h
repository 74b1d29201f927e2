// The report of an operation that can fail for reasons a person should read: a severity, a
// complete message and a number. Returned by value; severity 0 (OK) reports success.
#ifndef NIMBOLUX_FOUNDATION_ERROR_H
#define NIMBOLUX_FOUNDATION_ERROR_H

#include <cstdint>
#include <ostream>

#include "foundation/String.h"

enum ErrorSeverity : std::int32_t {
    SeverityOK = 0,
    SeverityInfo = 1,
    SeverityWarning = 2,
    SeverityError = 3,
    SeverityFatal = 4,
};

class Error {
public:
    Error() : severity(SeverityOK), code(0) {}
    Error(std::int32_t severity_, const String& message_, std::int32_t code_)
        : severity(severity_), message(message_), code(code_) {}

    bool Failed() const { return severity != SeverityOK; }

    // Writes "<severity name>: <message>" without a line end; reports a failed write as a
    // severity-3 report with an empty message.
    Error Print(std::ostream& out) const;

    // The printed name of a severity; values outside 0 to 4 print as "Error" (a failure).
    static const char* SeverityName(std::int32_t severity);

    std::int32_t severity;
    String message;
    std::int32_t code;
};

#endif
