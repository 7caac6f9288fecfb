// The props plug-in's services in the scheduler tick: each kind of command it hands out, sizes and numbers
// checked; the score poll before the hand's sheet; the treasure-box count-down.
#include "window/PropsMailbox.h"

#include <gtest/gtest.h>

#include "support/SessionClient.h"

namespace tovrak {
namespace {

using test::SessionClient;

// The member s is declared before props because members are built in that order, and props is a
// reference obtained from s. The mailbox is switched on before the scheduler starts, so the first
// tick already serves it.
struct Mailbox {
    Mailbox() : props(s.StartProps()) {
        s.c.props.PropsMailboxOn = -1;
        // The bytes differ from zero so that the stamp can be told apart from the zeroes of a test
        // frame.
        s.c.link.SessionBytes = {0x55, 0x66};
        s.StartScheduler();
    }
    SessionClient s;
    test::RecordingPropsPlugin& props;
};

// Builds one mail as the plug-in would hand it out. The parts a kind does not use stay empty.
PropsMail Mail(std::int16_t type, const QString& text, std::vector<double> rect = {},
               std::vector<std::int32_t> style = {}, std::vector<std::uint8_t> frame = {}) {
    PropsMail m;
    m.Type = type;
    m.Text = text;
    m.Rect = std::move(rect);
    m.Style = std::move(style);
    m.Frame = std::move(frame);
    return m;
}

// One mail and the log lines a single tick must produce for it; no lines means that the mail is
// dropped.
struct MailCase {
    const char* name;
    PropsMail mail;
    std::vector<std::string> calls;
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const MailCase& c, std::ostream* os) {
    *os << c.name;
}

class PropsCommands : public ::testing::TestWithParam<MailCase> {};

TEST_P(PropsCommands, AreCarriedOutByKind) {
    Mailbox m;
    m.props.mailbox.push_back(GetParam().mail);
    m.s.Tick();
    EXPECT_EQ(m.s.log.lines, GetParam().calls);
    // The mailbox must be empty for refused mails too, since a mail left in place would come up
    // again and hold back those behind it.
    EXPECT_TRUE(m.props.mailbox.empty());
}

// Refused values sit beside accepted ones. A click names seats 1 to 3, so 0 (the own seat) and 4
// are dropped, while a hover takes 0 and drops -1. A key may have a leading space, but 99999 is
// beyond the 32767 a 16-bit number holds. Floating text needs all four numbers of its rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropsCommands,
    ::testing::Values(
        MailCase{"SystemMessage", Mail(0, "hello"), {"AddSystemMessage hello"}},
        MailCase{"EmptySystemMessage", Mail(0, ""), {}},
        MailCase{"FloatingText", Mail(1, "gold", {1, 2, 3, 4}, {500, 3}), {"ShowFloatingText gold 4 2"}},
        MailCase{"FloatingTextWithoutAWholeRect", Mail(1, "gold", {1, 2, 3}, {500, 3}), {}},
        MailCase{"AvatarClick", Mail(3, "2"), {"Tou_Click 2"}},
        MailCase{"AvatarClickOfTheOwnSeat", Mail(3, "0"), {}},
        MailCase{"AvatarClickOutOfRange", Mail(3, "4"), {}},
        MailCase{"Key", Mail(4, " 113"), {"Pic1_KeyDown 113 0"}},
        MailCase{"KeyTooLarge", Mail(4, "99999"), {}},
        MailCase{"AvatarHover", Mail(5, "0"), {"Tou_MouseMove 0"}},
        MailCase{"AvatarHoverOutOfRange", Mail(5, "-1"), {}}, MailCase{"UnknownKind", Mail(9, "1"), {}}),
    [](const auto& tp) { return tp.param.name; });

TEST(PropsMailbox, QueuesThePluginsWholeFramesWithTheStamp) {
    Mailbox m;
    std::vector<std::uint8_t> frame(FrameSize, 0);
    // A recognisable value in byte 3, to find this frame again in the send ring.
    frame[3] = 45;
    m.props.mailbox.push_back(Mail(2, "", {}, {}, frame));
    // One byte short of a frame. It must be dropped whole, because a partial frame would shift
    // every frame queued after it; the unread count of exactly one FrameSize below shows that it
    // was.
    m.props.mailbox.push_back(Mail(2, "", {}, {}, std::vector<std::uint8_t>(FrameSize - 1, 0)));
    m.s.Tick();
    ASSERT_EQ(m.s.c.link.SendUnread(), FrameSize);
    EXPECT_EQ(m.s.c.link.SendRing[3], 45);
    // The plug-in's frame held 0 here, so 0x55 shows that the first session byte was written in
    // when the frame was queued.
    EXPECT_EQ(m.s.c.link.SendRing[260], 0x55);
    EXPECT_EQ(m.s.c.scheduler.TaskFlag[Task::Send], -1);
}

TEST(PropsMailbox, StaysQuietWhileTheMailboxIsOff) {
    Mailbox m;
    m.s.c.props.PropsMailboxOn = 0;
    m.s.c.props.ScoreShowPending = -1;
    m.props.mailbox.push_back(Mail(0, "hello"));
    m.s.Tick(3);
    EXPECT_TRUE(m.s.log.lines.empty());
    // The plug-in is not even asked for mail, so a mail left waiting is not lost while the mailbox
    // is off.
    EXPECT_EQ(m.props.getSendBuff, 0);
}

TEST(PropsMailbox, APluginThatStopsEndsTheServicesForTheTick) {
    Mailbox m;
    m.props.mailbox.push_back(Mail(0, "one"));
    m.props.mailbox.push_back(Mail(0, "two"));
    // The hook stops the plug-in while it hands out a mail. The mail already fetched is still
    // carried out, but the state is checked again before the next fetch, so the second one is
    // never shown.
    m.props.onGetSendBuff = [&] { m.s.c.props.PropsState = 0; };
    m.s.c.props.ScoreShowPending = -1;
    m.s.Tick();
    EXPECT_EQ(m.s.log.lines, std::vector<std::string>{"AddSystemMessage one"});
    EXPECT_EQ(m.s.c.props.ScoreShowPending, -1);  // the poll waits for the next tick
    // Only the props services end early; the timer stays enabled for later ticks.
    EXPECT_TRUE(m.s.c.timers.TimerBong->Enabled());
}

// One state of affairs at the end of a hand and what a single tick makes of it. The flags follow
// the -1 and 0 convention, and stillPending tells whether the poll has to come round again.
struct PollCase {
    const char* name;
    std::int16_t state;  // 0: the plug-in no longer runs
    std::int16_t scorePending;
    std::int16_t ready;  // GetScoreInfo's answer
    bool boxesPlayed;
    std::vector<std::string> calls;
    std::vector<std::int16_t> initShowNext;
    bool stillPending;
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const PollCase& c, std::ostream* os) {
    *os << c.name;
}

class ScorePoll : public ::testing::TestWithParam<PollCase> {};

TEST_P(ScorePoll, ShowsTheSheetWhenTheScoresAreIn) {
    const PollCase& p = GetParam();
    Mailbox m;
    PropsData& d = m.s.c.props;
    d.PropsState = p.state;
    d.ScoreShowPending = -1;
    d.PropsScorePending = p.scorePending;
    d.BoxesPlayed = p.boxesPlayed ? -1 : 0;
    // Starts as already opened, so that the reset to 0 for the new round can be seen.
    d.BoxOpenedOnce = -1;
    m.props.scoreInfoReady = p.ready;
    m.props.scoreTexts[2] = QStringLiteral("宝箱|金币");
    m.props.scoreBonus[2] = 30;
    m.s.Tick();
    EXPECT_EQ(m.s.log.lines, p.calls);
    EXPECT_EQ(m.props.initShowNext, p.initShowNext);
    EXPECT_EQ(d.ScoreShowPending, p.stillPending ? -1 : 0);
    // The texts and bonuses are taken over only when the plug-in runs, has announced scores and
    // answers that they are ready. In the other cases these fields are not checked.
    if (p.state > 0 && p.scorePending && p.ready == 1) {
        EXPECT_EQ(d.PropSheetText[2], QStringLiteral("宝箱|金币"));
        EXPECT_EQ(d.PropBonus[2], 30);
        EXPECT_EQ(d.PropsScorePending, 0);
        EXPECT_EQ(d.BoxOpenedOnce, 0);
    }
}

// Only ScoresNotReadyYet keeps waiting. Without a running plug-in no answer can come, so
// PluginGone shows the sheet at once although scores were announced. State 2 starts the choice of
// a box in place of the sheet, and InitShowNext is then not called yet.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScorePoll,
    ::testing::Values(PollCase{"PluginGone", 0, -1, 1, false, {"ShowScoreSheet"}, {}, false},
                      PollCase{"PluginGoneAfterBoxes", 0, 0, 1, true, {"RoundEndBoard"}, {}, false},
                      PollCase{"NoScoresAnnounced", 1, 0, 0, false, {"ShowScoreSheet"}, {0}, false},
                      PollCase{"ScoresNotReadyYet", 1, -1, 0, false, {}, {}, true},
                      PollCase{"ScoresReady", 1, -1, 1, false, {"ShowScoreSheet"}, {0}, false},
                      PollCase{"ScoresReadyWithBoxes", 2, -1, 1, false, {"StartBoxChoice"}, {}, false}),
    [](const auto& tp) { return tp.param.name; });

