// The automatic-play step: which offer it answers and how, on the evaluator's golden hands, the frames and
// the own call each gives; the gang that finds nothing to send falls back to the pass; the discard; the hu's
// claimed tile beside the row, or only a logged line where no discard image was recorded; and a fault in
// the step ends the program.
#include "autoplay/AutoPlayStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ClaimOffers.h"
#include "support/FakeAudioDevice.h"
#include "support/LoggedWarnings.h"
#include "support/OwnHandTable.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

constexpr int kFirst = 4;
// The evaluator's golden hands: thirteen tiles waiting for another seat's discard, and the own turn's 14.
const std::vector<int> kWaiting = {0x82, 0x84, 0x85, 0x86, 0x41, 0x42, 0x43,
                                   0x49, 0x27, 0x28, 0x11, 0x11, 0x17};
const std::vector<int> kTurn = {0x82, 0x84, 0x85, 0x86, 0x41, 0x42, 0x43,
                                0x49, 0x27, 0x28, 0x29, 0x11, 0x11, 0x17};
// Without melds this scores -60 (the hand can afford a gang), and it holds a Red dragon.
const std::vector<int> kSound = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                 0x28, 0x29, 0x11, 0x11, 0x15, 0x15};
// This one scores exactly -100: it cannot.
const std::vector<int> kUnsound = {0x81, 0x82, 0x83, 0x44, 0x45, 0x46, 0x27,
                                   0x28, 0x29, 0x11, 0x11, 0x11, 0x15};

// The own table in the launch mode, timed out on an offer, with a voice and a fake sound device.
class AutoTable {
public:
    explicit AutoTable(const std::vector<int>& hand, bool small = false) : h(small) {
        h.DealOwn(hand);
        Client& c = h.c;
        c.modes.AutoPlayMode = -1;
        c.modes.TurnLimit = 1;
        c.table.LastDiscardImage = 130;
        test::PlayEveryEffect(c, audio);
        c.sound.VoiceFolder = "/voices/";
        PlayerInfo& me = c.link.PlayerInfo[OwnSeat];
        me.DialectCode = "27";  // the automatic play speaks the short clips all the same
        me.VoiceVariant = "4";
        me.Sex = 1;
        me.VoiceSex = 3;
    }

    void Offer(int options, int discard) {
        h.c.table.LastDiscardTile = static_cast<std::int16_t>(discard);
        OfferClaims(h.c, TurnOffer{true, OwnSeat, static_cast<std::int16_t>(options), 2});
    }
    void TimeOut() {
        h.c.scheduler.ActionState = 3;
        AutoPlayStep(h.c);
    }
    QStringList Calls() const {
        QStringList calls;
        for (const QString& path : audio.Loads())
            if (path.startsWith("/voices/")) calls << path.mid(8);
        return calls;
    }

    test::FakeAudio audio;  // outlives the client's sound buffer
    OwnHandTable h;
};

constexpr int Pass = ActionCode::Pass;
constexpr int Chi = ActionCode::Chi;
constexpr int Peng = ActionCode::Peng;
constexpr int Added = ActionCode::AddedGang;
constexpr int Concealed = ActionCode::ConcealedGang;
constexpr int Hu = ActionCode::Hu;

struct StepCase {
    const char* name;
    std::vector<int> hand;
    int wild;
    int options;
    int discard;
    bool requestPending;
    bool soundOn;
    std::vector<ServerFrame> sent;
    QStringList calls;
};

class AutoPlaySteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(AutoPlaySteps, AnswerTheOfferAsTheEvaluatorSays) {
    const StepCase& k = GetParam();
    AutoTable t(k.hand);
    Client& c = t.h.c;
    c.table.WildTile = static_cast<std::int16_t>(k.wild);
    c.sound.SoundOn = k.soundOn;
    t.Offer(Pass | k.options, k.discard);
    c.scheduler.RequestPending = k.requestPending ? -1 : 0;
    t.TimeOut();
    EXPECT_EQ(t.h.TakeSent(), k.sent);
    EXPECT_EQ(t.Calls(), k.calls);
    EXPECT_EQ(c.scheduler.RequestPending, -1);
    EXPECT_FALSE(t.h.tc.t.Ended());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(c.controls.Operation[i].Visible()) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlaySteps,
    ::testing::Values(
        StepCase{"HuWhateverElse",
                 kWaiting,
                 -1,
                 Hu | Peng | Chi | Added,
                 0x11,
                 false,
                 true,
                 {OwnHandTable::Claim(Hu, 0, 0, 0)},
                 {"v27413"
                  "09.wav"}},
        StepCase{"HuWithTheSoundsOff",
                 kWaiting,
                 -1,
                 Hu,
                 0x11,
                 false,
                 false,
                 {OwnHandTable::Claim(Hu, 0, 0, 0)},
                 {}},
        // The only gang the evaluator's search finds first is the single wild tile: no gang, the peng.
        StepCase{"GangOfTheSingleWildTileDeclinedPengTaken",
                 kWaiting,
                 0x17,
                 Added | Peng,
                 0x11,
                 false,
                 true,
                 {OwnHandTable::Claim(Peng, 0x2011, 0x2011, 0x2011, 2)},
                 {"v27413"
                  "02.wav"}},
        StepCase{"PengWithTheSoundsOff",
                 kWaiting,
                 0x17,
                 Added | Peng,
                 0x11,
                 false,
                 false,
                 {OwnHandTable::Claim(Peng, 0x2011, 0x2011, 0x2011, 2)},
                 {}},
        // The hand cannot afford a gang; the chi is weighed next, and the 6 of bamboo gains it too little.
        StepCase{"UnsoundHandNoGangChiWeighed",
                 kUnsound,
                 -1,
                 Concealed | Chi,
                 0x26,
                 false,
                 true,
                 {OwnHandTable::Pass()},
                 {}},
        // The evaluator allows a gang (a Red dragon comes first in its search), but the gang choice lists
        // no added gang without a peng: the offer is still answered, by the pass.
        StepCase{
            "GangWithNoCandidatePasses", kSound, -1, Added, 0x11, false, true, {OwnHandTable::Pass()}, {}},
        StepCase{"PengBeforeChi",
                 kWaiting,
                 -1,
                 Peng | Chi,
                 0x11,
                 false,
                 true,
                 {OwnHandTable::Claim(Peng, 0x2011, 0x2011, 0x2011, 2)},
                 {"v27413"
                  "02.wav"}},
        StepCase{"ChiOnNineTaken",
                 kWaiting,
                 -1,
                 Chi,
                 0x29,
                 false,
                 true,
                 {OwnHandTable::Claim(Chi, 0x2027, 0x2028, 0x2029)},
                 {"v27413"
                  "01.wav"}},
        StepCase{
            "ChiThatGainsNothingDeclined", kWaiting, -1, Chi, 0x83, false, true, {OwnHandTable::Pass()}, {}},
        // No offer open: nothing before the discard, which is the evaluator's tile.
        StepCase{
            "NothingOpenTheDiscard", kTurn, -1, 0, 0x11, true, true, {OwnHandTable::Discard(0x4017)}, {}},
        StepCase{"PassThenTheDiscard",
                 kTurn,
                 -1,
                 0,
                 0x11,
                 false,
                 true,
                 {OwnHandTable::Pass(), OwnHandTable::Discard(0x4017)},
                 {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AutoPlayStep, AGangTheEvaluatorAllowsGoesOutSilently) {
    std::vector<int> hand = kSound;
    hand[9] = 0x15;
    hand[10] = 0x15;  // four Red dragons
    AutoTable t(hand);
    t.Offer(Pass | Concealed, 0x11);
    t.TimeOut();
    EXPECT_EQ(t.h.TakeSent(),
              std::vector<ServerFrame>{OwnHandTable::Claim(Concealed, 0x2015, 0x2015, 0x2015)});
    EXPECT_TRUE(t.Calls().isEmpty());
}

// A step that claims never discards; the next time-out does, the evaluator's tile and never a barred one.
TEST(AutoPlayStep, AClaimWaitsForTheNextTimeOutToDiscard) {
    AutoTable t(kTurn);
    t.h.c.table.BarredTiles = {1, 0x17, 0x49};
    t.Offer(Pass | Hu, 0x11);
    t.TimeOut();
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Claim(Hu, 0, 0, 0)});
    EXPECT_EQ(t.h.Own().ConcealedCount, 14);
    t.TimeOut();
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Discard(0x4082)});
    EXPECT_EQ(t.h.Own().ConcealedCount, 13);
    EXPECT_EQ(t.h.c.table.LastDiscardSeat, OwnSeat);
    EXPECT_EQ(t.h.c.table.DiscardDue, 0);
}

