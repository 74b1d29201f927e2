// Readable, unique GoogleTest names for rows of a case table: the row number and its words.
#ifndef NIMBOLUX_TESTS_SETTINGS_CASENAME_H
#define NIMBOLUX_TESTS_SETTINGS_CASENAME_H

#include <cctype>
#include <cstddef>
#include <string>

inline std::string CaseName(std::size_t row, const std::string& words) {
    std::string name = std::to_string(row) + "_";
    for (char c : words) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

#endif
