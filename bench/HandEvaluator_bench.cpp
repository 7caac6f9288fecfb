// The cost of the hand evaluator's decisions, in nanoseconds per decision: the discard of a 14-tile hand, a
// chi and a peng decision on a 13-tile hand, and the gang's soundness test, each over one seeded set of
// hands; and the decision of one automatic-play step for each kind of offer it answers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "autoplay/AutoPlayStep.h"
#include "autoplay/HandEvaluator.h"
#include "state/EvaluatorState.h"
#include "table/TableModel.h"

namespace tovrak {
namespace {

constexpr int HandCount = 1000;
constexpr int FirstSlot = 4;

struct Hand {
    std::array<std::int16_t, 14> tiles;  // the 13-tile hands are the first 13
    std::int16_t chiTile;                // a discard the first 13 tiles can make a run with
    std::int16_t pengTile;               // a tile the first 13 tiles hold twice or more
};

// A discard of the same suit that two of the hand's tiles make a run with, or 0 when there is none.
std::int16_t ChiTileFor(const std::array<int, 0x90>& held, std::mt19937& rng) {
    std::vector<std::int16_t> tiles;
    for (int suit : {0x20, 0x40, 0x80})
        for (int r = 1; r <= 9; ++r) {
            auto has = [&](int rank) { return rank >= 1 && rank <= 9 && held[suit + rank] > 0; };
            if ((has(r - 2) && has(r - 1)) || (has(r - 1) && has(r + 1)) || (has(r + 1) && has(r + 2)))
                tiles.push_back(static_cast<std::int16_t>(suit + r));
        }
    return tiles.empty() ? 0 : tiles[rng() % tiles.size()];
}

// Hands dealt from the 136 tiles of the honours and the three suits, so no kind comes more than four times;
// a hand that offers no chi or no peng is dealt again.
const std::vector<Hand>& Hands() {
    static const std::vector<Hand> hands = [] {
        std::mt19937 rng(37);
        std::vector<int> wall;
        for (int code = 0x11; code <= 0x17; ++code) wall.insert(wall.end(), 4, code);
        for (int suit : {0x20, 0x40, 0x80})
            for (int r = 1; r <= 9; ++r) wall.insert(wall.end(), 4, suit + r);
        std::vector<Hand> dealt;
        while (static_cast<int>(dealt.size()) < HandCount) {
            std::shuffle(wall.begin(), wall.end(), rng);
            Hand h{};
            std::array<int, 0x90> held{};
            for (int i = 0; i < 14; ++i) {
                h.tiles[static_cast<std::size_t>(i)] =
                    static_cast<std::int16_t>(wall[static_cast<std::size_t>(i)]);
                if (i < 13) ++held[static_cast<std::size_t>(wall[static_cast<std::size_t>(i)])];
            }
            std::vector<std::int16_t> pairs;
            for (int code = 0; code < 0x90; ++code)
                if (held[static_cast<std::size_t>(code)] >= 2)
                    pairs.push_back(static_cast<std::int16_t>(code));
            h.chiTile = ChiTileFor(held, rng);
            if (h.chiTile == 0 || pairs.empty()) continue;
            h.pengTile = pairs[rng() % pairs.size()];
            dealt.push_back(h);
        }
        return dealt;
    }();
    return hands;
}

// A table whose own row takes each hand in turn, with a seeded count of tiles seen on the table.
struct Table {
    Table() {
        std::mt19937 rng(3701);
        for (int s = 1; s <= 3; ++s)
            for (int r = 1; r <= 9; ++r)
                t.SeenTiles[static_cast<std::size_t>(s)][static_cast<std::size_t>(r)] =
                    static_cast<std::int16_t>(rng() % 3);
        t.Own().FirstConcealedSlot = FirstSlot;
        for (int i = 0; i < 14; ++i)
            t.Own().Slots[static_cast<std::size_t>(FirstSlot + i)].State = SlotConcealed;
    }
    void Take(const Hand& h, int size) {
        for (int i = 0; i < size; ++i)
            t.Own().Slots[static_cast<std::size_t>(FirstSlot + i)].Tile =
                h.tiles[static_cast<std::size_t>(i)];
        t.Own().ConcealedCount = static_cast<std::int16_t>(size);
    }
    TableState t;
    EvaluatorState e;
};

template <typename Decide>
void Decisions(benchmark::State& state, int size, Decide decide) {
    const std::vector<Hand>& hands = Hands();
    Table table;
    std::size_t i = 0;
    for (auto _ : state) {
        const Hand& h = hands[i];
        table.Take(h, size);
        benchmark::DoNotOptimize(decide(table, h));
        i = i + 1 == hands.size() ? 0 : i + 1;
    }
}

void ChooseDiscardOn14Tiles(benchmark::State& state) {
    Decisions(state, 14, [](Table& x, const Hand&) { return ChooseDiscard(x.t, x.e); });
}
void ShouldClaimChiOn13Tiles(benchmark::State& state) {
    Decisions(state, 13, [](Table& x, const Hand& h) { return ShouldClaim(x.t, x.e, ClaimChi, h.chiTile); });
}
void ShouldClaimPengOn13Tiles(benchmark::State& state) {
    Decisions(state, 13,
              [](Table& x, const Hand& h) { return ShouldClaim(x.t, x.e, ClaimPeng, h.pengTile); });
}
void HandIsSoundOn14Tiles(benchmark::State& state) {
    Decisions(state, 14, [](Table& x, const Hand&) { return HandIsSound(x.t, x.e); });
}

// One automatic-play step's decision (drawing and sending excluded), for each kind of offer the step
// answers: the hand, the wild tile, the offered claim buttons (chi, peng, gang, hu, pass), the claimed tile
// and whether a request is out already.
struct StepFixture {
    std::array<std::int16_t, 14> tiles;
    int size;
    std::int16_t wild;
    std::array<std::int16_t, 5> offer;
    std::int16_t options;
    std::int16_t discard;
    bool pending;
};

constexpr std::array<std::int16_t, 14> kWaitingHand = {0x82, 0x84, 0x85, 0x86, 0x41, 0x42, 0x43,
                                                       0x49, 0x27, 0x28, 0x11, 0x11, 0x17, 0};
constexpr std::array<std::int16_t, 14> kTurnHand = {0x82, 0x84, 0x85, 0x86, 0x41, 0x42, 0x43,
                                                    0x49, 0x27, 0x28, 0x29, 0x11, 0x11, 0x17};
constexpr std::array<std::int16_t, 14> kUnsoundHand = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                                       0x28, 0x29, 0x11, 0x11, 0x11, 0x15, 0};
constexpr std::array<std::int16_t, 14> kSoundHand = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                                     0x28, 0x29, 0x11, 0x11, 0x15, 0x15, 0};