// A count-down that starts at 5 seconds with no ticks counted. Whether the player has a box of
// their own decides both the text shown and the moment at which it ends.
struct BoxRound {
    explicit BoxRound(bool ownBox) {
        PropsData& d = m.s.c.props;
        d.BoxCountdownOn = -1;
        d.BoxSeconds = 5;
        d.BoxTick = 0;
        if (ownBox) d.BoxRecords[1][0] = QStringLiteral("宝箱");
    }
    Mailbox m;
};

TEST(BoxCountdown, OpensABoxForThePlayerWhenTimeIsUp) {
    BoxRound b(true);
    // Twenty ticks make one counted second: after 19 the label still says 5, and the 20th brings
    // it to 4. The box opens on tick 19 + 1 + 79 + 1 = 100, which is 5 x 20.
    b.m.s.Tick(19);
    EXPECT_EQ(b.m.s.c.controls.LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\r\n5"));
    b.m.s.Tick();
    EXPECT_EQ(b.m.s.c.controls.LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\r\n4"));
    b.m.s.Tick(79);
    EXPECT_TRUE(b.m.s.log.lines.empty());
    b.m.s.Tick();
    ASSERT_EQ(b.m.s.log.lines.size(), 1u);
    const std::string& open = b.m.s.log.lines[0];
    ASSERT_TRUE(open.starts_with("OpenBoxes "));
    // The prefix is ten characters long and the rest is the box number. The test accepts any of
    // the five boxes from 0 to 4, not a particular one.
    const int box = std::stoi(open.substr(10));
    EXPECT_GE(box, 0);
    EXPECT_LE(box, 4);
    EXPECT_EQ(b.m.s.c.props.BoxCountdownOn, 0);
}

TEST(BoxCountdown, WaitsForTheOthersUntilTwoSecondsAreLeft) {
    BoxRound b(false);
    // After 40 ticks the label says 3 and after 59 it still does. Tick 60 brings the count to 2,
    // and OpenBoxes -1 goes out then, without waiting for 0.
    b.m.s.Tick(59);
    EXPECT_EQ(b.m.s.c.controls.LbProp.Caption(), QStringLiteral("请等待玩家打开宝箱\r\n3"));
    EXPECT_TRUE(b.m.s.log.lines.empty());
    b.m.s.Tick();
    EXPECT_EQ(b.m.s.log.lines, std::vector<std::string>{"OpenBoxes -1"});
}

TEST(BoxCountdown, StopsOnceThePlayerOpenedABox) {
    BoxRound b(true);
    b.m.s.c.props.BoxOpenedOnce = -1;
    // Twice the 100 ticks of a full count-down, so an automatic opening could not be missed.
    b.m.s.Tick(200);
    EXPECT_EQ(b.m.s.c.props.BoxCountdownOn, 0);
    EXPECT_TRUE(b.m.s.log.lines.empty());
}

}  // namespace
}  // namespace tovrak
