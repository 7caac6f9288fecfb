/*
 * Calls ShowSeatBubble on a test client and reads the outcome from the table controls and the
 * scheduler. The opponents' seats run from 1 to 3 and index the bubble sprites as seat - 1, so the
 * right seat's bubble is tsSpeak[2]. The timing tests start the scheduler first and then move time
 * by ticks, 40 of them making a bubble's two seconds.
 */
#include "actions/SeatBubbles.h"

#include <gtest/gtest.h>

#include "support/SessionClient.h"
#include "support/TableClient.h"

namespace tovrak {
namespace {

using test::SessionClient;

// A place as the sprite holds it, in single precision.
qreal F(double v) {
    // The top bubble's place works out at 469.6 and 185.4, which have no exact binary form; left
    // in double precision they would not equal the sprite's floats.
    return static_cast<float>(v);
}

TEST(SeatBubble, EachOpponentsBubbleInItsPlaceAndNoOther) {
    struct Case {
        int seat;
        int picture;
        QRectF at;
    };
    // The top bubble hangs under the top avatar, here at (350, 15), 87 x 88.
    const Case cases[] = {
        {LeftSeat, 562, {135, 280, 135, 81}},
        {TopSeat, 563, {F(350 + 0.8 * 87 + 50), F(15 + 0.8 * 88 + 100), 115, 83}},
        {RightSeat, 564, {740, 280, 135, 81}},
    };
    for (const Case& k : cases) {
        SessionClient s;
        TableControls& w = s.c.controls;
        w.Tou[TopSeat].Move(350, 15, 87, 88);
        s.pictures->sizes[562] = s.pictures->sizes[564] = QSize(135, 81);
        s.pictures->sizes[563] = QSize(115, 83);
        // With both sets of bubbles showing beforehand, one found hidden afterwards was taken down
        // by the call.
        for (int i = 0; i <= 2; ++i) {
            w.Speak[i].SetVisible(true);
            w.tsSpeak[i].SetVisible(true);
        }
        ShowSeatBubble(s.c, k.seat, k.picture);
        const Sprite& bubble = w.tsSpeak[k.seat - 1];
        EXPECT_EQ(bubble.Rect(), k.at) << k.seat;
        EXPECT_EQ(bubble.PictureId(), k.picture);
        EXPECT_TRUE(bubble.Visible());
        EXPECT_EQ(w.Pic1.ZOrderOf(bubble), w.Pic1.SpriteCount() - 1);
        for (int i = 0; i <= 2; ++i) {
            EXPECT_FALSE(w.Speak[i].Visible()) << k.seat << " " << i;
            if (i != k.seat - 1) {
                EXPECT_FALSE(w.tsSpeak[i].Visible()) << k.seat << " " << i;
            }
        }
        EXPECT_EQ(s.c.scheduler.SpeechBubbleSeat, k.seat - 1);
    }
}

// The small screen multiplies places and sizes by 0.78125, so 135 becomes 105.46875. For the top
// seat that covers the offsets 50 and 100, while the avatar's share, 0.8 * 40 = 32, is the same at
// both scales.
TEST(SeatBubble, TheBubbleKeepsThePlacedSizeWhateverItsPicturesSizeAtBothScales) {
    struct Case {
        bool smallScreen;
        int seat;
        int picture;
        QRectF place;
    };
    // The top avatar stands at (400, 10), 40 x 40; the pictures come at the artwork's full size.
    const Case cases[] = {
        {false, LeftSeat, 562, {135, 280, 135, 81}},
        {false, TopSeat, 563, {400 + 32 + 50, 10 + 32 + 100, 115, 83}},
        {true, LeftSeat, 562, {105.46875, 218.75, 105.46875, 63.28125}},
        {true, TopSeat, 563, {400 + 32 + 39.0625, 10 + 32 + 78.125, 89.84375, 64.84375}},
        {true, RightSeat, 564, {578.125, 218.75, 105.46875, 63.28125}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.smallScreen);
        test::TableClient t(k.smallScreen);
        t.pictures->sizes[562] = t.pictures->sizes[564] = QSize(135, 81);
        t.pictures->sizes[563] = QSize(115, 83);
        t.client.controls.Tou[TopSeat].Move(400, 10, 40, 40);
        ShowSeatBubble(t.client, k.seat, k.picture);
        const Sprite& bubble = t.client.controls.tsSpeak[k.seat - 1];
        EXPECT_EQ(bubble.Rect(), k.place);
        EXPECT_EQ(bubble.Picture().size(), t.pictures->sizes[k.picture]);
    }
}

TEST(SeatBubble, TheTopBubbleFollowsTheAvatarAsItNowStands) {
    SessionClient s;
    s.c.controls.Tou[TopSeat].Move(400, 20, 100, 50);
    ShowSeatBubble(s.c, TopSeat, 563);
    EXPECT_EQ(s.c.controls.tsSpeak[1].Rect().topLeft(), QPointF(400 + 80 + 50, 20 + 40 + 100));
}

TEST(SeatBubble, ALaterBubbleTakesTheFirstDownAndRunsItsOwnTwoSeconds) {
    SessionClient s;
    TableControls& w = s.c.controls;
    s.StartScheduler();
    ShowSeatBubble(s.c, LeftSeat, 562);
    s.Tick(20);
    // The first bubble's time would end 20 ticks after this call, so a second bubble still up
    // after 39 has outlived the old deadline.
    ShowSeatBubble(s.c, RightSeat, 564);
    EXPECT_FALSE(w.tsSpeak[0].Visible());
    s.Tick(39);
    EXPECT_TRUE(w.tsSpeak[2].Visible());
    s.Tick();
    EXPECT_FALSE(w.tsSpeak[2].Visible());
}

TEST(SeatBubble, TheSameSeatAgainRestartsTheTwoSeconds) {
    SessionClient s;
    TableControls& w = s.c.controls;
    s.StartScheduler();
    ShowSeatBubble(s.c, TopSeat, 563);
    // Ten ticks of the first run are left here; the 39 that follow would outlast it without a
    // restart.
    s.Tick(30);
    ShowSeatBubble(s.c, TopSeat, 563);
    s.Tick(39);
    EXPECT_TRUE(w.tsSpeak[1].Visible());
    s.Tick();
    EXPECT_FALSE(w.tsSpeak[1].Visible());
}

TEST(SeatBubble, APictureThatWillNotLoadLeavesTheOldOneShowing) {
    SessionClient s;
    Sprite& bubble = s.c.controls.tsSpeak[2];
    ShowSeatBubble(s.c, RightSeat, 564);
    // The picture has to load for the first call, so it goes missing only now. Hiding the bubble
    // then makes its return the second call's work.
    s.pictures->missing.insert(564);
    bubble.SetVisible(false);
    ShowSeatBubble(s.c, RightSeat, 564);
    EXPECT_EQ(bubble.PictureId(), 564);
    EXPECT_TRUE(bubble.Visible());
}

// Seat 0 is the player's own and 4 lies past the right seat; as seat - 1 they would give -1 and 3,
// outside the three bubbles.
TEST(SeatBubble, ASeatOutsideTheOpponentsIsARunTimeError) {
    SessionClient s;
    EXPECT_THROW(ShowSeatBubble(s.c, 0, 562), RuntimeError);
    EXPECT_THROW(ShowSeatBubble(s.c, 4, 562), RuntimeError);
}

}  // namespace
}  // namespace tovrak
