// The player's answers to a claim offer by mouse: the claim buttons' gates and steps, the own spoken call in
// both voice sets, the chi and gang choice images, and the right click that passes on the bare table or on a
// tile. Clicks go through the table picture, as a person's would.
#include "window/ClaimClicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ClaimOffers.h"
#include "support/FakeAudioDevice.h"
#include "support/OwnHandTable.h"
#include "table/HandSort.h"
#include "window/OwnTiles.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

constexpr int kFirst = 4;
constexpr int kPassPeng = ActionCode::Pass | ActionCode::Peng;
// Thirteen tiles with a pair of East and a run to make on a 3 of bamboo: another seat's discard is offered.
const std::vector<int> kWaiting = {0x81, 0x82, 0x83, 0x45, 0x46, 0x47, 0x21,
                                   0x22, 0x24, 0x11, 0x11, 0x15, 0x17};

// The own table with its claim and tile events installed, a voice of its own and a fake sound device.
class ClaimTable {
public:
    explicit ClaimTable(const std::vector<int>& hand, int discard = 0x11) {
        h.DealOwn(hand);
        Client& c = h.c;
        c.table.LastDiscardTile = static_cast<std::int16_t>(discard);
        c.table.LastDiscardImage = 100;
        c.modes.TurnLimit = 8;
        test::PlayEveryEffect(c, audio);
        c.sound.VoiceFolder = "/voices/";
        PlayerInfo& me = c.link.PlayerInfo[OwnSeat];
        me.DialectCode = "00";
        me.VoiceVariant = "4";
        me.Sex = 1;
        me.VoiceSex = 3;
        InstallOwnTileEvents(c);
        InstallClaimEvents(c);
    }

    // The server's command 6 for the own seat.
    void Offer(int options) {
        OfferClaims(h.c, TurnOffer{true, OwnSeat, static_cast<std::int16_t>(options), 8});
    }

    // A press and release over the middle of a sprite, which must be what the pointer finds there.
    void Click(const Sprite& s, int button = MouseButton::Left) {
        const QPointF at = s.Rect().center();
        ASSERT_EQ(h.c.controls.Pic1.HitTest(at), &s) << s.Name().toStdString();
        Press(at, button);
    }
    // A press and release at a point of the bare table.
    void ClickTable(int button) {
        for (int y = 5; y < 768; y += 10)
            for (int x = 5; x < 1024; x += 10)
                if (!h.c.controls.Pic1.HitTest(QPointF(x, y))) return Press(QPointF(x, y), button);
        FAIL() << "no bare table";
    }
    void Press(QPointF at, int button) {
        h.c.controls.Pic1.MouseDown(at, button, 0);
        h.c.controls.Pic1.MouseUp(at, button, 0);
    }

    Sprite& Button(int i) { return h.c.controls.Operation[i]; }
    bool CountdownRuns() const { return h.c.scheduler.TaskFlag[Task::TurnCountdown] != 0; }
    // The spoken calls the sound device loaded, without the folder.
    QStringList Calls() const {
        QStringList calls;
        for (const QString& path : audio.Loads())
            if (path.startsWith("/voices/")) calls << path.mid(8);
        return calls;
    }

    test::FakeAudio audio;  // outlives the client's sound buffer
    OwnHandTable h;
};

TEST(ClaimButtons, OnlyAnOfferedButtonTakesAClickAndOnlyTheFirst) {
    ClaimTable t(kWaiting);
    Client& c = t.h.c;
    t.Offer(kPassPeng);
    ASSERT_TRUE(t.CountdownRuns());

    // Chi is shown but not on offer: the click finds the bare table, and nothing happens.
    Operation_Click(c, ClaimButton::Chi);
    EXPECT_TRUE(t.h.TakeSent().empty());
    EXPECT_EQ(c.scheduler.ActionState, 0);

    t.Click(t.Button(ClaimButton::Peng));
    EXPECT_EQ(t.h.TakeSent(),
              std::vector<ServerFrame>{OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2)});
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(t.Button(i).Visible()) << i;
        EXPECT_FALSE(t.Button(i).Enabled()) << i;
        EXPECT_EQ(t.Button(i).PictureId(), c.pictures.ClaimButtonImageIds(3 * i)) << i;
        EXPECT_EQ(c.table.ClaimOffer[i], 0) << i;
    }
    EXPECT_EQ(c.scheduler.ActionState, 1);
    EXPECT_FALSE(t.CountdownRuns());
    EXPECT_FALSE(c.controls.Number.Visible());
    EXPECT_FALSE(c.controls.Time_Img.Visible());
    EXPECT_EQ(c.table.TileWidth[OwnSeat], 48);
    EXPECT_EQ(c.table.TileHeight[OwnSeat], 78);
    EXPECT_EQ(t.Calls(), QStringList{"v00413"
                                     "02.wav"});

    // A second quick click is no second request.
    Operation_Click(c, ClaimButton::Peng);
    EXPECT_TRUE(t.h.TakeSent().empty());

    // An inactive table takes no click either.
    t.Offer(kPassPeng);
    c.connection.TableActive = 0;
    Operation_Click(c, ClaimButton::Peng);
    EXPECT_TRUE(t.h.TakeSent().empty());
    EXPECT_EQ(c.scheduler.ActionState, 0);
}

