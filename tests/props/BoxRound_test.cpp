// The treasure-box round with the fake plug-in on the manual clock: the choice and its count-down, the
// clicks, the other seats' preselected boxes, the flights in five steps, the timing fallback, the end of the
// round in the sheet, a shutdown at any point of it, and props turned off by a profile meanwhile.
#include "props/BoxRound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dispatch/CommandTables.h"
#include "support/ProfileFrames.h"
#include "support/PropsTable.h"

namespace tovrak {
namespace {

using test::PropsTable;

// A round on a running scheduler: the plug-in's scores gave boxes to the seats named.
struct Round : PropsTable {
    // Each listed seat gets a record text, "座" plus its number, which is what gives it a box. The
    // scheduler starts only after the records are in place, so a test sets any further state, such
    // as the layout, between this constructor and Start().
    explicit Round(std::initializer_list<int> seatsWithBoxes) {
        for (int seat : seatsWithBoxes)
            c.props.BoxRecords[0][static_cast<std::size_t>(seat)] =
                QStringLiteral("座") + QString::number(seat);
        // Seat 0 is the player's own. Its bonus of 100 shows up later in the final caption
        // "座0100金币", which is the name "座0", the amount 100 and the unit run together.
        if (std::find(seatsWithBoxes.begin(), seatsWithBoxes.end(), 0) != seatsWithBoxes.end())
            c.props.PropBonus[0] = 100;
        s.StartScheduler();
    }
    void Start() { c.propsServices->StartBoxChoice(c); }
    // 20 ticks make one second of the count-down, so 100 ticks cover its five seconds. The
    // animation is driven by TimerProp instead and is moved on with Pass, in milliseconds.
    void Ticks(int n) { s.Tick(n); }
    // Matches by prefix, so "OpenBoxes" counts openings with whatever argument, while "OpenBoxes
    // -1" narrows it to one kind. The log grows over the whole round, so a count covers everything
    // since the table was built.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls().begin(), calls().end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // Whether a call with this prefix came, and the first one's place.
    std::ptrdiff_t At(const std::string& prefix) const {
        auto it = std::find_if(calls().begin(), calls().end(),
                               [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        // -1 stands for no such call and is smaller than any real place in the log.
        return it == calls().end() ? -1 : it - calls().begin();
    }
    Sprite& Box(int i) const { return c.controls.ImgProp[i]; }
    // Sends the press and release to the layer Pic1 at the centre of the box's present rectangle,
    // not to the sprite itself. A hidden or disabled box can therefore be clicked too, and the
    // tests use that to show that nothing opens.
    void Click(int box) {
        const QPointF p = Box(box).Rect().center();
        c.controls.Pic1.MouseDown(p, MouseButton::Left, 0);
        c.controls.Pic1.MouseUp(p, MouseButton::Left, 0);
    }
};

// Seats 0 and 1 both have boxes, yet only the first row of five is shown: while the player has a
// box of her own to choose, the other seat's row stays hidden.
TEST(BoxRound, ThePlayersBoxesWaitForAClickWithTheRedPrompt) {
    Round r({0, 1});
    r.Start();
    const PropsBoxLayout& l = r.c.props.BoxLayout;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(r.Box(k).Visible());
        EXPECT_TRUE(r.Box(k).Enabled());
        EXPECT_EQ(r.Box(k).Rect(),
                  QRectF(l.BoxPositions[k][0], l.BoxPositions[k][1], l.BoxSize[0], l.BoxSize[1]));
        EXPECT_EQ(r.Box(k).Picture(), l.ClosedBoxPicture);
    }
    for (int k = 5; k < 15; ++k) EXPECT_FALSE(r.Box(k).Visible()) << k;
    const Sprite& prompt = r.c.controls.LbProp;
    EXPECT_EQ(prompt.Caption(), QStringLiteral("请选择一个宝箱打开\r\n5"));
    // The prompt is 252 wide and centred on the x of PromptPosition, hence the 126 taken off its
    // left edge.
    EXPECT_EQ(prompt.Rect(), QRectF(l.PromptPosition[0] - 126, l.PromptPosition[1], 252, 50));
    EXPECT_EQ(prompt.ForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(prompt.Alignment(), LabelAlignment::Center);
    // -1 means not chosen yet. Seat 1 has a box as well, but nothing is preselected for it while
    // the player is still choosing.
    EXPECT_EQ(r.c.props.BoxChoice, (std::array<std::int16_t, 4>{-1, -1, -1, -1}));
    // Flags in this state are 0 for off and -1 for on.
    EXPECT_EQ(r.c.props.BoxCountdownOn, -1);
    EXPECT_EQ(r.c.props.BoxSeconds, 5);
}

// The manual clock does not block, so the flight to the centre runs to its end inside Click. That
// is why the whole row is already hidden and disabled on the next line, with no time passed.
TEST(BoxRound, AClickOpensThatBoxAndNoSecondOne) {
    Round r({0});
    r.Start();
    r.Click(2);
    EXPECT_EQ(r.Count("OpenBoxes"), 1);
    EXPECT_EQ(r.calls()[static_cast<std::size_t>(r.At("OpenBoxes"))], "OpenBoxes 2");
    EXPECT_EQ(r.c.props.BoxChoice[0], 2);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(r.Box(k).Visible()) << k;
        EXPECT_FALSE(r.Box(k).Enabled()) << k;
    }
    // The second click aims at a box that was on offer a moment ago. Both the opening and its
    // picture call must stay at one.
    r.Click(3);
    EXPECT_EQ(r.Count("OpenBoxes"), 1);
    EXPECT_EQ(r.Count("ShowGif 1 1"), 1);
}

TEST(BoxRound, WithoutAClickABoxOpensAfterFiveSecondsAndTheRoundEndsInTheSheet) {
    Round r({0});
    r.Start();
    // 99 ticks are one short of five seconds at 20 ticks a second; the hundredth opens the box.
    r.Ticks(99);
    EXPECT_EQ(r.Count("OpenBoxes"), 0);
    r.Ticks(1);
    ASSERT_EQ(r.Count("OpenBoxes"), 1);
    const std::int16_t chosen = r.c.props.BoxChoice[0];
    // The box is picked at random, so the test checks the range of the first row, 0 to 4, and uses
    // the picked index from here on.
    EXPECT_GE(chosen, 0);
    EXPECT_LE(chosen, 4);
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(r.Box(k).Enabled()) << k;
    // Clicks a box other than the chosen one: box 1 if 0 was chosen, otherwise box 0. An opening
    // caused by it would raise the count to two.
    r.Click(chosen == 0 ? 1 : 0);
    EXPECT_EQ(r.Count("OpenBoxes"), 1);

    // Four steps of 50 ms: three count-up events, then the last step.
    r.Pass(200);
    EXPECT_EQ(r.Count("ShowScoreSheet"), 1);
    // The arguments recorded for AnimateBox are the box, whether it flies to the centre, and the
    // seat. "0 0" is therefore the flight out to seat 0, which has to come before the sheet.
    EXPECT_LT(r.At("AnimateBox " + std::to_string(chosen) + " 0 0"), r.At("ShowScoreSheet"));
    EXPECT_EQ(r.c.props.BoxAnimOn, 0);
    const Sprite& box = r.Box(chosen);
    const PropsBoxLayout& l = r.c.props.BoxLayout;
    EXPECT_TRUE(box.Visible());
    // The opened box ends at the seat's target with the opened size, not the size it had in the
    // row.
    EXPECT_EQ(box.Rect(),
              QRectF(l.SeatTargets[0][0], l.SeatTargets[0][1], l.OpenedBoxSize[0], l.OpenedBoxSize[1]));
    EXPECT_EQ(box.Picture(), l.OpenedBoxPicture);
}

// Rows go to the seats with boxes in turn, not by seat number: seat 1 gets boxes 0 to 4 and seat 3
// gets 5 to 9. The choices for these seats are made as soon as the round starts, and the player
// can only watch.
TEST(BoxRound, OtherSeatsBoxesOpenAfterThreeSecondsAndFlyToTheirSeatsInOrder) {
    Round r({1, 3});
    r.Start();
    EXPECT_EQ(r.c.controls.LbProp.Caption(), QStringLiteral("请等待其他玩家打开宝箱\r\n5"));
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(r.Box(k).Visible()) << k;
        EXPECT_FALSE(r.Box(k).Enabled()) << k;
    }
    const std::int16_t left = r.c.props.BoxChoice[1], right = r.c.props.BoxChoice[3];
    EXPECT_GE(left, 0);
    EXPECT_LE(left, 4);
    EXPECT_GE(right, 5);
    EXPECT_LE(right, 9);
    // Box 2 is visible but disabled, so the click must not open it.
    r.Click(2);
    EXPECT_EQ(r.Count("OpenBoxes"), 0);

