// The chat log window under a long chat: lines arrive as frames on the socket, one a tick of the manual
// clock, into the table window's own log; the log keeps its newest lines up to its bound, and shows the
// newest when the player opens it, whether it was open while they came or not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "chat/ChatLog.h"
#include "client/ChatServices.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "support/SessionClient.h"
#include "window/ChatWindows.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

QString LineText(int n) {
    return QStringLiteral("(bob)说道: 第%1句").arg(n);
}

// How the log shows line n: the leading name without its brackets, indented as every log line is.
QString LogLine(int n) {
    return QStringLiteral(" bob说道: 第%1句").arg(n);
}

// The player (East) at the table with the program's table window and chat windows, the player's table of
// received commands, and the scheduler running.
struct ChattingTable {
    ChattingTable() {
        s.c.commands = &PlayerCommands();
        s.recorder = nullptr;
        form = std::make_unique<MainForm>(s.c);
        InstallChatWindows(s.c, *form, form->ChatBox());
        s.chat = nullptr;
        s.c.table.Own().Wind = Wind::East;
        s.c.link.PlayerInfo[0].Nickname = QStringLiteral("alice");
        s.Connect();
        s.StartScheduler();
    }

    // Line n comes from South as bytes on the socket and the scheduler ticks once: the receive task reads one
    // frame a tick. The window's own events run between ticks, as the event loop runs them.
    void Receive(int n) {
        s.Arrive(FrameBuilder(Command::Chat).Seat(Wind::South).Text(16, LineText(n)));
        s.Tick();
        QCoreApplication::processEvents();
    }

    // The receive task reads a frame on the tick after it came, so the last line is read one tick late.
    void ReadTheLast() {
        s.Tick();
        QCoreApplication::processEvents();
    }

    ChatWindows& chat() { return static_cast<ChatWindows&>(*s.c.chat); }
    QListWidget& LogList() { return *chat().Talk().findChild<QListWidget*>(); }

    // The player opens the log with Alt then C on the table.
    void OpenLog() {
        QTest::keyClick(&form->Pic1Surface(), Qt::Key_Alt);
        QTest::keyClick(&form->Pic1Surface(), Qt::Key_C);
        QCoreApplication::processEvents();
    }

    // Whether the row is wholly inside what the list shows.
    bool InView(int row) {
        QListWidget& list = LogList();
        return list.viewport()->rect().contains(list.visualItemRect(list.item(row)));
    }

    test::SessionClient s;
    std::unique_ptr<MainForm> form;
};

TEST(ChatLogWindow, AFloodOfTenThousandLinesLeavesThePlayerAtTheTableWithTheNewestLinesInTheLog) {
    ChattingTable t;
    constexpr int Lines = 10000;
    for (int n = 1; n <= Lines; ++n) {
        t.Receive(n);
        // Half-way the player opens the log and leaves it open.
        if (n == Lines / 2) t.OpenLog();
        ASSERT_FALSE(t.s.trt.Ended()) << "after line " << n;
    }
    t.ReadTheLast();

    EXPECT_EQ(t.s.c.link.ReceiveUnread(), 0) << "every line was read";
    EXPECT_EQ(t.s.socket->closes, 0) << "still connected";
    EXPECT_FALSE(t.s.trt.Ended());
    ListBox& log = t.chat().TalkList();
    ASSERT_EQ(log.ListCount(), ChatLogLines);
    EXPECT_EQ(t.LogList().count(), ChatLogLines);
    EXPECT_EQ(log.List(0), LogLine(Lines - ChatLogLines + 1)) << "the oldest went first";
    EXPECT_EQ(log.List(ChatLogLines - 1), LogLine(Lines));
    EXPECT_TRUE(t.InView(ChatLogLines - 1)) << "the open log follows the newest line";
}

TEST(ChatLogWindow, ALogOpenedAfterItsLinesCameShowsTheNewest) {
    ChattingTable t;
    constexpr int Lines = 60;
    for (int n = 1; n <= Lines; ++n) t.Receive(n);
    t.ReadTheLast();
    ASSERT_FALSE(t.chat().TalkVisible());

    t.OpenLog();
    ASSERT_TRUE(t.chat().TalkVisible());
    EXPECT_TRUE(t.InView(Lines - 1));
    EXPECT_FALSE(t.InView(0));

    // Lines that come while it is open keep the newest in view.
    for (int n = Lines + 1; n <= Lines + 20; ++n) t.Receive(n);
    t.ReadTheLast();
    EXPECT_TRUE(t.InView(Lines + 19));
}

}  // namespace
}  // namespace tovrak