TEST(ClaimButtons, PassOnAnotherSeatsDiscardStopsTheCountdown) {
    ClaimTable t(kWaiting);
    Client& c = t.h.c;
    t.Offer(kPassPeng);
    t.Click(t.Button(ClaimButton::Pass));
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
    EXPECT_FALSE(t.CountdownRuns());
    EXPECT_FALSE(c.controls.Number.Visible());
    EXPECT_EQ(c.scheduler.CountdownSeconds, 8);
    EXPECT_EQ(c.scheduler.ActionState, 1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.Button(i).Visible()) << i;
    EXPECT_TRUE(t.Calls().isEmpty());
}

// In the own turn the pass declines the offered hu; the discard is still due and the next tile click makes
// it without a second pass.
TEST(ClaimButtons, PassInTheOwnTurnKeepsTheCountdownAndTheDiscard) {
    std::vector<int> turn = kWaiting;
    turn.push_back(0x29);
    ClaimTable t(turn);
    Client& c = t.h.c;
    t.Offer(ActionCode::Pass | ActionCode::Hu);
    ASSERT_EQ(c.table.DiscardDue, -1);
    t.Click(t.Button(ClaimButton::Pass));
    EXPECT_TRUE(t.CountdownRuns());
    EXPECT_TRUE(c.controls.Number.Visible());
    EXPECT_EQ(c.table.DiscardDue, -1);
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});

    t.Click(t.h.SlotImage(kFirst + 13));
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Discard(0x4029)});
}

// The own call by dialect: the short clips for the standard set, the long ones for any other.
TEST(ClaimButtons, SpeakTheOwnCallInTheOwnVoiceSet) {
    struct CallCase {
        const char* dialect;
        std::vector<QString> calls;  // chi, peng, gang, hu
    };
    const CallCase cases[] = {
        {"00",
         {"v00413"
          "01.wav",
          "v00413"
          "02.wav",
          "v00413"
          "03.wav",
          "v00413"
          "09.wav"}},
        {"27",
         {"v27413"
          "100000001.wav",
          "v27413"
          "100000002.wav",
          "v27413"
          "100000003.wav",
          "v27413"
          "00004000.wav"}},
    };
    for (const CallCase& k : cases) {
        SCOPED_TRACE(k.dialect);
        auto heard = [&](ClaimTable& t) {
            const QStringList calls = t.Calls();
            return calls.isEmpty() ? QString() : calls.back();
        };
        {
            ClaimTable t(kWaiting, 0x23);  // one run with 1 and 2 of bamboo: sent at once
            t.h.c.link.PlayerInfo[OwnSeat].DialectCode = k.dialect;
            t.h.c.table.Own().Slots[kFirst + 8].Tile = 0x25;  // no 2-4 or 4-5 run
            t.Offer(ActionCode::Pass | ActionCode::Chi);
            t.Click(t.Button(ClaimButton::Chi));
            EXPECT_EQ(heard(t), k.calls[0]);
            EXPECT_EQ(t.h.TakeSent().size(), 1u);
        }
        {
            ClaimTable t(kWaiting);
            t.h.c.link.PlayerInfo[OwnSeat].DialectCode = k.dialect;
            t.Offer(kPassPeng);
            t.Click(t.Button(ClaimButton::Peng));
            EXPECT_EQ(heard(t), k.calls[1]);
        }
        {
            // A concealed four beside an exposed three of the discard: two candidates, the call on the
            // choice.
            ClaimTable t({0x81, 0x81, 0x81, 0x81, 0x45, 0x45, 0x45, 0x11, 0x15, 0x17}, 0x45);
            t.h.c.link.PlayerInfo[OwnSeat].DialectCode = k.dialect;
            t.Offer(ActionCode::Pass | ActionCode::ExposedGang | ActionCode::ConcealedGang);
            t.Click(t.Button(ClaimButton::Gang));
            EXPECT_TRUE(t.Calls().isEmpty());
            t.Click(t.h.c.controls.Gang[0]);
            EXPECT_EQ(t.Calls(), QStringList{k.calls[2]});
        }
        {
            ClaimTable t(kWaiting);
            t.h.c.link.PlayerInfo[OwnSeat].DialectCode = k.dialect;
            t.Offer(ActionCode::Pass | ActionCode::Hu);
            t.Click(t.Button(ClaimButton::Hu));
            EXPECT_EQ(heard(t), k.calls[3]);
            EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Claim(ActionCode::Hu, 0, 0, 0)});
            EXPECT_EQ(t.h.c.scheduler.RequestPending, 0);
        }
    }
}

