#include "foundation/Error.h"

const char* Error::SeverityName(std::int32_t severity) {
    static const char* const names[] = {"OK", "Info", "Warning", "Error", "Fatal"};
    if (severity < SeverityOK || severity > SeverityFatal) return names[SeverityError];
    return names[severity];
}

Error Error::Print(std::ostream& out) const {
    out << SeverityName(severity) << ": " << static_cast<const char*>(message);
    if (out.good()) return Error();
    return Error(SeverityError, String(), 0);
}
