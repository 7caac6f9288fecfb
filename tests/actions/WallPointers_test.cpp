// The wall pointers: where the dice put them at a hand's start, and the draws and replacements that take
// tiles from either end.
#include "actions/WallPointers.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace tovrak {
namespace {

TableState Wall(int front, int back) {
    TableState t;
    t.WallFront = static_cast<std::int16_t>(front);
    t.WallBack = static_cast<std::int16_t>(back);
    return t;
}

TEST(WallPointersFor, CountsFromTheDealersSideByBothRolls) {
    struct Case {
        int dealer;
        std::array<std::int16_t, 4> dice;
        std::int16_t front, back;
    };
    // clang-format off
    const Case cases[] = {
        {0, {1, 1, 1, 1}, 110, 108},  // the worked values: t = 3 x 17 + 4
        {2, {6, 5, 3, 4}, 36, 34},    // t = 0 x 17 + 18
        {0, {3, 4, 2, 5}, 96, 94},    // the same dice from each seat
        {1, {3, 4, 2, 5}, 130, 128},
        {2, {3, 4, 2, 5}, 28, 26},
        {3, {3, 4, 2, 5}, 62, 60},
        {0, {6, 6, 6, 6}, 82, 80},    // 0 + 13 - 12 = 1
        {1, {6, 6, 1, 1}, 96, 94},    // 1 + 13 - 12 = 2
        {0, {9, 9, 1, 1}, 142, 140},  // a difference below 0 still counts round: -5 gives 3
        {0, {5, 5, 6, 5}, 0, 142},    // t = 72: the front wraps to 0, the back to 142
        {0, {5, 5, 6, 6}, 2, 0},      // past the end of the wall
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dealer);
        const WallPointers w = WallPointersFor(k.dealer, k.dice);
        EXPECT_EQ(w.front, k.front);
        EXPECT_EQ(w.back, k.back);
    }
}

TEST(WallPointers, TakesFromEitherEndAndStepsPastTheOther) {
    enum End { Front, Back, Plain };
    struct Case {
        const char* what;
        int front, back;
        End end;
        int taken, frontAfter, backAfter;
    };
    const Case cases[] = {
        {"front into a stack the back has begun", 19, 21, Front, 19, 21, 21},
        {"back onto a stack the front has begun", 19, 21, Back, 21, 19, 19},
        {"front with both on one tile", 19, 19, Front, 19, 20, 16},
        {"back with both on one tile", 19, 19, Back, 19, 20, 16},
        {"plain front ignores the back", 19, 19, Plain, 19, 20, 19},
        {"front wraps", 143, 100, Front, 143, 0, 100},
        {"plain front wraps", 143, 100, Plain, 143, 0, 100},
        {"back from an upper tile to the lower", 0, 60, Back, 60, 0, 61},
        {"back from a lower tile to the stack before", 30, 61, Back, 61, 30, 58},
        {"back wraps from the first stack to the last", 60, 1, Back, 1, 60, 142},
        {"back steps from the first upper tile to the lower", 60, 0, Back, 0, 60, 1},
    };
    for (const Case& k : cases) {
        TableState t = Wall(k.front, k.back);
        const int taken = k.end == Front  ? TakeWallFront(t)
                          : k.end == Back ? TakeWallBack(t)
                                          : TakeWallFrontPlain(t);
        EXPECT_EQ(taken, k.taken) << k.what;
        EXPECT_EQ(t.WallFront, k.frontAfter) << k.what;
        EXPECT_EQ(t.WallBack, k.backAfter) << k.what;
    }
}

// Whatever the mix of draws and replacements, the two ends take every tile of the wall once.
TEST(WallPointers, BothEndsTogetherTakeEachTileOnce) {
    for (int start = 0; start < TileCount; start += 14) {
        for (int every : {2, 3, 5, 144}) {
            TableState t = Wall(start, (start + 142) % TileCount);
            std::set<int> taken;
            for (int i = 1; i <= TileCount; ++i) {
                const int k = i % every == 0 ? TakeWallBack(t) : TakeWallFront(t);
                ASSERT_TRUE(taken.insert(k).second)
                    << "tile " << k << " twice, take " << i << ", start " << start << ", every " << every;
            }
        }
    }
}

}  // namespace
}  // namespace tovrak
