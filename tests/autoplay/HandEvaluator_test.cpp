// The hand evaluator: the worked suit scores, whole hands through the discard, claim and gang decisions,
// the bad tile codes that take the fatal trap, and a seeded comparison with a step-by-step evaluator.
#include "autoplay/HandEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "client/Client.h"
#include "state/EvaluatorState.h"
#include "support/TestClient.h"
#include "table/TableModel.h"

namespace tovrak {
namespace {

// Builds concealed rows on a bare table, runs the production evaluator on them and holds its
// answers against hand-worked numbers and against StepByStep, a second evaluator that recounts the
// row before every suit score. CountHandTiles fills the counts in EvaluatorState and EvalSuit
// takes melds out of them, so a suit needs a fresh count before it is scored again. Discards,
// claims and the soundness check are all decided by comparing such suit scores. StepByStep keeps
// counts of its own, so the row, the seen tiles and the barred tiles in TableState are what the
// two evaluators share.
constexpr int kFirst = 4;  // the own concealed row's first slot after the seat reset

using Row10 = std::array<std::int16_t, 10>;

// Only the slots for the given codes are written. Slots behind them keep what an earlier, longer
// hand left there, and ConcealedCount is what ends the row, so a test can put 14 tiles and then 13
// on the same table.
void PutHand(TableState& t, const std::vector<int>& codes) {
    SeatState& own = t.Own();
    own.FirstConcealedSlot = kFirst;
    own.ConcealedCount = static_cast<std::int16_t>(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        own.Slots[kFirst + i] = {SlotConcealed, static_cast<std::int16_t>(codes[i]),
                                 static_cast<std::int16_t>(i)};
}

struct Seen {
    int suit, rank, count;
};

void PutSeen(TableState& t, const std::vector<Seen>& seen) {
    for (const Seen& s : seen) t.SeenTiles[s.suit][s.rank] = static_cast<std::int16_t>(s.count);
}

std::string Hex(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", v);
    return text;
}

// --- The evaluator step by step ---------------------------------------------------------------------------
// Every EvalSuit on a fresh count, each candidate's sum over all four suits, the claim values kept: the
// order of calls the production code shortens, so the two can be compared and the worked sums checked.
class StepByStep {
public:
    explicit StepByStep(const TableState& t) : t_(t) {}

    struct Discard {
        int tile = 0;
        int position = 0;
        // One sum per row position, with -40000 standing in for a barred tile, so a test can look
        // at candidates that lost as well as at the winner.
        std::vector<int> sums;
    };
    struct Claim {
        bool claim = false;
        // For a chi these are first tile codes and at the end slots of the row. For a peng, a
        // stays the tile's code and b stays 0.
        int a = 0, b = 0;
        int best = 0, base = 0;
    };
    struct Sound {
        bool sound = false;
        int sum = 0;
    };

    Discard ChooseDiscard() {
        Discard d;
        // The start lies between any real sum and the -40000 of a barred tile. A barred tile
        // therefore never beats it, and when all are barred the position stays at the last one, as
        // set below.
        int best = -20000;
        const int n = t_.Own().ConcealedCount;
        d.position = n - 1;
        for (int i = 0; i < n; ++i) {
            const int tile = Code(i);
            const int s = SuitOf(tile);
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                // The candidate's own suit is skipped here and scored after the loop in mode 1,
                // which leaves the candidate out. The other suits do not change with it, but they
                // belong in the sum so that candidates of different suits can be compared.
                if (k == s) continue;
                Count();
                sum += Eval(0, (1 << k) * 16 + 1);
            }
            Count();
            sum += Eval(1, tile);
            const auto& barred = t_.BarredTiles;
            // The first entry switches the restriction on and the other two are the barred codes.
            // With {0, 0x17, 0x49} nothing is barred, whatever the codes say.
            if (barred[0] != 0 && (tile == barred[1] || tile == barred[2])) sum = -40000;
            d.sums.push_back(sum);
            // The strict comparison keeps the earlier position on equal sums: with 719 for both
            // positions 10 and 11, position 10 goes.
            if (sum > best) {
                best = sum;
                d.position = i;
            }
        }
        d.tile = Code(d.position);
        return d;
    }

    Claim ShouldClaim(int kind, int tile) {
        Claim c;
        const int s = SuitOf(tile), r = tile % 16;
        c.best = -20000;
        if (kind == 1) {
            // The lower of the two hand tiles for each of the three runs: the offered tile on top,
            // in the middle, or at the bottom. A 7 asks for 5 and 6, then 6 and 8, then 8 and 9.
            const int lows[3] = {r - 2, r - 1, r + 1};
            // These limits keep both hand ranks within 1 to 9. On a 9 only the first run is left,
            // on a 1 only the last.
            const bool possible[3] = {r > 2, r > 1 && r < 9, r < 8};
            for (int o = 0; o < 3; ++o) {
                if (!possible[o]) continue;
                const int lo = lows[o], hi = o == 1 ? r + 1 : lo + 1;
                // Each run needs its own count, because the one tried before has lost its two hand
                // tiles and the melds that Eval took out.
                Count();
                if (count_[s][lo] < 1 || count_[s][hi] < 1) continue;
                --count_[s][lo];
                --count_[s][hi];
                // The two hand tiles are already out of the count and the offered tile never
                // entered it, so Eval sees just what stays concealed. The 1000 stands for the
                // claimed meld, the same amount Eval gives a concealed one.
                const int value = Eval(2, tile) + 1000;
                if (value > c.best) {
                    c.best = value;
                    c.a = (1 << s) * 16 + lo;
                    c.b = (1 << s) * 16 + hi;
                }
            }
            // With no possible run the code is still 0, which matches no tile of these hands, so
            // SlotOf hands the 0 back. Best then stays at -20000 and the claim fails.
            c.a = SlotOf(c.a);
            c.b = SlotOf(c.b);
        } else {
            Count();
            c.a = (1 << s) * 16 + r;
            // Leaves before the base is scored: without a pair the result is no claim, best -20000
            // and base 0, while a already holds the tile's code.
            if (count_[s][r] < 2) return c;
            count_[s][r] -= 2;
            c.best = Eval(3, tile) + 1000;
        }
        // The base is the same suit with nothing claimed, so it needs the tiles back that the
        // tries above removed.
        Count();
        c.base = Eval(0, tile);
        // The gain must exceed 150: 1076 against 926 is refused, 1076 against 924 is claimed. Only
        // the offered tile's suit is scored, since a claim leaves the other three as they are.
        c.claim = c.best - c.base > 150;
        return c;
    }

    Sound HandIsSound() {
        Sound s;
        for (int k = 0; k < 4; ++k) {
            Count();
            // Mode 4 gives nothing for a meld, so complete melds count as 0 and the sum measures
            // the leftover tiles. One single honour beside full melds makes exactly -100, which is
            // no longer sound.
            s.sum += Eval(4, (1 << k) * 16 + 1);
        }
        s.sound = s.sum > -100;
        return s;
    }

private:
    static int SuitOf(int tile) {
        const int nibble = (tile >> 4) & 15;
        // Codes are built with one high bit per suit, 0x10, 0x20, 0x40 and 0x80. Testing from the
        // top down also gives a suit to a nibble with several bits set, so the result is always a
        // valid table index.
        return nibble >= 8 ? 3 : nibble >= 4 ? 2 : nibble >= 2 ? 1 : 0;
    }
    // The low byte is taken on each read because this class holds the table as const and cannot
    // write it back the way CountHandTiles does.
    int Code(int position) const { return t_.Own().Slots[kFirst + position].Tile & 0xFF; }
    int SlotOf(int code) const {
        // The first match wins, so of several equal tiles the one in the lowest slot is named.
        for (int i = 0; i < t_.Own().ConcealedCount; ++i)
            if (Code(i) == code) return kFirst + i;
        return code;
    }

    void Count() {
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 10; ++r) count_[s][r] = meld_[s][r] = 0;
        for (int i = 0; i < t_.Own().ConcealedCount; ++i) {
            const int r = Code(i) % 16;
            // Ranks 0 and 10 to 15 are left out rather than counted, so they neither form melds
            // nor cost anything as leftovers.
            if (r >= 1 && r <= 9) ++count_[SuitOf(Code(i))][r];
        }
    }