TEST(ClaimButtons, WithTheSoundsOffNoCallAndTheSameRequest) {
    ClaimTable t(kWaiting);
    t.h.c.sound.SoundOn = false;
    t.Offer(kPassPeng);
    t.Click(t.Button(ClaimButton::Peng));
    EXPECT_TRUE(t.Calls().isEmpty());
    EXPECT_EQ(t.h.TakeSent(),
              std::vector<ServerFrame>{OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2)});
}

TEST(ChiChoice, TheFourthImageSendsTheSecondOption) {
    ClaimTable t(kWaiting, 0x23);  // 1, 2 and 4 of bamboo: (1, 2) and (2, 4)
    Client& c = t.h.c;
    t.Offer(ActionCode::Pass | ActionCode::Chi);
    t.Click(t.Button(ClaimButton::Chi));
    EXPECT_TRUE(t.h.TakeSent().empty());
    EXPECT_TRUE(t.Button(ClaimButton::Chi).Visible());
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(t.Button(i).Visible()) << i;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c.controls.Chi[i].Visible()) << i;
    EXPECT_TRUE(t.CountdownRuns());
    EXPECT_EQ(c.scheduler.ActionState, 1);

    t.Click(c.controls.Chi[3]);
    EXPECT_EQ(t.h.TakeSent(),
              std::vector<ServerFrame>{OwnHandTable::Claim(ActionCode::Chi, 0x2022, 0x2024, 0x2023)});
    EXPECT_EQ(c.table.ChiChoice[0], c.table.ChiChoice[2]);
    EXPECT_EQ(c.table.ChiChoice[1], c.table.ChiChoice[3]);
    EXPECT_EQ(c.table.Own().Slots[c.table.ChiChoice[0]].Tile, 0x22);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(c.controls.Chi[i].Visible()) << i;
        EXPECT_FALSE(c.controls.Chi[i].Enabled()) << i;
    }
    EXPECT_FALSE(t.Button(ClaimButton::Chi).Visible());
    EXPECT_FALSE(t.CountdownRuns());
    EXPECT_EQ(c.scheduler.RequestPending, -1);
}

TEST(ChiChoice, AfterTheTimeOutAChoiceImageDoesNothing) {
    ClaimTable t(kWaiting, 0x23);
    t.Offer(ActionCode::Pass | ActionCode::Chi);
    t.Click(t.Button(ClaimButton::Chi));
    t.h.c.scheduler.ActionState = 3;
    Chi_Click(t.h.c, 3);
    Gang_Click(t.h.c, 0);
    EXPECT_TRUE(t.h.TakeSent().empty());
    EXPECT_TRUE(t.h.c.controls.Chi[3].Visible());
}

// A gang with one candidate goes out silently; Gang_Click's call comes with the choice.
TEST(GangChoice, ASingleCandidateGoesOutWithoutACall) {
    ClaimTable t({0x81, 0x45, 0x45, 0x45, 0x45, 0x11, 0x17, 0x17, 0x17, 0x15, 0x15});
    t.Offer(ActionCode::Pass | ActionCode::ConcealedGang);
    t.Click(t.Button(ClaimButton::Gang));
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{
                                  OwnHandTable::Claim(ActionCode::ConcealedGang, 0x2045, 0x2045, 0x2045)});
    EXPECT_TRUE(t.Calls().isEmpty());
    EXPECT_EQ(t.h.c.table.GangChoice[0], kFirst + 1);
}

