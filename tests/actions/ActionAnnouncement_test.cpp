// The action announcement's common steps: the meld sizes, the opponent's bubble and spoken call, the bubble
// task, the failures it passes over and the restack of the side rows.
#include "actions/ActionAnnouncement.h"

#include <gtest/gtest.h>

#include "support/SessionClient.h"
#include "support/TurnTable.h"

namespace tovrak {
namespace {

using test::TurnTable;

// A peng takes two equal tiles from the hand and adds the discard, so all three codes match the
// 0x23 that Announcing leaves on the table.
constexpr std::array<std::int16_t, 3> Pung{0x23, 0x23, 0x23};
// The two tiles from the hand come first and the claimed discard 0x23 last, not in rank order.
constexpr std::array<std::int16_t, 3> Chow{0x24, 0x25, 0x23};

// A table where every opponent can meld: hands of 13 from slot 4, the last discard on the table.
struct Announcing : TurnTable {
    // Images are numbered from each hand's base, one a slot: the left row's 40 to 52 lie in slots
    // 4 to 16, the right row's 80 to 92. The restack tests rely on this.
    explicit Announcing(bool smallScreen = false) : TurnTable(smallScreen) {
        GiveHand(LeftSeat, 13, 40);
        GiveHand(TopSeat, 13, 60);
        GiveHand(RightSeat, 13, 80);
        GiveHand(OwnSeat, 13, 100);
        client.table.LastDiscardImage = 120;
        client.table.LastDiscardTile = 0x23;
        // Empties the record of loads made while the table was set up, so a later TakeLoads lists
        // only what the announcement asked for.
        TakeLoads();
    }
    // The discard is credited to the seat after r, wrapping at four, so nobody claims a tile of
    // their own: seat 1 claims from (1 + 1) & 3 = 2, seat 3 from 0.
    void Show(int r, std::int16_t action, const std::array<std::int16_t, 3>& tiles = Pung) {
        client.table.LastDiscardSeat = static_cast<std::uint8_t>((r + 1) & 3);
        ShowAction(client, action, WindOf(r), tiles, 0);
    }
    // There are bubbles for the three opponents only, hence r - 1; calling this with the own seat
    // would index before the array.
    Sprite& Bubble(int r) const { return client.controls.Speak[r - 1]; }
};

TEST(ShowAction, SetsTheMeldTileSizesOfEveryViewAtBothScales) {
    struct Case {
        bool smallScreen;
        std::array<std::int16_t, 4> widths, heights;
    };
    // The small sizes are the large ones times 0.78125, rounded to whole units: 45 gives 35.16, so
    // 35; 60 gives 46.875, so 47; 34 gives 26.56, so 27.
    const Case cases[] = {
        {false, {45, 45, 34, 45}, {60, 35, 40, 35}},
        {true, {35, 35, 27, 35}, {47, 27, 31, 27}},
    };
    for (const Case& k : cases) {
        Announcing a(k.smallScreen);
        a.Show(TopSeat, ActionCode::Pass);
        EXPECT_EQ(a.client.table.TileWidth, k.widths);
        EXPECT_EQ(a.client.table.TileHeight, k.heights);
    }
}

// The picture numbers run in blocks of four an action from 611, with left at +0, right at +1 and
// top at +3: a peng is 615, 616 or 618. The three gang kinds have a block each but share one
// spoken call, the one ending in 3.
TEST(ShowAction, AnOpponentGetsItsBubbleInFrontAndItsLongCall) {
    struct Case {
        int seat;
        std::int16_t action;
        int picture;
        QRectF place;
        const char* call;
    };
    // Voices of TurnTable: the regional dialect, variant r + 1, sex r % 2, voice sex 2 + r % 2.
    const Case cases[] = {
        {LeftSeat, ActionCode::Chi, 611, {126, 280, 135, 81}, "/voices/v27213100000001.wav"},
        {RightSeat, ActionCode::Peng, 616, {740, 280, 135, 81}, "/voices/v27413100000002.wav"},
        {LeftSeat, ActionCode::ExposedGang, 619, {126, 280, 135, 81}, "/voices/v27213100000003.wav"},
        {RightSeat, ActionCode::ConcealedGang, 624, {740, 280, 135, 81}, "/voices/v27413100000003.wav"},
        {LeftSeat, ActionCode::AddedGang, 627, {126, 280, 135, 81}, "/voices/v27213100000003.wav"},
        {RightSeat, ActionCode::Hu, 632, {740, 280, 135, 81}, "/voices/v2741300004000.wav"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.picture);
        Announcing a;
        a.Show(k.seat, k.action, k.action == ActionCode::Chi ? Chow : Pung);
        const Sprite& bubble = a.Bubble(k.seat);
        EXPECT_TRUE(bubble.Visible());
        EXPECT_EQ(bubble.PictureId(), k.picture);
        // Only the corner is compared, as no picture sizes are set up here; the test of the placed
        // size checks the whole rectangle.
        EXPECT_EQ(bubble.Rect().topLeft(), k.place.topLeft());
        EXPECT_EQ(a.TakeLoads(), QStringList{QString::fromLatin1(k.call)});
        const SchedulerState& s = a.client.scheduler;
        EXPECT_EQ(s.SpeechBubbleShown, -1);
        // The scheduler keeps the bubble's index in Speak, not the seat, so it is one less than
        // the seat number.
        EXPECT_EQ(s.SpeechBubbleSeat, k.seat - 1);
        EXPECT_FALSE(a.Ended());
    }
}

// The avatar is moved first so that a fixed bubble position could not pass. On the small screen
// only the fixed offsets 50 and 100 shrink, by 0.78125; the 0.8 of the avatar's size is applied to
// the size it has.
TEST(ShowAction, TheTopBubbleHangsFromTheTopAvatarWhereverItIs) {
    Announcing a;
    Sprite& avatar = a.client.controls.Tou[TopSeat];
    avatar.Move(500, 20, 60, 50);
    a.Show(TopSeat, ActionCode::Peng);
    // 500 + 0.8 x 60 + 50, 20 + 0.8 x 50 + 100.
    EXPECT_EQ(a.Bubble(TopSeat).Rect().topLeft(), QPointF(598, 160));
    EXPECT_EQ(a.Bubble(TopSeat).PictureId(), 618);

    Announcing small(true);
    small.client.controls.Tou[TopSeat].Move(400, 10, 40, 40);
    small.Show(TopSeat, ActionCode::Chi, Chow);
    // 400 + 32 + 39.0625, 10 + 32 + 78.125.
    EXPECT_EQ(small.Bubble(TopSeat).Rect().topLeft(), QPointF(471.0625, 120.125));
}

// Unlike the tile sizes, the scaled bubble rectangles are not rounded: 126 x 0.78125 stays
// 98.4375. Fractional expectations are therefore intended.
TEST(ShowAction, TheBubbleKeepsThePlacedSizeWhateverItsPicturesSizeAtBothScales) {
    struct Case {
        bool smallScreen;
        int seat;
        std::int16_t action;
        QRectF place;
    };
    // The top avatar stands at (400, 10), 40 x 40; the pictures come at the artwork's full size.
    const Case cases[] = {
        {false, LeftSeat, ActionCode::Chi, {126, 280, 135, 81}},
        {false, TopSeat, ActionCode::Peng, {400 + 32 + 50, 10 + 32 + 100, 115, 83}},
        {true, LeftSeat, ActionCode::Chi, {98.4375, 218.75, 105.46875, 63.28125}},
        {true, TopSeat, ActionCode::Peng, {400 + 32 + 39.0625, 10 + 32 + 78.125, 89.84375, 64.84375}},
        {true, RightSeat, ActionCode::Hu, {578.125, 218.75, 105.46875, 63.28125}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.smallScreen);
        Announcing a(k.smallScreen);
        // Every fourth picture from 614 on belongs to the top seat and has its smaller size, 115 x
        // 83.
        for (int id = 611; id <= 634; ++id)
            a.pictures->sizes[id] = (id - 611) % 4 == 3 ? QSize(115, 83) : QSize(135, 81);
        a.client.controls.Tou[TopSeat].Move(400, 10, 40, 40);
        a.Show(k.seat, k.action, k.action == ActionCode::Chi ? Chow : Pung);
        EXPECT_EQ(a.Bubble(k.seat).Rect(), k.place);
        // The picture keeps its full size while the rectangle is scaled, so the sprite stretches
        // the picture and must not take its size from it.
        EXPECT_EQ(a.Bubble(k.seat).Picture().size(), k.seat == TopSeat ? QSize(115, 83) : QSize(135, 81));
    }
}

TEST(ShowAction, TheOwnAnnouncementLeavesBubblesCallAndBubbleTaskAlone) {
    Announcing a;
    Client& c = a.client;
    // The own chi reads the slots of its two tiles from here; 4 and 5 are the first two of the
    // row.
    c.table.ChiChoice = {4, 5, 0, 0, 0, 0};
    a.Bubble(LeftSeat).SetVisible(true);
    // These three values differ from what an opponent's call would leave (-1, its own index and
    // 0), so any write to them shows.
    c.scheduler.SpeechBubbleShown = 0;
    c.scheduler.SpeechBubbleSeat = 2;
    c.scheduler.TaskTicks[Task::ActionBubbles] = 17;

    a.Show(OwnSeat, ActionCode::Chi, Chow);

    EXPECT_TRUE(a.Bubble(LeftSeat).Visible());
    EXPECT_TRUE(a.TakeLoads().isEmpty());
    EXPECT_EQ(c.scheduler.SpeechBubbleShown, 0);
    EXPECT_EQ(c.scheduler.SpeechBubbleSeat, 2);
    // Two of 13 tiles went into the meld, leaving 11, and the row now starts three slots later, at
    // 4 + 3 = 7.
    EXPECT_EQ(c.scheduler.TaskTicks[Task::ActionBubbles], 17);
    // The case still ran: the own chi took two tiles.
    EXPECT_EQ(c.table.Own().ConcealedCount, 11);
    EXPECT_EQ(c.table.Own().FirstConcealedSlot, 7);
}

// Two seconds are 40 ticks here. The second call comes at tick 20 and must restart the count: if
// it went on from the first, the top bubble would vanish after 20 more ticks instead of 40.
TEST(ShowAction, ASecondOpponentWithinTwoSecondsTakesTheFirstBubbleDownAndKeepsItsOwnTwoSeconds) {
    test::SessionClient s;
    Client& c = s.c;
    // ShowAction is given a wind, not a seat, so the seats need their winds before it can tell who
    // called.
    for (int r = 0; r < 4; ++r) c.table.Seats[r].Wind = WindOfSeat(Wind::East, r);
    s.StartScheduler();
    const Sprite& left = c.controls.Speak[LeftSeat - 1];
    const Sprite& top = c.controls.Speak[TopSeat - 1];

    // Two hu words: the second hu of a hand only shows its word, so no table is needed.
    ShowAction(c, ActionCode::Hu, WindOfSeat(Wind::East, LeftSeat), {0, 0, 0}, 0);
    s.Tick(20);
    ASSERT_TRUE(left.Visible());
    ShowAction(c, ActionCode::Hu, WindOfSeat(Wind::East, TopSeat), {0, 0, 0}, 0);
    EXPECT_FALSE(left.Visible());
    EXPECT_TRUE(top.Visible());
    s.Tick(39);
    EXPECT_TRUE(top.Visible());
    s.Tick(1);
    EXPECT_FALSE(top.Visible());
}

TEST(ShowAction, WithTheSoundOffTheBubbleShowsAndNothingIsPlayed) {
    Announcing a;
    a.client.sound.SoundOn = false;
    a.audio.log.clear();
    a.Show(RightSeat, ActionCode::Peng);
    EXPECT_TRUE(a.Bubble(RightSeat).Visible());
    EXPECT_TRUE(a.audio.log.isEmpty());
}

TEST(ShowAction, AnUnknownActionShowsNoWordStopsTheSoundAndStillRestacks) {
    for (std::int16_t action : {std::int16_t{1}, std::int16_t{2}}) {
        SCOPED_TRACE(action);
        Announcing a;
        Client& c = a.client;
        Sprite& left = a.Bubble(LeftSeat);
        left.Move(1, 2, 3, 4);
        left.SetVisible(true);
        a.Bubble(TopSeat).SetVisible(true);
        a.Bubble(RightSeat).SetVisible(true);
        // A count already under way, to show that even an unknown action starts it again from 0.
        c.scheduler.TaskTicks[Task::ActionBubbles] = 30;
        // The left row out of its stacking order: slot 4 on top.
        a.Image(40).BringToFront();

        a.Show(LeftSeat, action);

        // Action 1 leaves the bubble where it was; above 1 it is placed and hidden.
        EXPECT_EQ(left.Rect(), action == 1 ? QRectF(1, 2, 3, 4) : QRectF(126, 280, 135, 81));
        EXPECT_EQ(left.Visible(), action == 1);
        EXPECT_EQ(left.PictureId(), 0);
        EXPECT_FALSE(a.Bubble(TopSeat).Visible());
        EXPECT_FALSE(a.Bubble(RightSeat).Visible());
        EXPECT_EQ(c.scheduler.TaskTicks[Task::ActionBubbles], 0);
        EXPECT_EQ(a.TakeLoads(), QStringList{QString()});
        // No case ran, the restack did.
        EXPECT_EQ(c.table.Seats[LeftSeat].ConcealedCount, 13);
        // In the left row each later tile lies in front of the one before. The loop ends at 51
        // because it compares with the next image, 52.
        for (int image = 40; image < 52; ++image) EXPECT_LT(a.Z(a.Image(image)), a.Z(a.Image(image + 1)));
    }
}

// The right row stacks the opposite way to the left one: the lower slot is in front.
TEST(ShowAction, TheRightRowEndsEachTileUnderTheOneBefore) {
    Announcing a;
    a.Image(92).SendToBack();
    a.Show(RightSeat, ActionCode::Peng);
    const SeatState& s = a.client.table.Seats[RightSeat];
    ASSERT_EQ(s.ConcealedCount, 11);
    // Images are looked up through the slots, since the peng has taken two tiles and image numbers
    // can no longer be worked out from the slot.
    for (int k = s.FirstConcealedSlot; k < s.FirstConcealedSlot + s.ConcealedCount - 1; ++k)
        EXPECT_GT(a.Z(a.Image(s.Slots[k].Image)), a.Z(a.Image(s.Slots[k + 1].Image)));
}

TEST(ShowAction, ABubblePictureThatFailsLeavesTheOldOneShownAndTheRestRuns) {
    Announcing a;
    Client& c = a.client;
    a.Show(LeftSeat, ActionCode::Peng);
    ASSERT_EQ(a.Bubble(LeftSeat).PictureId(), 615);
    // Drops the peng's call, so the check below sees the chi's alone.
    a.TakeLoads();
    a.pictures->missing.insert(611);

    a.Show(LeftSeat, ActionCode::Chi, Chow);

    EXPECT_EQ(a.Bubble(LeftSeat).PictureId(), 615);
    EXPECT_TRUE(a.Bubble(LeftSeat).Visible());
    EXPECT_EQ(a.TakeLoads(), QStringList{QStringLiteral("/voices/v27213100000001.wav")});
    // Both melds were made despite the missing picture: 13 - 2 - 2 = 9.
    EXPECT_EQ(c.table.Seats[LeftSeat].ConcealedCount, 9);
    EXPECT_FALSE(a.Ended());
}

TEST(ShowAction, AFaultInTheCaseRestoresTheLobbyAndEnds) {
    Announcing a;
    // One concealed tile cannot supply the two a peng needs, so the fault arises in the action's
    // own case, after the bubble is up.
    a.client.table.Seats[TopSeat].ConcealedCount = 1;
    EXPECT_THROW(a.Show(TopSeat, ActionCode::Peng), ProgramEnded);
    EXPECT_TRUE(a.Ended());
    // The common steps ran before it.
    EXPECT_EQ(a.Bubble(TopSeat).PictureId(), 618);

    Announcing far;
    far.client.table.Seats[LeftSeat].FirstConcealedSlot = 10;
    far.client.table.Seats[LeftSeat].ConcealedCount = 11;  // its row's end would be slot 21
    EXPECT_THROW(far.Show(LeftSeat, ActionCode::Chi, Chow), ProgramEnded);
    EXPECT_TRUE(far.Ended());
}

TEST(ShowAction, AnExtraValueIsDrawnAsZero) {
    Announcing plain;
    Announcing extra;
    // ShowAction is called directly to pass the last argument, so the discarder is set by hand, to
    // the seat Show would choose for the left player.
    plain.client.table.LastDiscardSeat = 2;
    extra.client.table.LastDiscardSeat = 2;
    ShowAction(plain.client, ActionCode::Peng, plain.WindOf(LeftSeat), Pung, 0);
    ShowAction(extra.client, ActionCode::Peng, extra.WindOf(LeftSeat), Pung, 3);
    for (int slot = 2; slot <= 4; ++slot) {
        const int image = plain.client.table.Seats[LeftSeat].Slots[slot].Image;
        EXPECT_EQ(extra.client.table.Seats[LeftSeat].Slots[slot].Image, image);
        EXPECT_EQ(extra.Image(image).Rect(), plain.Image(image).Rect());
        EXPECT_EQ(extra.Image(image).PictureId(), plain.Image(image).PictureId());
    }
    // The extra value leaves its mark only in the log state, which holds the number of the hand it
    // was logged in; -1 means none was.
    EXPECT_EQ(extra.client.table.ExtraLoggedHand, extra.client.table.HandCounter);
    EXPECT_EQ(plain.client.table.ExtraLoggedHand, -1);
}

}  // namespace
}  // namespace tovrak