    int Eval(int mode, int tile) {
        const int s = SuitOf(tile), r0 = tile % 16;
        int* c = count_[s];
        int* m = meld_[s];
        int v[10];
        // Neighbours of ranks 1, 2, 8 and 9 can lie outside 1 to 9. They read as 0 here instead of
        // indexing past the row.
        auto at = [&](int r) { return r >= 1 && r <= 9 ? c[r] : 0; };
        // Takes the discard candidate out before any meld is looked for. The matching increment at
        // the end restores it even though the melds stay taken out.
        if (mode == 1) --c[r0];
        int n = 0;
        // Each pass takes out one meld and then weighs the remaining tiles anew. Fourteen tiles
        // hold at most four melds, so for such a hand the loop ends at the break.
        for (int pass = 1; pass <= 5; ++pass) {
            for (int r = 0; r < 10; ++r) v[r] = 0;
            int best = 20000, pick = 0, bits = 0;
            for (int r = 1; r <= 9; ++r) {
                if (c[r] < 1) continue;
                int shape = 0;
                if (s >= 1) {
                    // Weighs how strongly a rank is tied to its neighbours: three for each own
                    // copy, two for each tile next to it, one for each tile two away. In 1 2 3 5
                    // the 1 gets 3 + 2 + 1 = 6, and the 2 and the 3 get 7 each.
                    v[r] = at(r - 2) + 2 * at(r - 1) + 3 * c[r] + 2 * at(r + 1) + at(r + 2);
                    // Each bit records one meld that the rank can be part of: 1 as the top of a
                    // run, 2 as its middle, 4 as its bottom, and 8 as a triplet.
                    if (r > 2 && at(r - 1) > 0 && at(r - 2) > 0) shape += 1;
                    if (r > 1 && r < 9 && at(r - 1) > 0 && at(r + 1) > 0) shape += 2;
                    if (r < 8 && at(r + 1) > 0 && at(r + 2) > 0) shape += 4;
                } else {
                    v[r] = 3 * c[r];
                }
                if (c[r] >= 3) shape += 8;
                // A rank in no meld drops to 0 and cannot be picked. Every member of a possible
                // run has a bit of its own, so the run costs below never add up such a zero.
                if (shape == 0) v[r] = 0;
                // The least tied rank goes first, because it has the fewest other uses. Strictly
                // less keeps the lower rank on a tie: in 1 2 3 4 both ends weigh 6, so 1 2 3 is
                // taken and the 4 is left.
                if (v[r] > 0 && v[r] < best) {
                    best = v[r];
                    pick = r;
                    bits = shape;
                }
            }
            if (pick == 0) break;
            const int r = pick;
            int cost = 20000, meld[3] = {0, 0, 0};
            auto option = [&](int bit, int optionCost, int a, int b, int d) {
                if ((bits & bit) && optionCost < cost) {
                    cost = optionCost;
                    meld[0] = a, meld[1] = b, meld[2] = d;
                }
            };
            // The cost of a meld is the weight of the two tiles it takes besides the picked one.
            // An option must be strictly cheaper to replace an earlier one, so this order decides
            // ties. With 1 1 1 2 3 3 5 5 the ranks 1, 2 and 3 all weigh 13, triplet and run both
            // cost 26, and the triplet stays.
            option(8, 2 * v[r], r, r, r);
            if (r < 8) option(4, v[r + 1] + v[r + 2], r, r + 1, r + 2);
            if (r > 1 && r < 9) option(2, v[r - 1] + v[r + 1], r - 1, r, r + 1);
            if (r > 2) option(1, v[r - 2] + v[r - 1], r - 2, r - 1, r);
            for (int k : meld) {
                --c[k];
                ++m[k];
            }
            // Modes 0 to 3 reward each meld. Mode 4 still takes the melds out but scores the
            // leftovers alone, hence 981 against -19 for 1 2 3 5.
            if (mode <= 3) n += 1000;
        }
        if (s == 0) {
            for (int r = 1; r <= 7; ++r) {
                if (c[r] <= 0) continue;
                // The charge is per rank, not per tile: a single honour costs 100 and a pair 30 in
                // all. The fourth copy beside a triplet costs 100 and gets 3 * 50 back below, so
                // four of a kind score 1050.
                n -= c[r] == 1 ? 100 : 30;
                n -= 2 * t_.SeenTiles[0][r];
                n += 50 * m[r];
            }
        } else {
            for (int r = 1; r <= 9; ++r) {
                if (c[r] <= 0) continue;
                n -= 60;
                n -= 2 * t_.SeenTiles[s][r];
                if (r == 2 || r == 5 || r == 8) {
                    // A pair on any of 2, 5 and 8 raises the bonus for every leftover rank among
                    // them. In 2 2 5 both ranks get 54, and as three such tiles are left the extra
                    // 8 is not given.
                    n += c[2] >= 2 || c[5] >= 2 || c[8] >= 2 ? 54 : 10;
                    if (c[2] + c[5] + c[8] < 2) n += 8;
                }
                n += 4 - std::abs(r - 5);
                for (int k = 1; k <= 9; ++k) {
                    const int d = std::abs(r - k);
                    if (c[k] > 0) {
                        // Near tiles, the rank's own copies included, make a leftover cheaper, and
                        // beyond distance 4 they add nothing. The product is formed before the
                        // integer division: one neighbour gives 3 * 9 / 2 = 13. A lone 5 comes to
                        // -60 + 10 + 8 + 4 + 15 = -23.
                        if (d <= 1)
                            n += (3 * c[k] * (10 - d)) / 2;
                        else if (d == 2)
                            n += (c[k] * (10 - d)) / 2;
                        else if (d == 3 || d == 4)
                            n += (c[k] * (10 - d)) / 3;
                    }
                    // Tiles already in melds still help a leftover up to two ranks away. The 5
                    // beside 1 2 3 gains 8 / 2 = 4 from the 3, which makes 1000 - 23 + 4 = 981.
                    if (m[k] > 0 && d < 3) n += (m[k] * (10 - d)) / 2;
                }
            }
        }
        if (mode == 1) ++c[r0];
        return n;
    }