// An added gang's tile differs from its neighbour: the next slot, or at the row's end the one before. The
// added-gang call plays first, and again when the candidate proves a concealed gang.
TEST(GangChoice, ClassifiesTheChosenCandidateAgainFromTheRow) {
    struct GangCase {
        const char* name;
        std::vector<int> row;
        int options;
        int chosen;  // the slot put into GangChoice(1)
        std::vector<ServerFrame> sent;
        int calls;
    };
    const GangCase cases[] = {
        {"AddedInTheLastSlotAgainstTheOneBefore",
         {0x81, 0x45, 0x45, 0x45, 0x45, 0x27},
         ActionCode::AddedGang | ActionCode::ConcealedGang,
         kFirst + 5,
         {OwnHandTable::Claim(ActionCode::AddedGang, 0x2027, 0x2027, 0x2027)},
         1},
        {"LastSlotEqualToTheOneBeforeIsNoAddedGang",
         {0x81, 0x45, 0x45, 0x45, 0x27, 0x27},
         ActionCode::AddedGang,
         kFirst + 5,
         {},
         1},
        {"AddedCallThenConcealed",
         {0x81, 0x45, 0x45, 0x45, 0x45, 0x27},
         ActionCode::AddedGang | ActionCode::ConcealedGang,
         kFirst + 1,
         {OwnHandTable::Claim(ActionCode::ConcealedGang, 0x2045, 0x2045, 0x2045)},
         2},
        {"Exposed",
         {0x81, 0x45, 0x45, 0x45, 0x27},
         ActionCode::ExposedGang,
         kFirst + 1,
         {OwnHandTable::Claim(ActionCode::ExposedGang, 0x2045, 0x2045, 0x2045)},
         1},
        {"FitsNoKind",
         {0x81, 0x45, 0x45, 0x27},
         ActionCode::ExposedGang | ActionCode::ConcealedGang,
         kFirst + 1,
         {},
         0},
    };
    for (const GangCase& k : cases) {
        SCOPED_TRACE(k.name);
        ClaimTable t(k.row, 0x45);
        Client& c = t.h.c;
        t.Offer(ActionCode::Pass | k.options);
        c.scheduler.ActionState = 1;  // decided on gang; the choice is up
        c.table.GangChoice[1] = static_cast<std::int16_t>(k.chosen);
        c.scheduler.Arm(Task::TurnCountdown);
        Gang_Click(c, 1);
        EXPECT_EQ(t.h.TakeSent(), k.sent);
        EXPECT_EQ(t.Calls().size(), k.calls);
        EXPECT_FALSE(t.CountdownRuns());
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.Button(i).Visible()) << i;
        if (!k.sent.empty()) {
            EXPECT_EQ(c.table.GangChoice[0], k.chosen);
        }
    }
}

TEST(RightClick, OnTheBareTablePassesWhileThePassButtonIsUp) {
    ClaimTable t(kWaiting);
    Client& c = t.h.c;
    t.ClickTable(MouseButton::Right);  // nothing on offer: the pass button is hidden
    EXPECT_TRUE(t.h.TakeSent().empty());

    t.Offer(kPassPeng);
    t.ClickTable(MouseButton::Left);
    EXPECT_TRUE(t.h.TakeSent().empty());
    t.ClickTable(MouseButton::Right);
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
    EXPECT_EQ(c.scheduler.ActionState, 1);
    EXPECT_FALSE(t.CountdownRuns());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.Button(i).Visible()) << i;
}

// The press and release on a tile both belong to the tile: the tile's right click passes, once.
TEST(RightClick, OnAWallTilePassesOnce) {
    ClaimTable t(kWaiting);
    Client& c = t.h.c;
    t.Offer(kPassPeng);
    // A tile of the wall, standing where nothing covers it.
    const int wall = 130;
    Sprite& tile = c.controls.MJ_Image[wall];
    tile.Move(500, 300, 36, 50);
    tile.SetVisible(true);
    tile.BringToFront();
    ASSERT_FALSE(CanDiscard(c.table, wall));
    t.Click(c.controls.MJ_Image[wall], MouseButton::Right);
    EXPECT_EQ(t.h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
    EXPECT_EQ(c.scheduler.RequestPending, -1);
}

}  // namespace
}  // namespace tovrak
