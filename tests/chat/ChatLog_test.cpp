// The chat log's bound: whoever writes into it, the oldest lines go first once it is full, the newest stay
// and the log is scrolled to them.
#include "chat/ChatLog.h"

#include <gtest/gtest.h>

#include "frames/FrameBuilder.h"
#include "props/PluginTexts.h"
#include "support/FakeClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

void ReceiveChatLine(test::FakeClient& f, int n) {
    f.Dispatch(FrameBuilder(Command::Chat).Seat(Wind::South).Text(16, QStringLiteral("line %1").arg(n)));
}

void AddPluginLine(test::FakeClient& f, int n) {
    AddSystemMessage(f.client, QStringLiteral("line %1").arg(n));
}

// Both writers must log the same text for a given n, since one set of expectations serves them
// all.
struct Writer {
    const char* name;
    void (*write)(test::FakeClient&, int);
};

const Writer Writers[] = {
    {"a received chat line", ReceiveChatLine},
    {"the props plug-in's system line", AddPluginLine},
};

// The leading blank is the indent the log puts before a line, so writers pass the text without it.
QString Logged(int n) {
    return QStringLiteral(" line %1").arg(n);
}

TEST(ChatLog, EveryWriterDropsTheOldestLinesOnceTheLogIsFull) {
    for (const Writer& w : Writers) {
        SCOPED_TRACE(w.name);
        test::FakeClient f;
        PlainListBox& log = f.chat->talk;
        for (int n = 1; n <= ChatLogLines; ++n) w.write(f, n);
        ASSERT_EQ(log.ListCount(), ChatLogLines);
        EXPECT_EQ(log.List(0), Logged(1)) << "a full log has dropped nothing";

        for (int n = ChatLogLines + 1; n <= ChatLogLines + 30; ++n) w.write(f, n);
        ASSERT_EQ(log.ListCount(), ChatLogLines);
        EXPECT_EQ(log.List(0), Logged(31));
        EXPECT_EQ(log.List(ChatLogLines - 1), Logged(ChatLogLines + 30));
        EXPECT_EQ(log.topIndex, ChatLogLines - 1);
    }
}

TEST(ChatLog, AWrappedLineDropsAsManyOldLinesAsItAdds) {
    PlainListBox log;
    for (int n = 1; n < ChatLogLines; ++n) log.AddItem(Logged(n));
    // Three log lines at 46 columns.
    AddToChatLog(log, QString(100, QLatin1Char('x')), 46);
    ASSERT_EQ(log.ListCount(), ChatLogLines);
    EXPECT_EQ(log.List(0), Logged(3));
    // The wrapped text fills the last three rows, so the newest old line sits just above them, at
    // ChatLogLines - 4.
    EXPECT_EQ(log.List(ChatLogLines - 4), Logged(ChatLogLines - 1));
    EXPECT_TRUE(log.List(ChatLogLines - 1).endsWith(QLatin1Char('x')));
    EXPECT_EQ(log.topIndex, ChatLogLines - 1);
}

}  // namespace
}  // namespace tovrak