    // Three seconds are 60 ticks, so 59 open nothing, although the prompt started at 5.
    r.Ticks(59);
    EXPECT_EQ(r.Count("OpenBoxes"), 0);
    r.Ticks(1);
    // -1 in place of a box index says that the player has no box of her own and the preselected
    // ones are to be opened.
    EXPECT_EQ(r.Count("OpenBoxes -1"), 1);
    const std::string l = std::to_string(left), rt = std::to_string(right);
    // A 1 after the box index is the flight to the centre, a 0 the flight out to the seat that
    // follows. Both legs keep the order of the seats, 1 before 3.
    EXPECT_LT(r.At("AnimateBox " + l + " 1 0"), r.At("AnimateBox " + rt + " 1 0"));
    r.Pass(200);
    ASSERT_GE(r.At("ShowScoreSheet"), 0);
    EXPECT_LT(r.At("AnimateBox " + l + " 0 1"), r.At("AnimateBox " + rt + " 0 3"));
    EXPECT_LT(r.At("AnimateBox " + rt + " 0 3"), r.At("ShowScoreSheet"));
}

TEST(BoxRound, NoSeatWithABoxShowsTheSheetAtOnce) {
    Round r({});
    r.Start();
    // The whole log is compared, so an extra call such as OpenBoxes or ShowGif would fail here
    // too.
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"StartBoxChoice", "ShowScoreSheet", "InitShowNext 0"}));
    EXPECT_EQ(r.c.props.BoxCountdownOn, 0);
}

