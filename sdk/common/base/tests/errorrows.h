#pragma once

// Checks rows of the SDK's error table: name and text of each code, trailing blanks included.
#include "common/base/errortable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

struct ErrorRow
{
    int32_t code;
    const char* name;
    const char* text;
};

template <std::size_t N>
void expectErrorRows(const ErrorRow (&rows)[N])
{
    for (const ErrorRow& row : rows) {
        const char* text = nullptr;
        const char* name = nullptr;
        ASSERT_EQ(lookupErrorCode(row.code, &text, &name), 0) << row.code;
        EXPECT_STREQ(name, row.name) << row.code;
        EXPECT_STREQ(text, row.text) << row.code;
    }
}
