/*
 * Checks that numbered keys sort by value, 2 before 10, with the rest behind them.
 */
#include "imagenamekeys.h"

#include <gtest/gtest.h>

TEST(ImageNameKeys, NumbersOrderTheKeysAndOthersFollowInTheirOrder)
{
    EXPECT_EQ(sortImageNameKeys({"Name10", "Name2", "zeta", "Name0", "Namex", "Name11"}),
              (QStringList{"Name0", "Name2", "Name10", "Name11", "zeta", "Namex"}));
}
