// The table window's props controls with the fake plug-in: the warehouse button, the box images' clicks, the
// animation timer's last step and the one video request of a run.
#include "window/PropsControls.h"

#include <gtest/gtest.h>

#include "support/PropsTable.h"

namespace tovrak {
namespace {

using test::PropsTable;

// A click on the table picture at p, through the sprite layer.
void ClickAt(Client& c, QPointF p) {
    c.controls.Pic1.MouseDown(p, MouseButton::Left, 0);
    c.controls.Pic1.MouseUp(p, MouseButton::Left, 0);
}

// The same click is made twice, once with the plug-in shut down and once after InitProps. Only the
// second may reach the plug-in, as a single setbankstate call.
TEST(PropsControls, TheWarehouseButtonCallsThePluginOnlyWhileItRuns) {
    PropsTable t;
    const QPointF onBank = t.c.controls.Bank.Rect().center();
    std::int16_t leave = 0;
    t.c.propsServices->PropsShutdown(t.c, leave);
    // Starting and stopping the plug-in can leave calls in the record, so it is emptied before
    // each click that is checked.
    t.calls().clear();
    ClickAt(t.c, onBank);
    EXPECT_TRUE(t.calls().empty());
    EXPECT_TRUE(t.c.controls.Bank.Visible());

    t.c.propsServices->InitProps(t.c);
    t.calls().clear();
    ClickAt(t.c, onBank);
    EXPECT_EQ(t.calls(), std::vector<std::string>{"setbankstate 0"});
}

TEST(PropsControls, OnlyTheFirstBoxClickOfARoundOpensABox) {
    PropsTable t;
    // 0 means that no box has been opened in this round. The first click sets it to -1, and that
    // value turns the second click away.
    t.c.props.BoxOpenedOnce = 0;
    ImgProp_Click(t.c, 3);
    ImgProp_Click(t.c, 1);
    EXPECT_EQ(t.calls().front(), "OpenBoxes 3");
    // The first click may lead to further calls, so the test looks for the absence of the second
    // box instead of comparing the whole record.
    EXPECT_EQ(std::count(t.calls().begin(), t.calls().end(), std::string("OpenBoxes 1")), 0);
    EXPECT_EQ(t.c.props.BoxOpenedOnce, -1);
}

TEST(PropsControls, ABoxClickWithoutBoxesRemovesTheBoxImages) {
    // The plug-in runs but has no boxes to offer, which is the case in which a click clears the
    // images away instead of opening one.
    PropsTable t(false);
    ASSERT_EQ(t.c.props.PropsState, PropsStates::Running);
    ASSERT_EQ(t.c.controls.ImgProp.UBound(), 14);
    // Element 0 is shown first so that its hiding can be seen. It is the one element that stays in
    // the array when the other fourteen are unloaded.
    t.c.controls.ImgProp[0].SetVisible(true);
    ImgProp_Click(t.c, 2);
    EXPECT_EQ(t.c.controls.ImgProp.UBound(), 0);
    EXPECT_FALSE(t.c.controls.ImgProp[0].Visible());
    EXPECT_TRUE(t.calls().empty());
}

TEST(PropsControls, AClickOnNoBoxImageDoesNothing) {
    PropsTable t;
    // The images run from 0 to 14, so -1 and 15 lie just outside either end. Such an index must
    // not use up the round's one box either.
    for (int index : {-1, 15, 400}) ImgProp_Click(t.c, index);
    EXPECT_EQ(t.c.props.BoxOpenedOnce, 0);
    EXPECT_EQ(t.c.controls.ImgProp.UBound(), 14);
    EXPECT_TRUE(t.calls().empty());
}

// The animation's last step is due at the next TimerProp event.
void LastStepDue(PropsTable& t, std::array<std::int16_t, 4> choice, bool boxesPlayed) {
    PropsData& p = t.c.props;
    p.BoxChoice = choice;
    p.BoxesPlayed = boxesPlayed ? -1 : 0;
    p.BoxAnimOn = -1;
    // Step 1 of 2 has been played, so the next timer event is the last one. The interval of 50 ms
    // set below matches the single Pass(50) in the test, which lets exactly that event run.
    p.BoxAnimSteps = 2;
    p.BoxAnimStep = 1;
    t.c.controls.LbProp.SetVisible(true);
    t.c.timers.TimerProp->SetInterval(50);
    t.c.timers.TimerProp->SetEnabled(true);
}

TEST(PropsControls, TheAnimationsLastStepFliesTheBoxesShowsTheSheetAndStopsTheTimer) {
    struct Case {
        const char* name;
        std::array<std::int16_t, 4> choice;
        bool boxesPlayed;
        std::vector<std::string> calls;
    };
    // Each choice holds one seat's box, with -1 for none. In the first case the player has none,
    // so boxes 6 and 11 fly to seats 1 and 3. In the second only the player's own box 2 flies,
    // though the other seats hold the same values, and the round ends on the board instead of the
    // sheet because the boxes were played.
    static const Case cases[] = {
        {"the player chose none",
         {-1, 6, -1, 11},
         false,
         {"ShowGif 1 0", "AnimateBox 6 0 1", "AnimateBox 11 0 3", "ShowScoreSheet", "InitShowNext 0"}},
        {"the player chose box 2",
         {2, 6, -1, 11},
         true,
         {"ShowGif 1 0", "AnimateBox 2 0 0", "RoundEndBoard", "InitShowNext 0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PropsTable t;
        LastStepDue(t, k.choice, k.boxesPlayed);
        const std::int64_t waitedBefore = t.s.trt.clock.waitedMs;
        t.Pass(50);
        EXPECT_EQ(t.calls(), k.calls);
        EXPECT_EQ(t.c.props.BoxAnimOn, 0);
        EXPECT_EQ(t.c.props.BoxAnimStep, 0);
        EXPECT_FALSE(t.c.controls.LbProp.Visible());
        EXPECT_FALSE(t.c.timers.TimerProp->Enabled());
        // The wait is read from the test clock as a difference, so only the time spent in this
        // step counts towards the 1000 ms.
        EXPECT_GE(t.s.trt.clock.waitedMs - waitedBefore, 1000);
    }
}

TEST(PropsControls, TheVideoIsAskedForOncePerRunWithThePointerInside) {
    PropsTable t;
    Sprite& area = t.c.controls.Proponeself;
    EXPECT_EQ(area.Rect(), QRectF(128, 560, 113, 121));
    EXPECT_TRUE(area.BackTransparent());
    // A point with either coordinate at 0 counts as outside the area, so these two moves must
    // neither ask for the video nor use up the run's one request.
    Proponeself_MouseMove(t.c, 0, 0, 0, 10);
    Proponeself_MouseMove(t.c, 0, 0, 10, 0);
    EXPECT_TRUE(t.calls().empty());
    const QPointF inside = area.Rect().center();
    // These moves go through the table picture and so also check that the transparent area
    // receives the pointer. The second lies 3 pixels further on, still inside, and must not ask
    // again.
    t.c.controls.Pic1.MouseMove(inside, 0, 0);
    t.c.controls.Pic1.MouseMove(inside + QPointF(3, 3), 0, 0);
    EXPECT_EQ(t.calls(), std::vector<std::string>{"ShowDNVideo 0 1 0"});
    EXPECT_EQ(t.c.props.VideoAsked, -1);
}

TEST(PropsControls, NoVideoIsAskedForWhileThePluginIsDown) {
    PropsTable t;
    std::int16_t leave = 0;
    t.c.propsServices->PropsShutdown(t.c, leave);
    t.calls().clear();
    Proponeself_MouseMove(t.c, 0, 0, 10, 10);
    EXPECT_TRUE(t.calls().empty());
    // The request is not marked as made, so it stays open for a run in which the plug-in is up.
    EXPECT_EQ(t.c.props.VideoAsked, 0);
}

}  // namespace
}  // namespace tovrak