TEST(BoxRound, APreselectedBoxRoundsHalvesToEven) {
    struct Case {
        float rnd;
        int row;
        std::int16_t box;
    };
    static const Case cases[] = {{0.1f, 0, 0},   {0.125f, 0, 0},  {0.375f, 0, 2}, {0.625f, 0, 2},
                                 {0.875f, 0, 4}, {0.875f, 2, 14}, {0.2f, 1, 6}};
    for (const Case& k : cases) EXPECT_EQ(PreselectedBox(k.row, k.rnd), k.box) << k.rnd << " row " << k.row;
}

TEST(BoxRound, AFlightTakesFiveStepsWithAWaitAfterEach) {
    PropsTable t;
    Sprite& box = t.c.controls.ImgProp[7];
    box.Move(100, 200);
    std::vector<QPointF> seen;
    int eventsHandled = 0;
    // The fake clock runs this hook during each wait, so it sees the box where a step has just
    // left it.
    t.s.trt.clock.onWait = [&] {
        seen.push_back(QPointF(box.Left(), box.Top()));
        ++eventsHandled;
    };
    // Only the difference is checked, which keeps waits made while the table was set up out of the
    // result.
    const int waits = t.s.trt.clock.waits;
    const std::int64_t waited = t.s.trt.clock.waitedMs;
    EXPECT_TRUE(MoveInSteps(t.c, 100, 200, 150, 100, t.c.controls.ImgProp, 7));
    // From (100, 200) to (150, 100) a fifth of the way is (+10, -20). The first wait already finds
    // the box moved, and the last finds it exactly on the target.
    EXPECT_EQ(seen, (std::vector<QPointF>{{110, 180}, {120, 160}, {130, 140}, {140, 120}, {150, 100}}));
    EXPECT_EQ(t.s.trt.clock.waits - waits, 5);
    EXPECT_EQ(t.s.trt.clock.waitedMs - waited, 5 * 37);
    EXPECT_EQ(eventsHandled, 5);
}

