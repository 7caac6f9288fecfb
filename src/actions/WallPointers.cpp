// Taking tiles from the wall: where the dice put the front pointer the draws take and the back pointer the
// replacements take, and how the two step past each other when they meet.
#include "actions/WallPointers.h"

#include "platform/Arith.h"

namespace tovrak {

namespace {

std::int16_t Wrap(int index) {
    return static_cast<std::int16_t>(Mod(index, TileCount));
}

}  // namespace

WallPointers WallPointersFor(int dealerSeat, const std::array<std::int16_t, 4>& dice) {
    const int d0 = dice[0], d1 = dice[1], d2 = dice[2], d3 = dice[3];
    // The stack the dealer's count ends on, as a side (the dealer's own side counted first) and a stack of
    // it; a difference below 0 still gives its residue 0 to 3.
    const int t = ((dealerSeat + 13 - d0 - d1) & 3) * 17 + d0 + d1 + d2 + d3;
    const auto front = static_cast<std::int16_t>(t * 2 % TileCount);
    return {front, static_cast<std::int16_t>((front + TileCount - 2) % TileCount)};
}

void StepWallBack(TableState& t) {
    // Odd: the stack is used up, so go to the upper tile of the stack before it.
    t.WallBack = Wrap(t.WallBack % 2 == 0 ? t.WallBack + 1 : t.WallBack + 141);
}

std::int16_t TakeWallFront(TableState& t) {
    if (t.WallBack == t.WallFront) StepWallBack(t);
    const std::int16_t taken = t.WallFront;
    t.WallFront = Wrap(t.WallFront + 1);
    // The tile the front now points at went from the back already (the test does not wrap, as it never
    // did).
    if (t.WallFront + 1 == t.WallBack && t.WallBack % 2 != 0) t.WallFront = t.WallBack;
    return taken;
}

std::int16_t TakeWallFrontPlain(TableState& t) {
    const std::int16_t taken = t.WallFront;
    t.WallFront = Wrap(t.WallFront + 1);
    return taken;
}

std::int16_t TakeWallBack(TableState& t) {
    if (t.WallBack == t.WallFront) t.WallFront = Wrap(t.WallFront + 1);
    const std::int16_t taken = t.WallBack;
    StepWallBack(t);
    // The tile the back now points at went from the front already.
    if (t.WallBack + 1 == t.WallFront) t.WallBack = t.WallFront;
    return taken;
}

}  // namespace tovrak