// The hu on another seat's discard: the claimed tile one own tile right of the row, as large as the hand's
// tiles, face up in view set 0; a self-drawn hu moves nothing.
TEST(AutoPlayStep, AHuOnADiscardLaysTheTileBesideTheRow) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        AutoTable t(kWaiting, small);
        const Sprite& tile = t.h.Image(130);
        t.Offer(Pass | Hu, 0x11);
        t.TimeOut();
        const Sprite& last = t.h.SlotImage(kFirst + 12);
        EXPECT_EQ(tile.Width(), small ? 38 : 48);
        EXPECT_EQ(tile.Height(), small ? 61 : 78);
        EXPECT_EQ(tile.Top(), t.h.Own().HandY);
        EXPECT_EQ(tile.Left(), last.Left() + (small ? 38 : 48));
        EXPECT_TRUE(tile.Visible());
        EXPECT_EQ(tile.PictureId(), t.h.c.pictures.TileImageIds(TilePicture(OwnSeat, 0x11)));
    }
    AutoTable self(kTurn);
    Sprite& tile = self.h.Image(130);
    tile.Move(10, 20, 30, 40);
    self.Offer(Pass | Hu, 0x11);
    self.TimeOut();
    EXPECT_EQ(tile.Rect(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(self.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Claim(Hu, 0, 0, 0)});
}

// No discard recorded since the hand's reset (a reconnect's table, say): the hu still goes out, only the
// claimed tile is not drawn, which is logged.
TEST(AutoPlayStep, AHuWithoutADiscardImageStillGoesOutAndThePlayGoesOn) {
    AutoTable t(kWaiting);
    t.Offer(Pass | Hu, 0x11);
    t.h.c.table.LastDiscardImage = -1;
    t.h.c.scheduler.ActionState = 3;
    test::LoggedWarnings warnings;
    t.h.c.rt.RunEntry([&] { AutoPlayStep(t.h.c); });
    EXPECT_FALSE(t.h.tc.t.Ended());
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Claim(Hu, 0, 0, 0)});
    EXPECT_EQ(t.h.c.scheduler.RequestPending, -1);
    EXPECT_EQ(t.h.Own().ConcealedCount, 13);
    EXPECT_EQ(t.Calls(), QStringList{"v2741309.wav"});
    EXPECT_TRUE(test::LoggedWarnings::lines().contains(
        "tovrak: the automatic hu on a discard found no discard to lay beside the hand"))
        << test::LoggedWarnings::lines().join('\n').toStdString();
}

// A discard image outside the table's 144 is a fault: the program ends before the claim goes out.
TEST(AutoPlayStep, AHuOnADiscardImageOutOfRangeRestoresTheLobbyAndEnds) {
    AutoTable t(kWaiting);
    t.Offer(Pass | Hu, 0x11);
    t.h.c.table.LastDiscardImage = TileCount;
    t.h.c.scheduler.ActionState = 3;
    t.h.c.rt.RunEntry([&] { AutoPlayStep(t.h.c); });
    EXPECT_TRUE(t.h.tc.t.Ended());
    EXPECT_TRUE(t.h.TakeSent().empty());
}

// The decision alone, without the window: each claim with what it takes.
TEST(PlanAutoPlayStep, SaysWhatTheStepWillDo) {
    TableState t;
    EvaluatorState e;
    SeatState& own = t.Own();
    own.FirstConcealedSlot = kFirst;
    own.ConcealedCount = static_cast<std::int16_t>(kWaiting.size());
    for (std::size_t i = 0; i < kWaiting.size(); ++i)
        own.Slots[kFirst + i] = {SlotConcealed, static_cast<std::int16_t>(kWaiting[i]), 0};
    t.WildTile = -1;
    t.LastDiscardTile = 0x29;
    t.ClaimOffer = {2, 0, 0, 0, 2};
    StepPlan plan = PlanAutoPlayStep(t, e, false);
    EXPECT_EQ(plan.claim, AutoClaim::Chi);
    EXPECT_EQ(plan.chiFirst, kFirst + 8);
    EXPECT_EQ(plan.chiSecond, kFirst + 9);
    EXPECT_FALSE(plan.pass);
    EXPECT_EQ(plan.discardSlot, -1);

    t.LastDiscardTile = 0x11;
    t.ClaimOffer = {0, 2, 0, 0, 2};
    plan = PlanAutoPlayStep(t, e, false);
    EXPECT_EQ(plan.claim, AutoClaim::Peng);
    EXPECT_EQ(plan.pengTile, 0x11);

    plan = PlanAutoPlayStep(t, e, true);
    EXPECT_EQ(plan.claim, AutoClaim::None);
    EXPECT_FALSE(plan.pass);
    EXPECT_EQ(plan.discardSlot, -1);
}

}  // namespace
}  // namespace tovrak
