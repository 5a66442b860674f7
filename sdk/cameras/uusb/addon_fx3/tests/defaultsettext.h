#pragma once

#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// "Www Mmm dd hh:mm:ss yyyy", the day right-aligned in two places.
inline bool isUtcTimeText(const std::string& text)
{
    if (text.size() != 24)
        return false;
    const char* form = "aaa aaa 99 99:99:99 9999";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool ok = form[i] == 'a'   ? std::isalpha(c) != 0
                        : form[i] == '9' ? std::isdigit(c) != 0 || (i == 8 && c == ' ')
                                         : text[i] == form[i];
        if (!ok)
            return false;
    }
    return true;
}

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
    const std::string timePrefix = "Log \t Erzeugungszeit (GM) : ";
    ASSERT_EQ(lines[1].rfind(timePrefix, 0), 0u) << lines[1];
    EXPECT_TRUE(isUtcTimeText(lines[1].substr(timePrefix.size()))) << lines[1];
    EXPECT_EQ(lines[2], "Log");
    EXPECT_EQ(lines[4], "Log");
    EXPECT_EQ(lines.back(), "Log");

    const std::string countPrefix = "Anzahl \t ProzessPrm : ";
    ASSERT_EQ(lines[3].rfind(countPrefix, 0), 0u) << lines[3];
    const std::string count = lines[3].substr(countPrefix.size());
    ASSERT_FALSE(count.empty());
    ASSERT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << lines[3];
    const int blocks = std::stoi(count);
    EXPECT_GE(blocks, 1);
    EXPECT_EQ(lines.size(), static_cast<size_t>(5 + 8 * blocks + 1));
    for (int k = 0; k < blocks && 5 + 8 * k < static_cast<int>(lines.size()); ++k)
        EXPECT_EQ(lines[static_cast<size_t>(5 + 8 * k)], "ProzessPrm \t " + std::to_string(2 * k));

    ProzessPrmListe2 list;
    EXPECT_EQ(list.LeseText(length, text), 0);
    EXPECT_EQ(list.count, blocks);
}
