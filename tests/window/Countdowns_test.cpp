// The turn and ready count-downs: stepping on the clock, the red last seconds with their tick sound, the
// time-out play and the away key after too many time-outs, and the ready count-down's reset and repeated
// ready.
#include "window/Countdowns.h"

#include <gtest/gtest.h>

#include "client/AutoPlay.h"
#include "client/TableInput.h"
#include "frames/FrameBuilder.h"
#include "sound/SoundPlayback.h"
#include "support/FakeAudioDevice.h"
#include "support/SessionClient.h"
#include "window/PlainTableInput.h"

namespace tovrak {
namespace {

using test::ManualClock;
using test::SessionClient;

// An active table whose turn count-down was just started with the given seconds.
struct TurnTable {
    explicit TurnTable(std::int16_t seconds) {
        SchedulerState& k = s.c.scheduler;
        s.c.connection.TableActive = -1;
        // A time-out loads this value back into CountdownSeconds, which is why
        // TimesOutWithTheTimeoutPlay expects 8.
        s.c.modes.TurnLimit = 8;
        // The time-out play needs tiles in hand: with a count of 0 it is left out, as the
        // NoTilesNoPlay case shows.
        s.c.table.Own().ConcealedCount = 14;
        k.CountdownSeconds = seconds;
        // Stamped with the present time, so a full second must pass before the first step.
        k.TurnStamp = s.trt.clock.NowMs();
        k.Arm(Task::TurnCountdown);
        s.StartScheduler();
    }
    // One second of clock time, in ticks.
    void Second(int n = 1) { s.Tick(20 * n); }

