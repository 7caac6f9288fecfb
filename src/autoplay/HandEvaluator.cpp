// The hand evaluator: the meld search and leftover rating of one suit, and the discard, claim and gang
// decisions built on it.
#include "autoplay/HandEvaluator.h"

#include <cstdlib>

#include "client/Client.h"
#include "client/Traps.h"
#include "platform/Runtime.h"
#include "state/EvaluatorState.h"
#include "table/TableModel.h"

namespace tovrak {

namespace {

using Row = std::array<std::int16_t, 10>;

constexpr int MaxMeldPasses = 5;
constexpr std::int32_t MeldBonus = 1000;
// Above any link value, and below any hand sum: where the searches for the smallest and largest start.
constexpr std::int32_t NoLink = 20000;
constexpr std::int32_t NoSum = -20000;
// A barred tile's sum: below NoSum, so it is chosen only when every tile is barred and the last slot stays.
constexpr std::int32_t BarredSum = -40000;
constexpr std::int32_t ClaimGain = 150;
constexpr std::int32_t SoundHand = -100;

// Shape bits of a rank in the meld search.
constexpr int EndsRun = 1;
constexpr int MiddleOfRun = 2;
constexpr int BeginsRun = 4;
constexpr int Triplet = 8;

int SuitIndex(int tile) {
    return BitIndex(static_cast<std::uint8_t>(TileSuit(tile)));
}

std::int16_t TileCodeOf(int suit, int rank) {
    return static_cast<std::int16_t>(Pow2(static_cast<std::int16_t>(suit)) * 16 + rank);
}

bool Barred(const TableState& t, int tile) {
    return t.BarredTiles[0] != 0 && (tile == t.BarredTiles[1] || tile == t.BarredTiles[2]);
}

// Takes melds out of suit `suit` (its counts c, meld counts m and link values v), at most five, each time the
// run or triplet around the rank that binds least to the others, then rates the tiles left over.
std::int32_t ScoreSuit(int suit, int mode, Row& c, Row& m, Row& v, const Row& seen) {
    const bool numbered = suit >= 1;
    std::int32_t n = 0;
    for (int pass = 0; pass < MaxMeldPasses; ++pass) {
        v.fill(0);
        std::int32_t best = NoLink;
        int pick = 0;
        int pickShape = 0;
        for (int r = 1; r <= 9; ++r) {
            if (c[r] < 1) continue;
            std::int32_t value = 3 * c[r];
            int shape = 0;
            if (numbered) {
                if (r > 2) value += c[r - 2];
                if (r > 1) value += 2 * c[r - 1];
                if (r < 9) value += 2 * c[r + 1];
                if (r < 8) value += c[r + 2];
                if (r > 2 && c[r - 1] > 0 && c[r - 2] > 0) shape |= EndsRun;
                if (r > 1 && r < 9 && c[r - 1] > 0 && c[r + 1] > 0) shape |= MiddleOfRun;
                if (r < 8 && c[r + 1] > 0 && c[r + 2] > 0) shape |= BeginsRun;
            }
            if (c[r] >= 3) shape |= Triplet;
            if (shape == 0) value = 0;
            v[r] = static_cast<std::int16_t>(value);
            if (value > 0 && value < best) {
                best = value;
                pick = r;
                pickShape = shape;
            }
        }
        if (pick == 0) break;

        // The meld whose other tiles bind least, looked at in the order triplet, begins, middle, ends.
        const int r = pick;
        std::int32_t cost = NoLink;
        int low = 0;  // the meld's lowest rank; 0 for the triplet
        auto consider = [&](int shape, std::int32_t optionCost, int optionLow) {
            if ((pickShape & shape) != 0 && optionCost < cost) {
                cost = optionCost;
                low = optionLow;
            }
        };
        consider(Triplet, 2 * v[r], 0);
        if (r < 8) consider(BeginsRun, v[r + 1] + v[r + 2], r);
        if (r > 1 && r < 9) consider(MiddleOfRun, v[r - 1] + v[r + 1], r - 1);
        if (r > 2) consider(EndsRun, v[r - 2] + v[r - 1], r - 2);
        if (low == 0) {
            c[r] = static_cast<std::int16_t>(c[r] - 3);
            m[r] = static_cast<std::int16_t>(m[r] + 3);
        } else {
            for (int k = low; k < low + 3; ++k) {
                --c[k];
                ++m[k];
            }
        }
        if (mode <= EvalMode::AfterPeng) n += MeldBonus;
    }

    if (!numbered) {
        for (int r = 1; r <= 7; ++r) {
            if (c[r] <= 0) continue;
            n -= c[r] == 1 ? 100 : 30;
            n -= 2 * seen[r];
            n += 50 * m[r];
        }
        return n;
    }
    const bool pair258 = c[2] >= 2 || c[5] >= 2 || c[8] >= 2;
    const bool few258 = c[2] + c[5] + c[8] < 2;
    for (int r = 1; r <= 9; ++r) {
        if (c[r] <= 0) continue;
        n -= 60 + 2 * seen[r];
        if (r == 2 || r == 5 || r == 8) {
            n += pair258 ? 54 : 10;
            if (few258) n += 8;
        }
        n += 4 - std::abs(r - 5);
        // Neighbours further than four ranks away add nothing, nor melded ones further than two.
        for (int k = r > 4 ? r - 4 : 1; k <= r + 4 && k <= 9; ++k) {
            const int d = std::abs(r - k);
            if (c[k] > 0) {
                if (d <= 1)
                    n += (3 * c[k] * (10 - d)) / 2;
                else if (d == 2)
                    n += (c[k] * (10 - d)) / 2;
                else
                    n += (c[k] * (10 - d)) / 3;
            }
            if (m[k] > 0 && d < 3) n += (m[k] * (10 - d)) / 2;
        }
    }
    return n;
}

// EvalSuit on the evaluator's rows of one suit.
std::int32_t EvalSuitRows(const TableState& t, EvaluatorState& e, int mode, int suit, int rank) {
    const auto s = static_cast<std::size_t>(suit);
    Row& c = e.TileCount[s];
    if (mode == EvalMode::WithoutTile) --c[static_cast<std::size_t>(rank)];
    const std::int32_t n = ScoreSuit(suit, mode, c, e.MeldTiles[s], e.LinkValue[s], t.SeenTiles[s]);
    if (mode == EvalMode::WithoutTile) ++c[static_cast<std::size_t>(rank)];
    return n;
}

// A suit's rows as CountHandTiles left them, from a copy of its counts.
void Recount(EvaluatorState& e, const SuitRankTable& counted, int suit) {
    const auto s = static_cast<std::size_t>(suit);
    e.TileCount[s] = counted[s];
    e.MeldTiles[s].fill(0);
}

// The first own concealed slot holding `code`; `code` itself when none does.
std::int16_t SlotHolding(const SeatState& own, std::int16_t code) {
    for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
        if (own.Slots[static_cast<std::size_t>(i)].Tile == code) return static_cast<std::int16_t>(i);
    return code;
}

}  // namespace

void CountHandTiles(TableState& t, EvaluatorState& e) {
    for (Row& row : e.TileCount) row.fill(0);
    for (Row& row : e.MeldTiles) row.fill(0);
    SeatState& own = t.Own();
    if (own.ConcealedCount <= 0) return;
    const int first = CheckedIndex<int>(own.FirstConcealedSlot, 0, SlotCount - 1, "own concealed row");
    const int last = CheckedIndex<int>(first + own.ConcealedCount - 1, 0, SlotCount - 1, "own concealed row");
    for (int i = first; i <= last; ++i) {
        std::int16_t& tile = own.Slots[static_cast<std::size_t>(i)].Tile;
        tile = static_cast<std::int16_t>(tile & 0xFF);
        const int rank = TileRank(tile);
        if (rank >= 1 && rank <= 9)
            ++e.TileCount[static_cast<std::size_t>(SuitIndex(tile))][static_cast<std::size_t>(rank)];
    }
}

std::int32_t EvalSuit(const TableState& t, EvaluatorState& e, int mode, int tile) {
    CheckedIndex(tile, 0, 255, "evaluated tile code");
    const int rank = TileRank(tile);
    if (mode == EvalMode::WithoutTile) CheckedIndex(rank, 1, 9, "evaluated tile rank");
    return EvalSuitRows(t, e, mode, SuitIndex(tile), rank);
}

// Each suit is scored once as it stands and once without each kind of tile the row holds: a candidate's sum
// is the other three suits as they stand plus its own suit without it, and equal tiles share one sum.
std::int16_t ChooseDiscard(TableState& t, EvaluatorState& e) {
    CountHandTiles(t, e);
    const SeatState& own = t.Own();
    const int first = own.FirstConcealedSlot;
    const int last =
        CheckedIndex<int>(first + own.ConcealedCount - 1, first, SlotCount - 1, "own concealed row");
    const SuitRankTable counted = e.TileCount;

    std::array<std::int32_t, 4> asItStands{};
    std::int32_t whole = 0;
    for (int suit = 0; suit < 4; ++suit) {
        Recount(e, counted, suit);
        asItStands[static_cast<std::size_t>(suit)] = EvalSuitRows(t, e, EvalMode::Hand, suit, 1);
        whole += asItStands[static_cast<std::size_t>(suit)];
    }

    std::array<std::array<std::int32_t, 10>, 4> without{};
    std::array<std::array<bool, 10>, 4> known{};
    std::int32_t bestSum = NoSum;
    int choice = last;
    for (int i = first; i <= last; ++i) {
        const int tile = own.Slots[static_cast<std::size_t>(i)].Tile;
        const int suit = SuitIndex(tile);
        const int rank = CheckedIndex(TileRank(tile), 1, 9, "discard candidate rank");
        const auto s = static_cast<std::size_t>(suit);
        const auto r = static_cast<std::size_t>(rank);
        if (!known[s][r]) {
            Recount(e, counted, suit);
            without[s][r] = whole - asItStands[s] + EvalSuitRows(t, e, EvalMode::WithoutTile, suit, rank);
            known[s][r] = true;
        }
        const std::int32_t sum = Barred(t, tile) ? BarredSum : without[s][r];
        if (sum > bestSum) {
            bestSum = sum;
            choice = i;
        }
    }
    return own.Slots[static_cast<std::size_t>(choice)].Tile;
}

bool ShouldClaim(TableState& t, EvaluatorState& e, int kind, int tile) {
    e.ClaimTileA = 0;
    e.ClaimTileB = 0;
    CheckedIndex(tile, 0, 255, "claimed tile code");
    const int suit = SuitIndex(tile);
    const int rank = CheckedIndex(TileRank(tile), 1, 9, "claimed tile rank");
    const auto s = static_cast<std::size_t>(suit);
    Row& c = e.TileCount[s];
    std::int32_t best = NoSum;

    if (kind == ClaimChi) {
        struct Option {
            bool possible;
            int low, high;  // the two hand tiles' ranks
        };
        const Option options[] = {{rank > 2, rank - 2, rank - 1},
                                  {rank > 1 && rank < 9, rank - 1, rank + 1},
                                  {rank < 8, rank + 1, rank + 2}};
        for (const Option& o : options) {
            if (!o.possible) continue;
            CountHandTiles(t, e);
            const auto lo = static_cast<std::size_t>(o.low);
            const auto hi = static_cast<std::size_t>(o.high);
            if (c[lo] < 1 || c[hi] < 1) continue;
            --c[lo];
            --c[hi];
            const std::int32_t value = EvalSuitRows(t, e, EvalMode::AfterChi, suit, rank) + MeldBonus;
            if (value > best) {
                best = value;
                e.ClaimTileA = TileCodeOf(suit, o.low);
                e.ClaimTileB = TileCodeOf(suit, o.high);
            }
        }
        e.ClaimTileA = SlotHolding(t.Own(), e.ClaimTileA);
        e.ClaimTileB = SlotHolding(t.Own(), e.ClaimTileB);
    } else {
        CountHandTiles(t, e);
        e.ClaimTileA = TileCodeOf(suit, rank);
        // The server offers a peng only for a pair in hand; without one there is nothing to claim with.
        if (c[static_cast<std::size_t>(rank)] < 2) return false;
        c[static_cast<std::size_t>(rank)] = static_cast<std::int16_t>(c[static_cast<std::size_t>(rank)] - 2);
        best = EvalSuitRows(t, e, EvalMode::AfterPeng, suit, rank) + MeldBonus;
    }

    CountHandTiles(t, e);
    const std::int32_t base = EvalSuitRows(t, e, EvalMode::Hand, suit, rank);
    return best - base > ClaimGain;
}

bool HandIsSound(TableState& t, EvaluatorState& e) {
    std::int32_t sum = 0;
    for (int suit = 0; suit < 4; ++suit) {
        CountHandTiles(t, e);
        sum += EvalSuitRows(t, e, EvalMode::NoMeldBonus, suit, 1);
    }
    return sum > SoundHand;
}

std::int16_t ChooseDiscard(Client& c) {
    std::int16_t tile = 0;
    TrappedToLobby(c, "choosing the discard", [&] { tile = ChooseDiscard(c.table, c.evaluator); });
    return tile;
}

bool ShouldClaim(Client& c, int kind, int tile) {
    bool claim = false;
    TrappedToLobby(c, "deciding a claim", [&] { claim = ShouldClaim(c.table, c.evaluator, kind, tile); });
    return claim;
}

}  // namespace tovrak