// Box 6 is in the second row, 5 to 9, so that is the row which has to disappear, the flying box
// included.
TEST(BoxRound, ToTheCentreTheBoxsRowGoesAndItsTargetIsRoundedHalfToEven) {
    PropsTable t;
    PropsBoxLayout& l = t.c.props.BoxLayout;
    l.BoxCentre = {481, 331};
    l.BoxSize = {49, 41};  // 481 - 24.5 = 456.5 -> 456; 331 - 20.5 = 310.5 -> 310
    for (int k = 5; k < 10; ++k) {
        t.c.controls.ImgProp[k].SetVisible(true);
        t.c.controls.ImgProp[k].SetEnabled(true);
    }
    std::vector<QPointF> seen;
    t.s.trt.clock.onWait = [&] {
        seen.push_back(QPointF(t.c.controls.ImgProp[6].Left(), t.c.controls.ImgProp[6].Top()));
    };
    AnimateBox(t.c, 6, true, 0);
    ASSERT_EQ(seen.size(), 5u);
    // Rounding halves up would give (457, 311) instead.
    EXPECT_EQ(seen.back(), QPointF(456, 310));
    for (int k = 5; k < 10; ++k) {
        EXPECT_FALSE(t.c.controls.ImgProp[k].Visible()) << k;
        EXPECT_FALSE(t.c.controls.ImgProp[k].Enabled()) << k;
    }
}

// Zero for the interval falls back to 50 ms and zero for the number of steps to a single one, so
// the round ends after one timer event rather than the usual four.
TEST(BoxRound, ATimingOfZeroRunsOneStepAtTheDesignedInterval) {
    Round r({0});
    r.c.props.BoxLayout.BoxTiming = {0, 0};
    r.Start();
    r.Click(1);
    EXPECT_EQ(r.c.timers.TimerProp->Interval(), 50);
    EXPECT_EQ(r.c.props.BoxAnimSteps, 1);
    r.Pass(50);
    EXPECT_EQ(r.Count("ShowScoreSheet"), 1);
    EXPECT_EQ(r.c.controls.LbProp.Caption(), QStringLiteral("座0100金币"));
}

// The three cases cover the three ways a round moves on: scheduler ticks during the count-down,
// TimerProp during the animation, and waits inside a call during a flight.
TEST(BoxRound, AShutdownEndsTheRoundWhereverItIs) {
    enum class When { CountDown, Animation, Flight };
    for (When when : {When::CountDown, When::Animation, When::Flight}) {
        SCOPED_TRACE(static_cast<int>(when));
        Round r({0});
        r.Start();
        auto shutDown = [&r] {
            std::int16_t leave = 0;
            r.c.propsServices->PropsShutdown(r.c, leave);
        };
        if (when == When::CountDown) {
            // 40 ticks are two of the five seconds, so the count-down is still running.
            r.Ticks(40);
            shutDown();
        } else if (when == When::Animation) {
            r.Click(0);
            // One timer event of the four, so the animation is under way and the flight to the
            // seat has not begun.
            r.Pass(50);
            shutDown();
        } else {
            // The flight happens inside Click, so only the wait hook can shut down in the middle
            // of it. The test of PropsState keeps the hook from shutting down again at later waits
            // once the state is no longer positive.
            r.s.trt.clock.onWait = [&] {
                if (r.c.props.PropsState > 0) shutDown();
            };
            r.Click(0);
            r.s.trt.clock.onWait = nullptr;
        }
        // Well beyond the 100 ticks and 200 ms a full round needs, so any part of it left running
        // would show up in the log.
        r.Ticks(200);
        r.Pass(1000);
        EXPECT_EQ(r.Count("ShowScoreSheet"), 0);
        EXPECT_EQ(r.Count("RoundEndBoard"), 0);
        EXPECT_EQ(r.Count("AnimateBox 0 0"), 0);
        EXPECT_EQ(r.c.props.BoxCountdownOn, 0);
        EXPECT_EQ(r.c.props.BoxAnimOn, 0);
        EXPECT_FALSE(r.c.timers.TimerProp->Enabled());
        if (when == When::CountDown) {
            // Only the count-down case can demand this; in the other two the click has opened a
            // box before the shutdown.
            EXPECT_EQ(r.Count("OpenBoxes"), 0);
        }
    }
}

