// The time-out play: the claim choices withdrawn, the pass unless a request is pending, the discard of the
// newest tile that is not barred, shown at the table centre; and the turn count-down that runs it.
#include "autoplay/TimeoutPlay.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "autoplay/GameAutoPlay.h"
#include "client/AutoPlay.h"
#include "platform/SocketControl.h"
#include "support/OwnHandTable.h"
#include "support/SessionClient.h"
#include "window/OwnTiles.h"
#include "window/Scheduler.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

constexpr int kFirst = 4;

// Thirteen tiles: another seat's discard is on offer, no discard due.
constexpr std::array<int, 13> kWaiting = {0x81, 0x82, 0x83, 0x84, 0x85, 0x42, 0x43,
                                          0x44, 0x27, 0x28, 0x29, 0x11, 0x15};
// Fourteen: the own turn.
constexpr std::array<int, 14> kTurn = {0x81, 0x82, 0x83, 0x84, 0x85, 0x42, 0x43,
                                       0x44, 0x27, 0x28, 0x29, 0x11, 0x15, 0x17};

void ShowClaimChoices(Client& c) {
    for (int i = 0; i < 5; ++i) {
        c.controls.Operation[i].SetVisible(true);
        c.controls.Operation[i].SetEnabled(true);
        c.controls.Operation[i].ClearPicture();
        c.controls.Gang[i].SetVisible(true);
        c.controls.Gang[i].SetEnabled(true);
    }
    for (int i = 0; i < 6; ++i) {
        c.controls.Chi[i].SetVisible(true);
        c.controls.Chi[i].SetEnabled(true);
    }
}

void ExpectChoicesWithdrawn(const Client& c) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(c.controls.Operation[i].Visible()) << i;
        EXPECT_FALSE(c.controls.Operation[i].Enabled()) << i;
        EXPECT_EQ(c.controls.Operation[i].PictureId(), c.pictures.ClaimButtonImageIds(3 * i)) << i;
        EXPECT_FALSE(c.controls.Gang[i].Visible()) << i;
        EXPECT_FALSE(c.controls.Gang[i].Enabled()) << i;
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(c.controls.Chi[i].Visible()) << i;
        EXPECT_FALSE(c.controls.Chi[i].Enabled()) << i;
    }
}

TEST(TimeoutPlay, AnOpenClaimIsPassedAndNothingDiscarded) {
    OwnHandTable h;
    h.DealOwn(kWaiting);
    ShowClaimChoices(h.c);
    h.c.scheduler.ClaimPending = -1;

    TimeoutPlay(h.c);

    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
    EXPECT_EQ(h.c.scheduler.RequestPending, -1);
    EXPECT_EQ(h.Own().ConcealedCount, 13);
    EXPECT_EQ(h.c.scheduler.ClaimPending, -1);
    ExpectChoicesWithdrawn(h.c);

    // A second time-out before the next offer sends nothing more.
    TimeoutPlay(h.c);
    EXPECT_TRUE(h.TakeSent().empty());
}

TEST(TimeoutPlay, OnTheOwnTurnPassesThenDiscardsTheNewestTileAtTheCentre) {
    OwnHandTable h;
    h.DealOwn(kTurn);
    ShowClaimChoices(h.c);
    h.c.table.DiscardDue = -1;
    h.c.scheduler.ClaimPending = -1;
    const int image = h.Own().Slots[kFirst + 13].Image;

    TimeoutPlay(h.c);

    EXPECT_EQ(h.TakeSent(), (std::vector<ServerFrame>{OwnHandTable::Pass(), OwnHandTable::Discard(0x4017)}));
    EXPECT_EQ(h.Own().ConcealedCount, 13);
    EXPECT_EQ(h.RowTiles(), std::vector<int>(kTurn.begin(), kTurn.end() - 1));
    EXPECT_EQ(h.Image(image).Rect(), QRectF((1024 - 48) / 2.0, (768 - 78) / 2.0, 36, 50));
    EXPECT_EQ(h.c.controls.Pic1.ZOrderOf(h.Image(image)), 0);
    EXPECT_EQ(h.c.table.LastDiscardImage, image);
    EXPECT_EQ(h.c.table.DiscardDue, 0);
    EXPECT_EQ(h.c.scheduler.ClaimPending, 0);
    ExpectChoicesWithdrawn(h.c);
}

TEST(TimeoutPlay, WithARequestPendingOnlyDiscards) {
    OwnHandTable h;
    h.DealOwn(kTurn);
    h.c.scheduler.RequestPending = -1;
    TimeoutPlay(h.c);
    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Discard(0x4017)});
}

TEST(TimeoutPlay, OnTheSmallScreenTheTileLiesAtTheCentreInTheSmallSize) {
    OwnHandTable h(true);
    h.DealOwn(kTurn);
    const int image = h.Own().Slots[kFirst + 13].Image;
    TimeoutPlay(h.c);
    EXPECT_EQ(h.Image(image).Rect(), QRectF((800 - 38) / 2.0, (600 - 61) / 2.0, 28, 39));
}