    // A reference, so each object reads the table as it stands at the call. The tests build a new
    // one for every question and keep none across a PutHand.
    const TableState& t_;
    int count_[4][10] = {};
    int meld_[4][10] = {};
};

// --- One suit
// -----------------------------------------------------------------------------------------------

struct SuitCase {
    // Becomes the last part of the test's name, so it must be unique within its table and made of
    // letters and digits.
    const char* name;
    std::vector<int> hand;
    int mode;
    int tile;  // the suit's rank 1 as the callers pass it; in mode 1 the tile left out
    int expected;
    std::vector<Seen> seen;
};

class EvalSuitScores : public ::testing::TestWithParam<SuitCase> {};

TEST_P(EvalSuitScores, AsWorkedOut) {
    const SuitCase& k = GetParam();
    TableState t;
    EvaluatorState e;
    PutHand(t, k.hand);
    PutSeen(t, k.seen);
    // EvalSuit reads the counts in e, not the row, so they have to be filled first.
    CountHandTiles(t, e);
    EXPECT_EQ(EvalSuit(t, e, k.mode, k.tile), k.expected);
}

const std::vector<int> kBamboo123 = {0x21, 0x22, 0x23};

INSTANTIATE_TEST_SUITE_P(
    Cases, EvalSuitScores,
    ::testing::Values(
        SuitCase{"OneBamboo5", {0x25}, 0, 0x21, -23, {}}, SuitCase{"OneBamboo1", {0x21}, 0, 0x21, -45, {}},
        SuitCase{"Bamboo3And4", {0x23, 0x24}, 0, 0x21, -59, {}},
        SuitCase{"PairOfBamboo5", {0x25, 0x25}, 0, 0x21, 28, {}},
        SuitCase{"Bamboo123Mode0", kBamboo123, 0, 0x21, 1000, {}},
        // Mode 1 leaves out a ninth held besides the run.
        SuitCase{"Bamboo123Mode1", {0x21, 0x22, 0x29, 0x23}, 1, 0x29, 1000, {}},
        SuitCase{"Bamboo123Mode2", kBamboo123, 2, 0x21, 1000, {}},
        SuitCase{"Bamboo123Mode3", kBamboo123, 3, 0x21, 1000, {}},
        SuitCase{"Bamboo123Mode4", kBamboo123, 4, 0x21, 0, {}},
        SuitCase{"Bamboo1235Mode0", {0x25, 0x21, 0x22, 0x23}, 0, 0x21, 981, {}},
        SuitCase{"Bamboo1235Mode4", {0x25, 0x21, 0x22, 0x23}, 4, 0x21, -19, {}},
        SuitCase{"OneEast", {0x11}, 0, 0x11, -100, {}}, SuitCase{"TwoEast", {0x11, 0x11}, 0, 0x11, -30, {}},
        SuitCase{"ThreeEast", {0x11, 0x11, 0x11}, 0, 0x11, 1000, {}},
        SuitCase{"FourEastMode0", {0x11, 0x11, 0x11, 0x11}, 0, 0x11, 1050, {}},
        SuitCase{"FourEastMode4", {0x11, 0x11, 0x11, 0x11}, 4, 0x11, 50, {}},
        SuitCase{"Bamboo225", {0x22, 0x25, 0x22}, 0, 0x21, 44, {}},
        // Ranks 1 and 4 bind equally little: the lower one's run goes (4 left over; the other way 963).
        SuitCase{"LinkTieTakesTheLowerRank", {0x21, 0x22, 0x23, 0x24}, 0, 0x21, 966, {}},
        // The triplet of ones and the run 1 2 3 cost the same: the triplet, looked at first, goes (the run
        // would leave 1017).
        SuitCase{
            "MeldTieTakesTheTriplet", {0x21, 0x21, 0x21, 0x22, 0x23, 0x23, 0x25, 0x25}, 0, 0x21, 1097, {}},
        // The other suits of the hand are not the evaluated suit's.
        SuitCase{"EmptySuitMode0", {0x11, 0x85, 0x43}, 0, 0x21, 0, {}},
        SuitCase{"EmptySuitMode1", {0x25, 0x11}, 1, 0x25, 0, {}},
        SuitCase{"EmptySuitMode2", {0x11, 0x85, 0x43}, 2, 0x21, 0, {}},
        SuitCase{"EmptySuitMode3", {0x11, 0x85, 0x43}, 3, 0x21, 0, {}},
        SuitCase{"EmptySuitMode4", {0x11, 0x85, 0x43}, 4, 0x21, 0, {}},
        SuitCase{"Bamboo5ThreeSeen", {0x25}, 0, 0x21, -29, {{1, 5, 3}}},
        SuitCase{"EastTwoSeen", {0x11}, 0, 0x11, -104, {{0, 1, 2}}},
        // Seen copies count against the leftover five only, not against the melded two.
        SuitCase{"Bamboo1235Seen", {0x25, 0x21, 0x22, 0x23}, 0, 0x21, 979, {{1, 5, 1}, {1, 2, 3}}},
        // Another suit's seen tiles are not this suit's.
        SuitCase{"Bamboo5DotsSeen", {0x25}, 0, 0x21, -23, {{3, 5, 4}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(EvalSuit, LeavesItsMeldsTakenOutAndPutsTheLeftOutTileBack) {
    TableState t;
    EvaluatorState e;
    PutHand(t, {0x25, 0x21, 0x22, 0x23});
    CountHandTiles(t, e);
    EXPECT_EQ(EvalSuit(t, e, 0, 0x21), 981);
    // The run stays out after the call and only the five is left. Scoring this suit again without
    // a recount would miss the run and its 1000.
    EXPECT_EQ(e.TileCount[1], (Row10{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(e.MeldTiles[1], (Row10{0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));

    // Without the five: the run is taken out, the five is back.
    CountHandTiles(t, e);
    EXPECT_EQ(EvalSuit(t, e, 1, 0x25), 1000);
    EXPECT_EQ(e.TileCount[1], (Row10{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    // A recount starts afresh.
    CountHandTiles(t, e);
    EXPECT_EQ(e.TileCount[1], (Row10{0, 1, 1, 1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(e.MeldTiles[1], Row10{});
}

TEST(CountHandTiles, CountsRanks1To9OfTheLowByteAndWritesTheLowByteBack) {
    TableState t;
    EvaluatorState e;
    // A rank 0, a rank 10 and 15, and a code with a high byte set.
    PutHand(t, {0x20, 0x2A, 0x1F, 0x4125, 0x11, 0x11, 0x89});
    // A leftover from an earlier evaluation, planted so that the check below shows the count
    // clearing the meld table too.
    e.MeldTiles[2][3] = 1;
    CountHandTiles(t, e);
    SuitRankTable counts{};
    counts[1][5] = 1;
    counts[0][1] = 2;
    counts[3][9] = 1;
    EXPECT_EQ(e.TileCount, counts);
    EXPECT_EQ(e.MeldTiles, SuitRankTable{});
    // The high byte is gone from the slot itself, while the rank 10 tile next checked stays in the
    // row although it was not counted.
    EXPECT_EQ(t.Own().Slots[kFirst + 3].Tile, 0x25);
    EXPECT_EQ(t.Own().Slots[kFirst + 1].Tile, 0x2A);
}

// --- Whole hands
// --------------------------------------------------------------------------------------------

const std::vector<int> kTurn = {0x82, 0x84, 0x85, 0x86, 0x41, 0x42, 0x43,
                                0x49, 0x27, 0x28, 0x29, 0x11, 0x11, 0x17};
// The turn hand without its 0x29, so 0x27 and 0x28 at positions 8 and 9 wait for a 6 or a 9.
const std::vector<int> kWaiting = {0x82, 0x84, 0x85, 0x86, 0x41, 0x42, 0x43,
                                   0x49, 0x27, 0x28, 0x11, 0x11, 0x17};

struct DiscardCase {
    const char* name;
    std::vector<int> hand;
    // The switch first, then the two barred codes, in the layout of TableState::BarredTiles.
    std::array<std::int16_t, 3> barred;
    int expected;
    std::vector<std::pair<int, int>> sums;  // (position, sum) the step-by-step evaluator gives
};

class ChooseDiscardHands : public ::testing::TestWithParam<DiscardCase> {};

TEST_P(ChooseDiscardHands, PicksTheTileWhoseDiscardLeavesTheBestHand) {
    const DiscardCase& k = GetParam();
    TableState t;
    EvaluatorState e;
    PutHand(t, k.hand);
    t.BarredTiles = k.barred;
    const StepByStep::Discard steps = StepByStep(t).ChooseDiscard();
    // The worked sums are checked on the step-by-step evaluator, since the production call returns
    // just the chosen tile. Both must then name the same tile.
    for (const auto& [position, sum] : k.sums)
        EXPECT_EQ(steps.sums[position], sum) << "position " << position;
    EXPECT_EQ(steps.tile, k.expected);
    EXPECT_EQ(ChooseDiscard(t, e), k.expected);
}

// For the turn hand, giving up 0x17 leaves 978 for the 0x80 suit, 955 for the 0x40 suit, 1000 for
// bamboo and -30 for the pair of honours, 2903 in all. Giving up 0x49 instead completes that suit
// at 1000 but keeps the single honour, which gives 2848.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseDiscardHands,
    ::testing::Values(
        DiscardCase{"Turn", kTurn, {0, 0, 0}, 0x17, {{13, 2903}, {0, 2825}, {7, 2848}}},
        DiscardCase{
            "TurnWithTwoBarred", kTurn, {1, 0x17, 0x49}, 0x82, {{0, 2825}, {7, -40000}, {13, -40000}}},
        // A restriction that is off bars nothing.
        DiscardCase{"RestrictionOff", kTurn, {0, 0x17, 0x49}, 0x17, {{13, 2903}}},
        DiscardCase{"TieKeepsTheLowerSlot",
                    {0x81, 0x81, 0x83, 0x85, 0x47, 0x48, 0x22, 0x23, 0x24, 0x26, 0x12, 0x13, 0x15, 0x15},
                    {0, 0, 0},
                    0x12,
                    {{10, 719}, {11, 719}}},
        // Without the restriction the six in slot 0 would go; with every tile barred nothing
        // beats the start and the last slot's tile goes.
        DiscardCase{"EveryTileBarred", {0x26, 0x25}, {1, 0x25, 0x26}, 0x25, {{0, -40000}, {1, -40000}}},
        DiscardCase{"NothingBarred", {0x26, 0x25}, {0, 0, 0}, 0x26, {{0, -23}, {1, -42}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct ClaimCase {
    const char* name;
    std::vector<int> hand;
    int kind;
    int tile;
    bool expected;
    int a, b;  // ClaimTileA and ClaimTileB: slots for a chi, the tile's code in a for a peng
    int best, base;
    std::vector<Seen> seen;
};

class ShouldClaimHands : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(ShouldClaimHands, ClaimsWhenTheSuitGainsMoreThan150) {
    const ClaimCase& k = GetParam();
    TableState t;
    EvaluatorState e;
    PutHand(t, k.hand);
    PutSeen(t, k.seen);
    const StepByStep::Claim steps = StepByStep(t).ShouldClaim(k.kind, k.tile);
    EXPECT_EQ(steps.best, k.best);
    EXPECT_EQ(steps.base, k.base);
    // A value no case expects, so a refused claim must also write both fields: the chi on a 1
    // without a 2 has to leave 0 and 0.
    e.ClaimTileA = e.ClaimTileB = 77;
    EXPECT_EQ(ShouldClaim(t, e, k.kind, k.tile), k.expected);
    EXPECT_EQ(e.ClaimTileA, k.a);
    EXPECT_EQ(e.ClaimTileB, k.b);
}

// Bamboo 1 2 4 4 5 5 6 8 and filler: a chi on the seven gains 148, and 2 more for each seen eight.
const std::vector<int> kNearGain = {0x21, 0x22, 0x24, 0x24, 0x25, 0x25, 0x26,
                                    0x28, 0x11, 0x15, 0x83, 0x84, 0x89};

// In the chi that gains nothing, 0x82 and 0x84 go and 0x85 and 0x86 stay, worth 1000 - 39 = 961.
// Unclaimed, 4 5 6 is already a run and the 2 costs 22 net, so the base is 978 and the claim would
// lose 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShouldClaimHands,
    ::testing::Values(
        ClaimCase{"ChiOnNine", kWaiting, ClaimChi, 0x29, true, kFirst + 8, kFirst + 9, 1000, -43, {}},
        ClaimCase{"ChiOnSix", kWaiting, ClaimChi, 0x26, true, kFirst + 8, kFirst + 9, 1000, -43, {}},
        ClaimCase{"PengOfEast", kWaiting, ClaimPeng, 0x11, true, 0x11, 0, 900, -130, {}},
        ClaimCase{
            "ChiThatGainsNothing", kWaiting, ClaimChi, 0x83, false, kFirst + 0, kFirst + 1, 961, 978, {}},
        // Any kind but 1 is a peng.
        ClaimCase{"KindThreeIsAPeng", kWaiting, 3, 0x11, true, 0x11, 0, 900, -130, {}},
        // On a 1 only the 2 and 3 can make the run, on a 9 only the 7 and 8.
        ClaimCase{"ChiOnOne",
                  {0x23, 0x22, 0x11, 0x15},
                  ClaimChi,
                  0x21,
                  true,
                  kFirst + 1,
                  kFirst + 0,
                  1000,
                  -43,
                  {}},
        ClaimCase{"ChiOnNineWithSevenAndEight",
                  {0x88, 0x87, 0x11},
                  ClaimChi,
                  0x89,
                  true,
                  kFirst + 1,
                  kFirst + 0,
                  1000,
                  -43,
                  {}},
        ClaimCase{"ChiOnOneWithoutTwo", {0x23, 0x24, 0x11}, ClaimChi, 0x21, false, 0, 0, -20000, -59, {}},
        // The peng needs a pair in hand: with one copy or none it is not claimed.
        ClaimCase{"PengWithOneCopy", kWaiting, ClaimPeng, 0x17, false, 0x17, 0, -20000, 0, {}},
        ClaimCase{"PengWithNoCopy", kWaiting, ClaimPeng, 0x29, false, 0x29, 0, -20000, 0, {}},
        ClaimCase{"GainOf148", kNearGain, ClaimChi, 0x27, false, kFirst + 6, kFirst + 7, 1076, 928, {}},
        ClaimCase{"GainOfExactly150",
                  kNearGain,
                  ClaimChi,
                  0x27,
                  false,
                  kFirst + 6,
                  kFirst + 7,
                  1076,
                  926,
                  {{1, 8, 1}}},
        ClaimCase{
            "GainOf152", kNearGain, ClaimChi, 0x27, true, kFirst + 6, kFirst + 7, 1076, 924, {{1, 8, 2}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct SoundCase {
    const char* name;
    std::vector<int> hand;
    bool expected;
    int sum;
};

class HandIsSoundHands : public ::testing::TestWithParam<SoundCase> {};

TEST_P(HandIsSoundHands, WhenTheFourSuitsWithoutMeldBonusScoreAboveMinus100) {
    const SoundCase& k = GetParam();
    TableState t;
    EvaluatorState e;
    PutHand(t, k.hand);
    EXPECT_EQ(StepByStep(t).HandIsSound().sum, k.sum);
    EXPECT_EQ(HandIsSound(t, e), k.expected);
}

// The limit itself is not sound. The first hand has four melds and one single honour, -100; the
// second has three melds and two pairs of honours, -30 each, -60 together.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandIsSoundHands,
    ::testing::Values(
        SoundCase{"ExactlyMinus100",
                  {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27, 0x28, 0x29, 0x11, 0x11, 0x11, 0x15},
                  false,
                  -100},
        SoundCase{"Minus60",
                  {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27, 0x28, 0x29, 0x11, 0x11, 0x15, 0x15},
                  true,
                  -60},
        // Codes the count skips are no part of the hand.
        SoundCase{"SkippedCodes",
                  {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27, 0x28, 0x29, 0x11, 0x11, 0x15, 0x15, 0x20, 0x8C},
                  true,
                  -60}),
    [](const auto& tp) { return std::string(tp.param.name); });

// --- Bad input
// ----------------------------------------------------------------------------------------------

struct TrapCase {
    const char* name;
    std::vector<int> hand;
    int kind;  // 0: ChooseDiscard
    int tile;
};

class EvaluatorTraps : public ::testing::TestWithParam<TrapCase> {};

TEST_P(EvaluatorTraps, ARankOutsideTheTablesRestoresTheLobbyAndEnds) {
    const TrapCase& k = GetParam();
    test::TestClient tc;
    PutHand(tc.c.table, k.hand);
    // The calls take the client here, not a table and a state, and run inside RunEntry so that the
    // trap ends the client instead of the test program.
    tc.c.rt.RunEntry([&] {
        if (k.kind == 0)
            ChooseDiscard(tc.c);
        else
            ShouldClaim(tc.c, k.kind, k.tile);
    });
    EXPECT_TRUE(tc.t.Ended());
    // Exactly one exit, with code 0; a second exit would make the list longer and fail.
    EXPECT_EQ(tc.t.exit.codes, std::vector<int>{0});
}

// The low byte of 0x129 is 0x29, a chi this hand would claim, so that case shows the offered code
// is not cut to a byte first. Ranks 0 and 10 are skipped by the count but trap as discard
// candidates.
INSTANTIATE_TEST_SUITE_P(Cases, EvaluatorTraps,
                         ::testing::Values(TrapCase{"ChiOnRank0", kWaiting, ClaimChi, 0x20},
                                           TrapCase{"ChiOnRank12", kWaiting, ClaimChi, 0x2C},
                                           TrapCase{"PengOnRank0", kWaiting, ClaimPeng, 0x20},
                                           TrapCase{"PengOnRank12", kWaiting, ClaimPeng, 0x2C},
                                           TrapCase{"ChiOnACodeAboveAByte", kWaiting, ClaimChi, 0x129},
                                           TrapCase{"CandidateOfRank0", {0x21, 0x20, 0x22}, 0, 0},
                                           TrapCase{"CandidateOfRank10", {0x21, 0x22, 0x8A}, 0, 0},
                                           TrapCase{"EmptyRow", {}, 0, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(EvaluatorTraps, LegalCallsOnTheClientGiveTheirResultsAndEndNothing) {
    test::TestClient tc;
    Client& c = tc.c;
    PutHand(c.table, kTurn);
    EXPECT_EQ(ChooseDiscard(c), 0x17);
    PutHand(c.table, kWaiting);
    EXPECT_TRUE(ShouldClaim(c, ClaimChi, 0x29));
    EXPECT_EQ(c.evaluator.ClaimTileA, kFirst + 8);
    EXPECT_EQ(c.evaluator.ClaimTileB, kFirst + 9);
    EXPECT_FALSE(ShouldClaim(c, ClaimChi, 0x83));
    EXPECT_FALSE(tc.t.Ended());
}

// --- The shortened order against the step-by-step one
// --------------------------------------------------------

// Hands of at most four of a kind from a shuffled set: a third from all 34 kinds, the others from honours
// and one or two suits, so melds, pairs and equal sums come often.
std::vector<int> DealHand(std::mt19937& rng, std::size_t size) {
    static const int suits[] = {0x20, 0x40, 0x80};
    std::vector<int> kinds;
    // 0 takes all three number suits, 1 a single one and 2 draws twice, in each case beside the
    // seven honours.
    const int shape = static_cast<int>(rng() % 3);
    for (int r = 1; r <= 7; ++r) kinds.push_back(0x10 + r);
    for (int s = 0; s < 3; ++s) {
        if (shape == 1 && s != 0) continue;
        if (shape == 2 && s == 2) continue;
        const int suit = shape == 0 ? suits[s] : suits[(s + rng()) % 3];
        for (int r = 1; r <= 9; ++r) kinds.push_back(suit + r);
    }
    std::vector<int> pool;
    for (int k : kinds)
        for (int copy = 0; copy < 4; ++copy) pool.push_back(k);
    // The order std::shuffle makes from a given generator is left to the library, so the same seed
    // can deal other hands on another standard library.
    std::shuffle(pool.begin(), pool.end(), rng);
    // The smallest pool, honours and one suit, has 16 kinds and 64 tiles. A size up to that only
    // cuts the pool, while a larger one would fill it up with zero codes.
    pool.resize(size);
    return pool;
}

TEST(HandEvaluator, GivesTheStepByStepResultsOnAThousandSeededHands) {
    std::mt19937 rng(20240611);
    int differences = 0;
    for (int hand = 0; hand < 1000 && differences < 10; ++hand) {
        const std::vector<int> tiles = DealHand(rng, 14);
        TableState t;
        EvaluatorState e;
        for (int s = 0; s < 4; ++s)
            for (int r = 1; r <= 9; ++r) t.SeenTiles[s][r] = static_cast<std::int16_t>(rng() % 3);
        // Every third hand has the restriction on, with codes drawn from the hand itself so that
        // they really bar something. Both draws may name the same tile.
        if (hand % 3 == 0)
            t.BarredTiles = {1, static_cast<std::int16_t>(tiles[rng() % 14]),
                             static_cast<std::int16_t>(tiles[rng() % 14])};
        const std::string where = "hand " + std::to_string(hand);

        PutHand(t, tiles);
        const int discard = ChooseDiscard(t, e);
        // Uses the state ChooseDiscard has just worked on, so the result must not depend on counts
        // or melds left there. The same holds for the claims below, which share e as well.
        const bool sound14 = HandIsSound(t, e);
        EXPECT_EQ(discard, StepByStep(t).ChooseDiscard().tile) << where;
        EXPECT_EQ(sound14, StepByStep(t).HandIsSound().sound) << where;

        PutHand(t, std::vector<int>(tiles.begin(), tiles.begin() + 13));
        // A discard next to the hand's tiles for the chi, one of its own for the peng.
        const int chiTile = (tiles[rng() % 13] & 0xF0) + 1 + static_cast<int>(rng() % 9);
        // Three times in four a tile of the hand, so at least one copy is held and the pair test
        // goes both ways.
        const int pengTile = rng() % 4 == 0 ? chiTile : tiles[rng() % 13];
        for (const auto& [kind, tile] : {std::pair{ClaimChi, chiTile}, std::pair{ClaimPeng, pengTile}}) {
            const StepByStep::Claim steps = StepByStep(t).ShouldClaim(kind, tile);
            EXPECT_EQ(ShouldClaim(t, e, kind, tile), steps.claim)
                << where << " kind " << kind << " " << Hex(tile);
            // Compared for refused claims as well, since the fields are written either way.
            EXPECT_EQ(e.ClaimTileA, steps.a) << where;
            EXPECT_EQ(e.ClaimTileB, steps.b) << where;
        }
        EXPECT_EQ(HandIsSound(t, e), StepByStep(t).HandIsSound().sound) << where;
        // HasFailure stays true once a check has failed, so from the first failing hand on every
        // hand counts and the loop ends after ten of them, which keeps the output short.
        differences += ::testing::Test::HasFailure() ? 1 : 0;
    }
}

}  // namespace
}  // namespace tovrak