TEST(BoxRound, PropsTurnedOffByAProfileMidRoundStillEndInTheSheetAndTheNextHandsCountdown) {
    enum class When { CountDown, Animation };
    for (When when : {When::CountDown, When::Animation}) {
        SCOPED_TRACE(static_cast<int>(when));
        Round r({0});
        Client& c = r.c;
        // The player's own table plays the profile; this table forbids props from now on.
        c.commands = &PlayerCommands();
        r.s.recorder = nullptr;
        c.props.PropsEnabledArg = 1;
        // The player sits East and the arriving profile is for South, so it is another seat that
        // turns props off.
        c.table.Own().Wind = Wind::East;
        test::Profile newcomer;
        newcomer.seat = Wind::South;
        newcomer.propsSwitch = 1;

        // The round must be under way before the profile arrives, since the test is about a round
        // that has already started.
        r.Start();
        if (when == When::Animation) r.Click(0);
        r.s.Arrive(test::ProfileFrame(newcomer));
        r.Ticks(2);
        // Fatal on purpose: if the profile had not turned props off, the rest would only be
        // checking an ordinary round.
        ASSERT_EQ(c.props.PropsState, PropsStates::Unavailable);
        // Enough ticks for the whole count-down and enough time for the animation, so the same two
        // lines finish the round in both cases.
        r.Ticks(100);
        r.Pass(2000);

        EXPECT_EQ(r.Count("OpenBoxes"), 1);
        EXPECT_EQ(r.Count("ShowScoreSheet"), 1);
        // The hand goes on after the sheet: the countdown to the next one has been scheduled.
        EXPECT_NE(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
        EXPECT_EQ(c.props.BoxAnimOn, 0);
        EXPECT_FALSE(r.s.trt.Ended());
    }
}

// The records come in through the fake plug-in here, not straight into the props data, so the test
// also covers the way from the plug-in's scores to the choice. A name or prize texts alone are
// enough for a box, without any gold.
TEST(BoxRound, ARecordThatGivesThePlayerABoxLetsHerChooseOneAndLeavesNoneToClick) {
    struct Case {
        const char* what;
        const char* name;
        const char* prizes;
        double gold;
    };
    static const Case cases[] = {
        {"a name only", "座0", "", 0},
        {"prize texts only", "", "宝箱|金币", 0},
        {"a name and gold", "座0", "", 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PropsTable t;
        t.plugin().scoreRecords[0][0] = QString::fromUtf8(k.name);
        t.plugin().scoreRecords[1][0] = QString::fromUtf8(k.prizes);
        t.plugin().scoreBonus[0] = k.gold;
        t.c.props.ScoreShowPending = -1;
        t.c.props.PropsScorePending = -1;
        t.s.StartScheduler();
        const auto count = [&t](const std::string& prefix) {
            return std::count_if(t.calls().begin(), t.calls().end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };

        // The choice starts within the first tick, and the other 40 take two seconds off the
        // count, so the prompt reads 3 rather than 5.
        t.s.Tick(41);
        ASSERT_EQ(count("StartBoxChoice"), 1);
        for (int box = 0; box < 5; ++box) EXPECT_TRUE(t.c.controls.ImgProp[box].Enabled()) << box;
        // The count-down asks the player to choose, as the choice did.
        EXPECT_EQ(t.c.controls.LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\r\n3"));
        // The three seconds left, at 20 ticks each.
        t.s.Tick(60);
        ASSERT_EQ(count("OpenBoxes"), 1);
        t.Pass(2000);
        EXPECT_EQ(count("ShowScoreSheet"), 1);

        for (int box = 0; box <= 14; ++box) EXPECT_FALSE(t.c.controls.ImgProp[box].Enabled()) << box;
        // Clicks 5 pixels inside each of the designed places, not at the sprites' present
        // rectangles, because the opened box has since moved to the player's seat.
        for (const auto& at : t.c.props.BoxLayout.BoxPositions) {
            const QPointF p(at[0] + 5, at[1] + 5);
            t.c.controls.Pic1.MouseDown(p, MouseButton::Left, 0);
            t.c.controls.Pic1.MouseUp(p, MouseButton::Left, 0);
        }
        EXPECT_EQ(count("OpenBoxes"), 1);
    }
}

TEST(BoxRound, HideBoxesRunsOnceAHand) {
    PropsTable t;
    PropsData& p = t.c.props;
    // Boxes 0, 3 and 9 are visible, while box 12 is enabled without being shown. Both flags must
    // be cleared for all 15, whichever of them was set.
    for (int k : {0, 3, 9}) t.c.controls.ImgProp[k].SetVisible(true);
    t.c.controls.ImgProp[12].SetEnabled(true);
    t.c.controls.LbProp.SetCaption(QStringLiteral("东家100金币"));
    t.c.controls.LbProp.SetVisible(true);
    p.PropSheetText[1] = QStringLiteral("x|y");
    p.PropBonus[1] = 30;
    t.c.propsServices->HideBoxes(t.c);
    for (int k = 0; k < 15; ++k) {
        EXPECT_FALSE(t.c.controls.ImgProp[k].Visible()) << k;
        EXPECT_FALSE(t.c.controls.ImgProp[k].Enabled()) << k;
    }
    EXPECT_FALSE(t.c.controls.LbProp.Visible());
    EXPECT_EQ(t.c.controls.LbProp.Caption(), QString());
    EXPECT_EQ(p.PropSheetText[1], QString());
    EXPECT_EQ(p.PropBonus[1], 0);
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"HideBoxes", "InitShowNext -1"}));

    // The second call is still logged, which makes three entries, but it does not reach
    // InitShowNext and leaves box 3 as it is.
    t.c.controls.ImgProp[3].SetVisible(true);
    t.c.propsServices->HideBoxes(t.c);
    EXPECT_TRUE(t.c.controls.ImgProp[3].Visible());
    EXPECT_EQ(t.calls().size(), 3u);
}

// Valid boxes are 0 to 14, so 15 is the first index past the end. -2 lies just below -1, which is
// left out because it is a valid argument meaning that the player has no box of her own.
TEST(BoxRound, AnIndexThatIsNoBoxOpensNothing) {
    PropsTable t;
    for (std::int16_t box : {std::int16_t{15}, std::int16_t{-2}, std::int16_t{300}}) {
        std::int16_t b = box;
        t.c.propsServices->OpenBoxes(t.c, b);
    }
    EXPECT_EQ(t.c.props.BoxAnimOn, 0);
    EXPECT_FALSE(t.c.timers.TimerProp->Enabled());
    EXPECT_EQ(std::count_if(t.calls().begin(), t.calls().end(),
                            [](const std::string& l) { return l.rfind("ShowGif", 0) == 0; }),
              0);
}

}  // namespace
}  // namespace tovrak