struct BarredCase {
    const char* name;
    std::array<std::int16_t, 3> barred;
    std::vector<int> hand;
    int discarded;  // position in the row
    // The own seat's empty discards (which the turn test subtracts) and gangs (which it does not).
    std::int16_t emptyDiscards = 0;
    std::int16_t gangs = 0;
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const BarredCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeoutBarred : public ::testing::TestWithParam<BarredCase> {};

TEST_P(TimeoutBarred, StepsBackOverBarredTilesButNotOutOfTheRow) {
    OwnHandTable h;
    const BarredCase& k = GetParam();
    h.DealOwn(k.hand);
    h.c.table.BarredTiles = k.barred;
    h.c.table.ConsumedSpecial[OwnSeat] = k.emptyDiscards;
    h.c.table.GangCountBySeat[OwnSeat] = k.gangs;
    h.c.scheduler.RequestPending = -1;
    const std::vector<int> before = h.RowTiles();
    const int tile = before[static_cast<std::size_t>(k.discarded)];

    TimeoutPlay(h.c);

    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Discard(0x4000 | tile)});
    std::vector<int> after = before;
    after.erase(after.begin() + k.discarded);
    EXPECT_EQ(h.RowTiles(), after);
    EXPECT_EQ(h.c.table.BarredTiles, (std::array<std::int16_t, 3>{}));
}

// The own turn's tiles less the last `fewer`, for the case table to own.
std::vector<int> TurnHand(int fewer = 0) {
    return std::vector<int>(kTurn.begin(), kTurn.end() - fewer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeoutBarred,
    ::testing::Values(BarredCase{"LastBarred", {1, 0x17, 0}, TurnHand(), 12},
                      BarredCase{"LastTwoBarred", {1, 0x15, 0x17}, TurnHand(), 11},
                      BarredCase{"RestrictionOff", {0, 0x17, 0x15}, TurnHand(), 13},
                      // Every tile of the row barred: the newest goes rather than a slot before the row.
                      BarredCase{"EveryTileBarred", {1, 0x25, 0x26}, {0x25, 0x26}, 1},
                      BarredCase{"EveryTileBarredOfFive", {1, 0x25, 0x22}, {0x22, 0x22, 0x25, 0x25, 0x25}, 4},
                      // The turn test subtracts the empty discards the seat sent and nothing for its gangs,
                      // which only shift where the row is drawn: 14 tiles beside a gang are a turn, and so
                      // are 12 after an empty discard.
                      BarredCase{"GangsTakeNoPartInTheTurnTest", {0, 0, 0}, TurnHand(), 13, 0, 1},
                      BarredCase{"AnEmptyDiscardCountsInTheTurnTest", {0, 0, 0}, TurnHand(2), 11, 1, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(TimeoutPlay, AFaultRestoresTheLobbyAndEnds) {
    OwnHandTable h;
    h.DealOwn(kTurn);
    h.Own().Slots[kFirst + 13].Image = -1;  // a slot without a tile image
    h.c.rt.RunEntry([&] { TimeoutPlay(h.c); });
    EXPECT_TRUE(h.tc.t.Ended());
    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
}

// The turn count-down runs the real time-out play when it reaches 0; clicks are ignored afterwards.
TEST(TimeoutPlay, TheTurnCountdownRunsItAndTheTableIgnoresClicksAfterwards) {
    test::SessionClient s;
    s.c.autoPlay = std::make_unique<GameAutoPlay>();
    Client& c = s.c;
    c.link.SessionBytes = {OwnHandTable::Session0, OwnHandTable::Session1};
    c.connection.TableActive = -1;
    c.form.ButtonFlags[2] = -1;
    c.modes.TurnLimit = 8;
    SeatState& own = c.table.Own();
    own.Wind = Wind::East;
    own.FirstConcealedSlot = kFirst;
    own.ConcealedCount = 2;
    for (int i = 0; i < 2; ++i)
        own.Slots[kFirst + i] = {SlotConcealed, static_cast<std::int16_t>(0x81 + i),
                                 static_cast<std::int16_t>(40 + i)};
    c.table.DiscardDue = -1;
    c.scheduler.CountdownSeconds = 1;
    c.scheduler.TurnStamp = s.trt.clock.NowMs();
    c.scheduler.Arm(Task::TurnCountdown);
    s.socket->state = SocketState::Connected;
    s.StartScheduler();

    s.Tick(40);  // 1, then 0: the time-out
    EXPECT_EQ(c.scheduler.ActionState, 3);
    s.Tick(2);  // the send task takes one frame a tick

    EXPECT_EQ(s.SentFrames(),
              (std::vector<ServerFrame>{OwnHandTable::Pass(), OwnHandTable::Discard(0x4082)}));
    EXPECT_EQ(own.ConcealedCount, 1);

    c.table.DiscardDue = -1;  // even if a discard were allowed
    MJ_Image_MouseDown(c, 40, MouseButton::Left);
    s.Tick(2);
    EXPECT_EQ(s.SentFrames().size(), 2u);
}

}  // namespace
}  // namespace tovrak
