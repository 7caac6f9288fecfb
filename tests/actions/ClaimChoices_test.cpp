// The chi and gang choices: the options found in the own row, the single option sent at once, the choice
// images where the player sees them with the choice count-down, and the automatic play's own gang search.
#include "actions/ClaimChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actions/TurnClock.h"
#include "support/OwnHandTable.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

constexpr int kFirst = 4;

ServerFrame Claim(int action, int w1, int w2, int w3) {
    return frames::FrameBuilder(Command::ActionRequest)
        .Seat(Wind::East)
        .Words(action, w1, w2, w3)
        .Session(OwnHandTable::Session0, OwnHandTable::Session1);
}

// The chi or gang button's handler has run: the player is acting, the turn count-down stopped.
void ClaimButtonPressed(OwnHandTable& h, int turnLimit = 8) {
    h.c.modes.TurnLimit = static_cast<std::int16_t>(turnLimit);
    h.c.scheduler.ActionState = 2;
    StopTurnCountdown(h.c);
    for (int i = 0; i < 5; ++i) h.c.controls.Operation[i].SetVisible(true);
}

bool CountdownRuns(const Client& c) {
    return c.scheduler.TaskFlag[Task::TurnCountdown] != 0;
}

// --- OfferChi

struct ChiCase {
    const char* name;
    std::vector<int> hand;  // dealt from kFirst on, sorted by OfferChi
    int wild;
    int claimed;
    std::vector<std::pair<int, int>> options;  // the tile codes of each option's pair
    bool sent;                                 // one option: the request went out at once
};

class OfferChiCases : public ::testing::TestWithParam<ChiCase> {};

