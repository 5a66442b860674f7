#pragma once

#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

// Checks an embedded default parameter set: the header lines of the parameter-list text format,
// a count line equal to its number of blocks, CR LF after every line, and a clean parse.
inline void expectValidDefaultSet(const char* text, int32_t length, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(text, nullptr);
    const std::string all(text, static_cast<size_t>(length));
    ASSERT_EQ(std::strlen(text), all.size()) << "length must exclude only the terminating zero";
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.substr(all.size() - 2), "\r\n");

    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = all.find("\r\n"); end != std::string::npos; end = all.find("\r\n", start)) {
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(start, all.size());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_FALSE(line.empty());
    }
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Log");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Log \t Erzeugungszeit \\(GM\\) : "
                                                      "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d{2}:\\d{2}:\\d{2} \\d{4}")))
        << lines[1];
    EXPECT_EQ(lines[2], "Log");
    EXPECT_EQ(lines[4], "Log");
    EXPECT_EQ(lines.back(), "Log");

    std::smatch count;
    ASSERT_TRUE(std::regex_match(lines[3], count, std::regex("Anzahl \t ProzessPrm : (\\d+)"))) << lines[3];
    const int blocks = std::stoi(count[1]);
    EXPECT_GE(blocks, 1);
    EXPECT_EQ(lines.size(), static_cast<size_t>(5 + 8 * blocks + 1));
    for (int k = 0; k < blocks && 5 + 8 * k < static_cast<int>(lines.size()); ++k)
        EXPECT_EQ(lines[static_cast<size_t>(5 + 8 * k)], "ProzessPrm \t " + std::to_string(2 * k));

    ProzessPrmListe2 list;
    EXPECT_EQ(list.LeseText(length, text), 0);
    EXPECT_EQ(list.count, blocks);
}
