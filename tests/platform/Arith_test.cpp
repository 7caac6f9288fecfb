/*
 * Checks that conversion to a 16-bit integer rounds halves to even, and that integer division and
 * remainder round their operands first.
 */
#include "platform/Arith.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(Arith, RoundsHalvesToEvenAndDividesLikeTheOriginal) {
    EXPECT_EQ(CInt(28.125), 28);
    EXPECT_EQ(CInt(23.4375), 23);
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    // 32767.5 ties to the even 32768, one above the range.
    EXPECT_THROW(CInt(32767.5), RuntimeError);
    EXPECT_EQ(CInt(-32768.0), -32768);

    EXPECT_EQ(IntDiv(7, 2), 3);
    EXPECT_EQ(IntDiv(-7, 2), -3);
    EXPECT_EQ(IntDiv(7.5, 2), 4);  // 7.5 rounds to 8 first
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Mod(7, -3), 1);
    EXPECT_EQ(Mod(2.5, 3), 2);
    EXPECT_THROW(Mod(1, 0.4), RuntimeError);  // 0.4 rounds to 0
}

}  // namespace
}  // namespace tovrak