TEST_P(OfferChiCases, FindsThePairsInOrderAndSendsASingleOne) {
    const ChiCase& k = GetParam();
    OwnHandTable h;
    h.DealOwn(k.hand);
    h.c.table.WildTile = static_cast<std::int16_t>(k.wild);
    h.c.table.LastDiscardTile = static_cast<std::int16_t>(k.claimed);
    ClaimButtonPressed(h);

    OfferChi(h.c, k.claimed);

    const TableState& t = h.c.table;
    std::vector<std::pair<int, int>> found;
    for (std::size_t i = 0; i < k.options.size(); ++i)
        found.emplace_back(h.Own().Slots[t.ChiChoice[2 * i]].Tile,
                           h.Own().Slots[t.ChiChoice[2 * i + 1]].Tile);
    EXPECT_EQ(found, k.options);
    const std::vector<ServerFrame> sent = h.TakeSent();
    if (k.sent) {
        const auto& [a, b] = k.options.at(0);
        EXPECT_EQ(sent, std::vector<ServerFrame>{
                            Claim(ActionCode::Chi, 0x2000 | a, 0x2000 | b, 0x2000 | k.claimed)});
    } else {
        EXPECT_TRUE(sent.empty());
    }
    const bool choice = k.options.size() > 1;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(h.c.controls.Chi[i].Visible(), choice && i < static_cast<int>(2 * k.options.size())) << i;
    EXPECT_EQ(CountdownRuns(h.c), choice);
    EXPECT_EQ(h.c.controls.Operation[ClaimButton::Chi].Visible(), !k.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferChiCases,
    ::testing::Values(
        ChiCase{"ThreeOptionsInOrder",
                {0x21, 0x22, 0x24, 0x25, 0x11},
                -1,
                0x23,
                {{0x21, 0x22}, {0x22, 0x24}, {0x24, 0x25}},
                false},
        // Against a whole run 1 to 9: on a 1 only the 2 and 3, on a 2 two shapes, on an 8 two, on a 9 one.
        ChiCase{
            "ClaimedOne", {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29}, -1, 0x21, {{0x22, 0x23}}, true},
        ChiCase{"ClaimedTwo",
                {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29},
                -1,
                0x22,
                {{0x21, 0x23}, {0x23, 0x24}},
                false},
        ChiCase{"ClaimedEight",
                {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29},
                -1,
                0x28,
                {{0x26, 0x27}, {0x27, 0x29}},
                false},
        ChiCase{
            "ClaimedNine", {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29}, -1, 0x29, {{0x27, 0x28}}, true},
        // Of two 5s the later one is taken (checked by slot below).
        ChiCase{"SecondOfTwoFives", {0x44, 0x45, 0x45, 0x11}, -1, 0x46, {{0x44, 0x45}}, true},
        // The wild 1 of dots leads the sorted row and takes no part: no option.
        ChiCase{"LeadingWildTileSkipped", {0x82, 0x81, 0x11}, 0x81, 0x83, {}, false},
        // A wild 5 inside the run is an ordinary 5.
        ChiCase{"WildTileInsideTheRunUsed", {0x85, 0x84, 0x83, 0x11}, 0x85, 0x86, {{0x84, 0x85}}, true},
        ChiCase{"SuitNotHeld", {0x81, 0x82, 0x11}, -1, 0x23, {}, false},
        ChiCase{"NoShapeFits", {0x21, 0x25, 0x29}, -1, 0x23, {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OfferChi, TakesTheLaterOfTwoEqualTilesAndSortsTheRowFirst) {
    OwnHandTable h;
    h.DealOwn({0x11, 0x45, 0x44, 0x45});
    h.c.table.LastDiscardTile = 0x46;
    ClaimButtonPressed(h);
    OfferChi(h.c, 0x46);
    EXPECT_EQ(h.RowTiles(), (std::vector<int>{0x44, 0x45, 0x45, 0x11}));
    EXPECT_EQ(h.c.table.ChiChoice[0], kFirst);
    EXPECT_EQ(h.c.table.ChiChoice[1], kFirst + 2);
    EXPECT_EQ(h.Own().WildCount, 0);
}

// Six images, two an option, the first of each pair at the peng button's left edge, the rows rising by 0.8
// of an image from the chi button's top, at 0.8 of the own hand tile (unrounded), in view set 4.
TEST(OfferChi, ShowsThreeOptionsAsSixImagesAtBothScales) {
    struct Scale {
        bool small;
        float width, height, chiTop;
    };
    const Scale scales[] = {{false, 38.4f, 62.4f, 461.f}, {true, 38 * 0.8f, 61 * 0.8f, 461 * 0.78125f}};
    for (const Scale& s : scales) {
        SCOPED_TRACE(s.small);
        OwnHandTable h(s.small);
        h.DealOwn({0x21, 0x22, 0x24, 0x25, 0x11});
        ClaimButtonPressed(h);
        OfferChi(h.c, 0x23);
        const float pengLeft = h.c.controls.Operation[ClaimButton::Peng].Left();
        const int tiles[6] = {0x21, 0x22, 0x22, 0x24, 0x24, 0x25};
        for (int i = 0; i < 6; ++i) {
            const Sprite& image = h.c.controls.Chi[i];
            EXPECT_TRUE(image.Visible()) << i;
            EXPECT_TRUE(image.Enabled()) << i;
            EXPECT_FLOAT_EQ(image.Width(), s.width) << i;
            EXPECT_FLOAT_EQ(image.Height(), s.height) << i;
            EXPECT_FLOAT_EQ(image.Top(), s.chiTop - static_cast<float>(i / 2) * s.height * 0.8f) << i;
            EXPECT_FLOAT_EQ(image.Left(), pengLeft + static_cast<float>(i % 2) * s.width) << i;
            EXPECT_EQ(image.PictureId(), h.c.pictures.TileImageIds(TilePicture(OwnHandViewSet, tiles[i])))
                << i;
        }
        // Only the chi button stays; the clock shows the choice's seconds in green, in front.
        for (int b = 1; b < 5; ++b) EXPECT_FALSE(h.c.controls.Operation[b].Visible()) << b;
        EXPECT_TRUE(h.c.controls.Operation[0].Visible());
        EXPECT_TRUE(h.c.controls.Number.Visible());
        EXPECT_TRUE(h.c.controls.Time_Img.Visible());
        EXPECT_EQ(h.c.controls.Number.Caption(), "4");
        EXPECT_EQ(h.c.controls.Number.ForeColor(), QColor::fromRgb(CountdownGreen));
    }
}

TEST(OfferChi, TheChoiceGetsHalfTheTurnLimit) {
    const std::pair<int, int> limits[] = {{8, 4}, {1, 0}, {0, 0}};
    for (const auto& [limit, seconds] : limits) {
        OwnHandTable h;
        h.DealOwn({0x21, 0x22, 0x24, 0x25});
        ClaimButtonPressed(h, limit);
        OfferChi(h.c, 0x23);
        EXPECT_EQ(h.c.scheduler.CountdownSeconds, seconds) << limit;
        EXPECT_TRUE(CountdownRuns(h.c)) << limit;
    }
}

// --- OfferGang

// An own peng of 0x27 in slots 1-3; the row from slot 7 holds its fourth tile and a concealed four of 0x11.
void PengAndFour(OwnHandTable& h) {
    for (int i = 1; i <= 3; ++i) h.Own().Slots[i] = {SlotPeng, 0x27, static_cast<std::int16_t>(120 + i)};
    h.Own().MeldWriteIndex = 6;
    h.Own().FirstConcealedSlot = 7;
    h.DealOwn({0x81, 0x11, 0x11, 0x11, 0x11, 0x27, 0x17});
    h.c.table.ServerOptions = ActionCode::AddedGang | ActionCode::ConcealedGang;
}

TEST(OfferGang, ASingleConcealedFourGoesOutAtOnce) {
    OwnHandTable h;
    h.DealOwn({0x81, 0x82, 0x45, 0x45, 0x45, 0x45, 0x11});
    h.c.table.ServerOptions = ActionCode::ConcealedGang;
    ClaimButtonPressed(h);
    EXPECT_EQ(OfferGang(h.c), 1);
    EXPECT_EQ(h.c.table.GangChoice[0], kFirst + 2);
    EXPECT_EQ(h.TakeSent(),
              std::vector<ServerFrame>{Claim(ActionCode::ConcealedGang, 0x2045, 0x2045, 0x2045)});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(h.c.controls.Gang[i].Visible()) << i;
    EXPECT_FALSE(CountdownRuns(h.c));
}

TEST(OfferGang, AnAddedAndAConcealedCandidateStandInOneColumnAddedFirst) {
    OwnHandTable h;
    PengAndFour(h);
    ClaimButtonPressed(h);
    EXPECT_EQ(OfferGang(h.c), 2);
    EXPECT_TRUE(h.TakeSent().empty());
    EXPECT_EQ(h.c.table.GangChoice[0], 12);  // the 0x27 in the row
    EXPECT_EQ(h.c.table.GangChoice[1], 8);   // the first 0x11
    const int tiles[2] = {0x27, 0x11};
    for (int i = 0; i < 2; ++i) {
        const Sprite& image = h.c.controls.Gang[i];
        EXPECT_TRUE(image.Visible()) << i;
        EXPECT_TRUE(image.Enabled()) << i;
        EXPECT_FLOAT_EQ(image.Width(), 38.4f);
        EXPECT_FLOAT_EQ(image.Height(), 62.4f);
        EXPECT_FLOAT_EQ(image.Left(), h.c.controls.Operation[ClaimButton::Hu].Left());
        EXPECT_FLOAT_EQ(image.Top(), 461.f - static_cast<float>(i) * 62.4f * 0.8f);
        EXPECT_EQ(image.PictureId(), h.c.pictures.TileImageIds(TilePicture(OwnHandViewSet, tiles[i]))) << i;
    }
    EXPECT_FALSE(h.c.controls.Gang[2].Visible());
    // The gang button itself stays as its handler left it; the other four go.
    EXPECT_TRUE(h.c.controls.Operation[ClaimButton::Gang].Visible());
    for (int b : {0, 1, 3, 4}) EXPECT_FALSE(h.c.controls.Operation[b].Visible()) << b;
    EXPECT_TRUE(CountdownRuns(h.c));
    EXPECT_EQ(h.c.scheduler.CountdownSeconds, 4);
}

TEST(OfferGang, AfterATimeOutTheFirstCandidateGoesWithoutAChoice) {
    OwnHandTable h;
    PengAndFour(h);
    ClaimButtonPressed(h);
    h.c.scheduler.ActionState = 3;
    EXPECT_EQ(OfferGang(h.c), 2);
    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{Claim(ActionCode::AddedGang, 0x2027, 0x2027, 0x2027)});
    EXPECT_EQ(h.Own().Slots[4].State, SlotAddedGang);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(h.c.controls.Gang[i].Visible()) << i;
    EXPECT_FALSE(CountdownRuns(h.c));
}

// Four wild tiles are no concealed gang: nothing found, nothing sent, and the choice count-down still runs.
TEST(OfferGang, FourWildTilesAreNotOfferedAndNoCandidateStillCountsDown) {
    OwnHandTable h;
    h.DealOwn({0x81, 0x45, 0x45, 0x45, 0x45, 0x11});
    h.c.table.WildTile = 0x45;
    h.c.table.ServerOptions = ActionCode::ConcealedGang;
    ClaimButtonPressed(h);
    EXPECT_EQ(OfferGang(h.c), 0);
    EXPECT_TRUE(h.TakeSent().empty());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(h.c.controls.Gang[i].Visible()) << i;
    EXPECT_TRUE(CountdownRuns(h.c));

    // After a time-out no candidate means no request and no count-down.
    OwnHandTable timedOut;
    timedOut.DealOwn({0x81, 0x45, 0x45, 0x45, 0x45, 0x11});
    timedOut.c.table.WildTile = 0x45;
    timedOut.c.table.ServerOptions = ActionCode::ConcealedGang;
    ClaimButtonPressed(timedOut);
    timedOut.c.scheduler.ActionState = 3;
    EXPECT_EQ(OfferGang(timedOut.c), 0);
    EXPECT_TRUE(timedOut.TakeSent().empty());
    EXPECT_FALSE(CountdownRuns(timedOut.c));
}

// Only traffic no server should send makes more than five: the first five are listed and shown.
TEST(OfferGang, SixOrMoreCandidatesShowTheFirstFive) {
    OwnHandTable h;
    h.DealOwn({0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11});
    h.c.table.LastDiscardTile = 0x11;
    h.c.table.ServerOptions = ActionCode::ExposedGang | ActionCode::ConcealedGang;
    h.c.table.GangChoice.fill(-7);
    ClaimButtonPressed(h);
    EXPECT_EQ(OfferGang(h.c), 5);
    const std::vector<int> listed(h.c.table.GangChoice.begin(), h.c.table.GangChoice.begin() + 6);
    EXPECT_EQ(listed, (std::vector<int>{4, 4, 5, 6, 7, -7}));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(h.c.controls.Gang[i].Visible()) << i;
    EXPECT_TRUE(h.TakeSent().empty());
}

TEST(OfferGang, ARowOutsideTheSlotsRestoresTheLobbyAndEnds) {
    OwnHandTable h;
    h.DealOwn({0x11, 0x11, 0x11, 0x11});
    h.Own().ConcealedCount = 30;
    h.c.table.ServerOptions = ActionCode::ConcealedGang;
    ClaimButtonPressed(h);
    h.c.rt.RunEntry([&] { OfferGang(h.c); });
    EXPECT_TRUE(h.tc.t.Ended());
    EXPECT_TRUE(h.TakeSent().empty());
}

// --- FindGangOptionsAuto

struct AutoCase {
    const char* name;
    std::vector<int> hand;
    int wild;
    int options;
    int meldWrite;  // 3: no meld; 6 and 9: one or two pengs of 0x27, then 0x33 (the row starts 1 after)
    bool result;
    std::vector<int> listed;  // GangChoice from entry 0; -7 marks an untouched entry
};

class FindGangOptionsAutoCases : public ::testing::TestWithParam<AutoCase> {};

TEST_P(FindGangOptionsAutoCases, TellsWhetherOnlyTheSingleWildTileMakesAGang) {
    const AutoCase& k = GetParam();
    OwnHandTable h;
    const int melds[2] = {0x27, 0x33};
    for (int m = 0; m < (k.meldWrite - 3) / 3; ++m)
        for (int i = 1; i <= 3; ++i)
            h.Own().Slots[3 * m + i] = {SlotPeng, static_cast<std::int16_t>(melds[m]), 0};
    h.Own().MeldWriteIndex = static_cast<std::int16_t>(k.meldWrite);
    h.Own().FirstConcealedSlot = static_cast<std::int16_t>(k.meldWrite + 1);
    h.DealOwn(k.hand);
    h.c.table.WildTile = static_cast<std::int16_t>(k.wild);
    h.c.table.ServerOptions = static_cast<std::int16_t>(k.options);
    h.c.table.LastDiscardTile = 0x12;
    h.c.table.GangChoice.fill(-7);

    EXPECT_EQ(FindGangOptionsAuto(h.c.table), k.result);
    const std::vector<int> listed(h.c.table.GangChoice.begin(),
                                  h.c.table.GangChoice.begin() + k.listed.size());
    EXPECT_EQ(listed, k.listed);
}

constexpr int Added = ActionCode::AddedGang;
constexpr int Exposed = ActionCode::ExposedGang;
constexpr int Concealed = ActionCode::ConcealedGang;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindGangOptionsAutoCases,
    ::testing::Values(
        AutoCase{"OneWildTileAlone", {0x81, 0x82, 0x83, 0x44, 0x45, 0x46}, 0x44, Added, 3, true, {7, -7}},
        AutoCase{"TwoWildTiles", {0x81, 0x82, 0x44, 0x44, 0x45, 0x46}, 0x44, Added, 3, false, {6, -7}},
        AutoCase{"RedDragonFirst", {0x81, 0x82, 0x83, 0x44, 0x45, 0x15}, 0x44, Added, 3, false, {9, 7, -7}},
        AutoCase{"ConcealedFourBefore",
                 {0x81, 0x81, 0x81, 0x81, 0x44, 0x46},
                 0x44,
                 Added | Concealed,
                 3,
                 false,
                 {4, 8, -7}},
        AutoCase{"FewerThanSixTiles", {0x81, 0x82, 0x83, 0x44, 0x46}, 0x44, Added, 3, false, {-7}},
        // The newest meld is never looked at; the one before it is.
        AutoCase{
            "NewestPengNotExamined", {0x81, 0x82, 0x83, 0x27, 0x44, 0x46}, 0x44, Added, 6, true, {11, -7}},
        AutoCase{
            "OlderPengExamined", {0x81, 0x82, 0x83, 0x27, 0x44, 0x46}, 0x44, Added, 9, false, {13, 14, -7}},
        // Wild tiles count for a concealed four here.
        AutoCase{
            "FourWildTilesListed", {0x44, 0x44, 0x44, 0x44, 0x81, 0x82}, 0x44, Concealed, 3, false, {4, -7}},
        AutoCase{
            "ExposedOnTheDiscard", {0x81, 0x12, 0x12, 0x12, 0x44, 0x46}, 0x44, Exposed, 3, false, {5, -7}},
        AutoCase{"StopsAtTenEntries",
                 {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11},
                 0x44,
                 Concealed,
                 3,
                 false,
                 {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tovrak