    SessionClient s;
};

TEST(TurnCountdown, StepsOnceASecondWithRedDigitsAndTicksAtTheEnd) {
    test::FakeAudio audio;
    TurnTable t(7);
    Client& c = t.s.c;
    c.openAudioDevice = audio.Factory();
    // The sound paths have to be filled in before the Alert one is handed to the fake device, and
    // both before InitSound.
    InitSoundFiles(c.sound, c.rt.programFolder);
    audio.files.insert(c.sound.SoundFiles[Sound::Alert]);
    c.sound.SoundOn = true;
    InitSound(c.sound, c.openAudioDevice);

    // 19 ticks are 950 ms, just short of a step. The steps then fall on ticks 20, 40, 60 and so
    // on, one within each Second() of the loop.
    t.s.Tick(19);
    EXPECT_EQ(c.scheduler.CountdownSeconds, 7);
    QStringList shown;
    std::vector<QColor> colours;
    for (int i = 0; i < 7; ++i) {
        t.Second();
        shown << c.controls.Number.Caption();
        colours.push_back(c.controls.Number.ForeColor());
    }
    EXPECT_EQ(shown, QStringList({"6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(colours.front(), QColor(0, 255, 0));
    EXPECT_EQ(colours.back(), QColor(255, 0, 0));
    // Red begins at 5: the first step shows 6 and is still green.
    EXPECT_EQ(colours[1], QColor(255, 0, 0));
    EXPECT_EQ(audio.log.filter(QStringLiteral("once")).size(), 6);  // 5, 4, 3, 2, 1, 0
    // Reaching 0 is not yet the time-out; that takes one more second at 0.
    EXPECT_EQ(t.s.log.Count("TimeoutPlay"), 0);
}

TEST(TurnCountdown, WaitsForAnInactiveTable) {
    TurnTable t(3);
    // Flags here are -1 for on and 0 for off. While this one is off the seconds stand still, even
    // over five seconds.
    t.s.c.connection.TableActive = 0;
    t.Second(5);
    EXPECT_EQ(t.s.c.scheduler.CountdownSeconds, 3);
}

TEST(TurnCountdown, AtZeroWaitsWhileThePlayerActs) {
    TurnTable t(1);
    // The count still steps from 1 to 0, but in this state the time-out is held back: the task
    // stays armed and nothing is played.
    t.s.c.scheduler.ActionState = 2;
    t.Second(5);
    EXPECT_EQ(t.s.c.scheduler.CountdownSeconds, 0);
    EXPECT_EQ(t.s.c.scheduler.TaskFlag[Task::TurnCountdown], -1);
    EXPECT_EQ(t.s.c.scheduler.ActionState, 2);
    EXPECT_EQ(t.s.log.lines, std::vector<std::string>{});
}

TEST(TurnCountdown, TimesOutWithTheTimeoutPlay) {
    TurnTable t(0);
    Sprite& clock = t.s.c.controls.Time_Img;
    clock.SetVisible(true);
    t.Second();
    SchedulerState& k = t.s.c.scheduler;
    EXPECT_EQ(k.ActionState, 3);
    EXPECT_EQ(k.TimeoutCount, 1);
    // The time-out switches its own task off, so another one needs the task armed again, as the
    // loops in TurnTimeouts do.
    EXPECT_EQ(k.TaskFlag[Task::TurnCountdown], 0);
    EXPECT_EQ(k.CountdownSeconds, 8);
    EXPECT_FALSE(clock.Visible());
    EXPECT_EQ(t.s.log.lines, std::vector<std::string>{"TimeoutPlay"});
}

// One setting of the table for three time-outs in a row. The limit is the number of time-outs that
// brings the away key, and 0 means it is not pressed.
struct TimeoutCase {
    const char* name;
    std::int16_t limit;
    bool away, autoPlay;
    std::int16_t concealed;
    std::vector<std::string> third;  // what the third consecutive time-out does
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const TimeoutCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnTimeouts : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(TurnTimeouts, TheAwayKeyComesAtTheLimit) {
    const TimeoutCase& tc = GetParam();
    TurnTable t(0);
    auto& props = t.s.StartProps();
    Client& c = t.s.c;
    c.scheduler.TimeoutLimit = tc.limit;
    c.modes.AwayMode = tc.away ? -1 : 0;
    c.modes.AutoPlayMode = tc.autoPlay ? -1 : 0;
    c.table.Own().ConcealedCount = tc.concealed;
    for (int i = 0; i < 3; ++i) {
        // Cleared in each round, so that after the loop the log holds the third time-out alone.
        t.s.log.lines.clear();
        // The time-out before this one reloaded the seconds, changed ActionState and disarmed the
        // task; all three are put back to let the next one happen.
        c.scheduler.CountdownSeconds = 0;
        c.scheduler.ActionState = 0;
        c.scheduler.Arm(Task::TurnCountdown);
        t.Second();
    }
    EXPECT_EQ(t.s.log.lines, tc.third);
    // Derived from the expected log, so the key check for the plug-in cannot disagree with the
    // table of cases.
    const bool pressed = !tc.third.empty() && tc.third[0].starts_with("Pic1_KeyDown");
    EXPECT_EQ(props.keys, pressed ? std::vector<std::int16_t>{112} : std::vector<std::int16_t>{});
    // Time-outs are not counted in away mode. Otherwise the count stands at 3, even where no key
    // was pressed because the limit is 0 or auto-play is on.
    EXPECT_EQ(c.scheduler.TimeoutCount, tc.away ? 0 : 3);
}

// With a limit of 3, the first two time-outs only play; the third presses the key and then plays.
// An empty hand drops the play but not the key, and auto-play runs its own step in place of both.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnTimeouts,
    ::testing::Values(TimeoutCase{"LimitThree", 3, false, false, 14, {"Pic1_KeyDown 112 0", "TimeoutPlay"}},
                      TimeoutCase{"LimitZeroNever", 0, false, false, 14, {"TimeoutPlay"}},
                      TimeoutCase{"AwayDoesNotCount", 3, true, false, 14, {"TimeoutPlay"}},
                      TimeoutCase{"AutoPlayEvaluates", 3, false, true, 14, {"AutoPlayStep"}},
                      TimeoutCase{"NoTilesNoPlay", 3, false, false, 0, {"Pic1_KeyDown 112 0"}}),
    [](const auto& tp) { return tp.param.name; });

TEST(TurnTimeouts, TheThirdGoesAwayThroughTheTablesOwnKeyHandler) {
    TurnTable t(0);
    auto& props = t.s.StartProps();
    Client& c = t.s.c;
    // Puts in the table's real key handler, so the key press has its full effect instead of just
    // being logged.
    c.input = std::make_unique<PlainTableInput>();
    c.scheduler.TimeoutLimit = 3;
    c.modes.TurnLimit = 15;
    for (int i = 0; i < 3; ++i) {
        // Checked before each round, the third included, so away mode can only have come from the
        // third time-out.
        EXPECT_EQ(c.modes.AwayMode, 0) << i;
        c.scheduler.CountdownSeconds = 0;
        c.scheduler.ActionState = 0;
        c.scheduler.Arm(Task::TurnCountdown);
        t.Second();
    }
    EXPECT_EQ(c.modes.AwayMode, -1);
    EXPECT_EQ(c.modes.TurnLimit, 0);
    EXPECT_TRUE(t.s.window->minimized);
    // The scheduler presses F1 for the plug-in, and the table's handler passes it on as well.
    EXPECT_EQ(props.keys, (std::vector<std::int16_t>{112, 112}));
}

TEST(TurnCountdown, SecondsFollowTheClockNotTheTicks) {
    TurnTable t(5);
    // Three seconds in which nothing ran make one step, not three; the next comes a second later.
    ManualClock& clock = t.s.trt.clock;
    // Moves the clock without running the scheduler, as a blocked program would.
    clock.SleepBlocking(3000);
    t.s.Tick();
    EXPECT_EQ(t.s.c.scheduler.CountdownSeconds, 4);
    // Measured from TurnStamp, this leaves the clock 999 ms into the current second, whatever the
    // tick itself used up; the next tick completes the second and 4 becomes 3.
    clock.Advance(t.s.c.scheduler.TurnStamp + 999 - clock.NowMs());
    EXPECT_EQ(t.s.c.scheduler.CountdownSeconds, 4);
    t.s.Tick();
    EXPECT_EQ(t.s.c.scheduler.CountdownSeconds, 3);
}

// An active table at the end of a hand with the ready count-down started.
struct ReadyTable {
    explicit ReadyTable(std::int16_t seconds) {
        Client& c = s.c;
        c.connection.TableActive = -1;
        // The wind and the session bytes are values the test can find again in the ready frame, at
        // bytes 6 and 260.
        c.table.Own().Wind = Wind::West;
        c.link.SessionBytes = {0x12, 0x34};
        c.scheduler.CountdownSeconds = seconds;
        c.scheduler.ReadyStamp = s.trt.clock.NowMs();
        c.scheduler.Arm(Task::ReadyCountdown);
        s.Connect();
        s.StartScheduler();
    }
    std::vector<ServerFrame> Readies() const {
        std::vector<ServerFrame> r;
        // Byte 3 of a frame is its command code. The list covers all frames sent since the start,
        // so its size grows over a test and is not a count per second.
        for (const ServerFrame& f : s.SentFrames())
            if (f[3] == 16) r.push_back(f);
        return r;
    }
    SessionClient s;
};

TEST(ReadyCountdown, AtZeroResetsOnceAndSendsReadyEverySecond) {
    ReadyTable t(2);
    Client& c = t.s.c;
    // Shown beforehand, so that the checks after the reset prove it hides them.
    c.form.KoupaiShown = -1;
    c.controls.imgKoupai[0].SetVisible(true);
    // A frame that came in but was not dispatched yet is dropped by the reset.
    t.s.Arrive(frames::FrameBuilder(Command::PlayerName));
    // With the receive task off the frame stays unread in the buffer, where the reset has to find
    // it.
    c.scheduler.TaskFlag[Task::Receive] = 0;

    // Two seconds bring the count from 2 to 0. Reset and ready wait for the second after that, so
    // nothing has been sent yet.
    t.s.Tick(40);
    EXPECT_EQ(c.controls.Number.Caption(), QStringLiteral("0"));
    EXPECT_TRUE(t.Readies().empty());
    EXPECT_EQ(c.form.NewHandResetDone, 0);

    t.s.Tick(20);
    EXPECT_EQ(c.form.NewHandResetDone, -1);
    EXPECT_EQ(c.form.ButtonFlags[2], -1);
    EXPECT_EQ(c.controls.AnNiu[2].PictureId(), c.pictures.ButtonImageIds(6));
    EXPECT_EQ(c.link.ReceiveUnread(), 0);
    EXPECT_FALSE(c.controls.imgKoupai[0].Visible());
    EXPECT_EQ(c.form.KoupaiShown, 0);
    EXPECT_FALSE(c.controls.Number.Visible());
    t.s.Tick();  // the send task comes first in a tick: the ready goes out with the next one
    // ASSERT, because the next line takes the first element and an empty list has none.
    ASSERT_EQ(t.Readies().size(), 1u);
    const ServerFrame ready = t.Readies()[0];
    EXPECT_EQ(ready[6], Wind::West);
    // Bytes 8 to 15 are four 16-bit words with the high byte first: 0, 0, 0 and 1.
    EXPECT_EQ((std::array<int, 8>{ready[8], ready[9], ready[10], ready[11], ready[12], ready[13], ready[14],
                                  ready[15]}),
              (std::array<int, 8>{0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(ready[260], 0x12);

    // Until a later command switches the task off, ready goes out again every second; the reset stays done.
    t.s.Arrive(frames::FrameBuilder(Command::PlayerName));
    c.scheduler.TaskFlag[Task::Receive] = 0;
    // Three seconds add three frames to the one already sent, which makes 4. The new frame stays
    // unread, which shows that the reset did not run a second time.
    t.s.Tick(60);
    EXPECT_EQ(t.Readies().size(), 4u);
    EXPECT_EQ(c.link.ReceiveUnread(), FrameSize);
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    t.s.Tick(60);
    EXPECT_EQ(t.Readies().size(), 4u);
}

TEST(ReadyCountdown, ShowsTheReseatingBannerWhenTheTableIsReseated) {
    ReadyTable t(0);
    Client& c = t.s.c;
    // This flag asks for the banner; showing it clears the flag and sets ShuffleShown instead.
    c.scheduler.ShuffleArmed = -1;
    c.form.AutoContinue = -1;
    c.form.ShuffleAdPage = QStringLiteral("http://ads.example/table.gamead");
    c.scheduler.ShuffleTexts[0] = QStringLiteral("正在随机换座中..");
    // Gives the seats 1, 2, 4 and 8, so that none is 0 beforehand and the clearing of seats 1 to 3
    // can be seen; seat 0 keeps its 1.
    for (int r = 0; r < 4; ++r) c.table.Seats[r].Wind = static_cast<std::uint8_t>(1 << r);
    // The count starts at 0, so a single second is enough to reach the reset.
    t.s.Tick(20);
    EXPECT_EQ(c.table.Seats[0].Wind, 1);
    for (int r = 1; r < 4; ++r) EXPECT_EQ(c.table.Seats[r].Wind, 0);
    EXPECT_TRUE(c.controls.ImgShuffle.Visible());
    EXPECT_TRUE(c.controls.LblShuffle.Visible());
    EXPECT_EQ(c.controls.LblShuffle.Caption(), QStringLiteral("正在随机换座中.."));
    EXPECT_TRUE(c.timers.TimerShuffle->Enabled());
    EXPECT_EQ(c.timers.TimerShuffle->Interval(), 300);
    EXPECT_EQ(t.s.browser2->navigations, QStringList{QStringLiteral("http://ads.example/table.gamead")});
    EXPECT_TRUE(c.controls.WebBrowser2.Visible());
    EXPECT_EQ(c.scheduler.ShuffleArmed, 0);
    EXPECT_EQ(c.scheduler.ShuffleShown, -1);
}

}  // namespace
}  // namespace tovrak