const std::array<StepFixture, 7> kStepFixtures{{
    {kWaitingHand, 13, -1, {2, 2, 2, 2, 2}, 0x40, 0x11, false},    // hu with anything
    {kWaitingHand, 13, 0x17, {0, 2, 2, 0, 2}, 0x40, 0x11, false},  // gang of the single wild tile, peng
    {kUnsoundHand, 13, -1, {2, 0, 2, 0, 2}, 0x20, 0x26, false},    // gang the hand cannot afford, chi
    {kSoundHand, 13, -1, {0, 0, 2, 0, 2}, 0x40, 0x11, false},      // gang allowed
    {kWaitingHand, 13, -1, {2, 2, 0, 0, 2}, 0, 0x11, false},       // peng before chi
    {kWaitingHand, 13, -1, {2, 0, 0, 0, 2}, 0, 0x83, false},       // chi declined: pass
    {kTurnHand, 14, -1, {0, 0, 0, 0, 0}, 0, 0x11, true},           // nothing open: the discard
}};

void AutoPlayStepDecision(benchmark::State& state) {
    const StepFixture& f = kStepFixtures[static_cast<std::size_t>(state.range(0))];
    TableState t;
    EvaluatorState e;
    t.Own().FirstConcealedSlot = FirstSlot;
    t.WildTile = f.wild;
    t.ClaimOffer = f.offer;
    t.ServerOptions = f.options;
    t.LastDiscardTile = f.discard;
    for (auto _ : state) {
        for (int i = 0; i < f.size; ++i)
            t.Own().Slots[static_cast<std::size_t>(FirstSlot + i)] = {
                SlotConcealed, f.tiles[static_cast<std::size_t>(i)], 0};
        t.Own().ConcealedCount = static_cast<std::int16_t>(f.size);
        benchmark::DoNotOptimize(PlanAutoPlayStep(t, e, f.pending));
    }
}
BENCHMARK(AutoPlayStepDecision)->DenseRange(0, 6)->Unit(benchmark::kNanosecond);

BENCHMARK(ChooseDiscardOn14Tiles)->Unit(benchmark::kNanosecond);
BENCHMARK(ShouldClaimChiOn13Tiles)->Unit(benchmark::kNanosecond);
BENCHMARK(ShouldClaimPengOn13Tiles)->Unit(benchmark::kNanosecond);
BENCHMARK(HandIsSoundOn14Tiles)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace tovrak
