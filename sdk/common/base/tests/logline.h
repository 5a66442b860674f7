/*
 * Checks and strips the fixed 32-character prefix of log lines, so that tests can compare the
 * rest.
 */
#pragma once

#include <cctype>
#include <string>

// The prefix of every log line: "hh:mm:ss::mmm threadID:<8 places> ".
constexpr std::size_t kLogPrefixLength = 32;

inline bool hasLogPrefix(const std::string& line)
{
    if (line.size() < kLogPrefixLength)
        return false;
    const std::string shape = "##:##:##::### threadID:";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool ok = shape[i] == '#' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
        if (!ok)
            return false;
    }
    // Places 23 to 30 hold the right-aligned thread id: blanks or digits here, and a digit in the
    // last place below.
    for (std::size_t i = shape.size(); i < shape.size() + 8; ++i) {
        if (line[i] != ' ' && !std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
    }
    return std::isdigit(static_cast<unsigned char>(line[kLogPrefixLength - 2])) && line[kLogPrefixLength - 1] == ' ';
}

// The line's own text behind the prefix.
inline std::string lineText(const std::string& line)
{
    // A line shorter than the prefix makes substr throw std::out_of_range.
    return line.substr(kLogPrefixLength);
}
