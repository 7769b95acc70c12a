/*
 * Checks that Value keeps null apart from empty text, equates 2 with 2.0 and rounds halves away
 * from zero.
 */
#include "data/value.h"

#include <gtest/gtest.h>

using melvork::Value;

TEST(Value, NullIsNotEmptyText)
{
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value("").isNull());
    EXPECT_FALSE(Value() == Value(""));
    EXPECT_EQ(Value().toString(), QString());
    EXPECT_TRUE(Value(2) == Value(2.0));
    EXPECT_EQ(Value(2.5).toInt(), 3);
    EXPECT_EQ(Value(-2.5).toInt(), -3);
}
