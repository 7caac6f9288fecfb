/*
 * Sends chat frames to a fake client and checks where each line of text ends up: decoded from the
 * frame, rewritten around the own nickname, filtered, then written to the talk log and the
 * two-line message box. A line from another seat also starts the chat button blinking, and one
 * that names a phrase can open a bubble. Tests build a frame and dispatch it, then read what the
 * fake services recorded. The last test queues two frames instead, to show that a failing one is
 * still consumed.
 */
#include "chat/ReceivedChat.h"

#include <gtest/gtest.h>

#include "client/ChatServices.h"
#include "client/WindowServices.h"
#include "frames/FrameBuilder.h"
#include "support/FakeClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::FakeClient;

const QString kYou = QString::fromUtf8("你");

// A chat line from the seat with the given wind, as a typed line (Data(0) = 0) unless a phrase is named.
ServerFrame ChatFrame(std::uint8_t wind, const QString& text, int list = 0, int phrase = 0) {
    return FrameBuilder(Command::Chat).Seat(wind).Word(0, list).Word(3, phrase).Text(16, text);
}

// With the own seat at East, South sits on the left, West at the top and North on the right. List
// 1 holds three phrases and list 2 one; a frame numbers them from 1.
struct ChatTable : ::testing::Test {
    ChatTable() {
        f.client.table.Own().Wind = Wind::East;
        f.client.link.PlayerInfo[0].Nickname = QString::fromUtf8("小明");
        for (const char* p : {"你好", "快点吧", "再见"}) f.chat->phrases1.AddItem(QString::fromUtf8(p));
        f.chat->phrases2.AddItem(QStringLiteral("voice one"));
    }
    QStringList Shown() { return f.chat->filtered; }
    FakeClient f;
};

TEST_F(ChatTable, TextIsRewrittenBeforeTheFilter) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // The own name has to be replaced before the leading parenthesis is dropped. "(小明)说" becomes
    // "你说" that way; in the other order "小明说" would be left, with no parentheses for the
    // replacement to find.
    const Case cases[] = {
        // The own nickname in parentheses becomes "你", wherever it stands.
        {"(老王)对(小明)说：你好", "老王对你说：你好"},
        {"hi (小明) and (小明)", "hi 你 and 你"},
        // A leading name loses its parentheses; the first ")" is the one removed.
        {"(bob) hello (x)", "bob hello (x)"},
        {"(小明)说", "你说"},
        // Without a ")" the text stays as it is.
        {"(bob hello", "(bob hello"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases) {
        f.chat->filtered.clear();
        f.Dispatch(ChatFrame(Wind::South, QString::fromUtf8(c.in)));
        ASSERT_EQ(Shown().size(), 1) << c.in;
        EXPECT_EQ(Shown()[0], QString::fromUtf8(c.shown)) << c.in;
    }
}

TEST_F(ChatTable, UnknownNicknameLeavesEmptyParenthesesAlone) {
    // With no nickname the text to look for would shrink to "()", which does occur in this line.
    f.client.link.PlayerInfo[0].Nickname.clear();
    f.Dispatch(ChatFrame(Wind::South, QStringLiteral("a () b")));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("a () b")});
}

TEST_F(ChatTable, TextEndsAtTheFirstZeroWithinTwoHundredBytes) {
    // The length 5 is given because without it the array would stop at the zero, and "cd" would
    // never reach the frame.
    f.Dispatch(FrameBuilder(Command::Chat).Seat(Wind::South).Bytes(16, QByteArray("ab\0cd", 5)));
    EXPECT_EQ(Shown().last(), QStringLiteral("ab"));
    // Bytes past [215] are not text.
    f.Dispatch(
        FrameBuilder(Command::Chat).Seat(Wind::South).Bytes(16, QByteArray(200, 'x')).Bytes(216, "tail"));
    EXPECT_EQ(Shown().last(), QString(200, 'x'));
}

TEST_F(ChatTable, AEuroSignIsACharacterOfOneByteWhereverItStands) {
    // Byte 0x80 is the euro sign by itself, while the lead byte of a GBK pair is 0x81 or above.
    // Taking 0x80 as a lead byte would join the first two into one character and leave the last
    // without a partner.
    f.Dispatch(FrameBuilder(Command::Chat).Seat(Wind::South).Bytes(16, QByteArray("5\x80\x80\xc4\xe3\x80")));
    EXPECT_EQ(Shown().last(), QString::fromUtf8("5€€你€"));
}

TEST_F(ChatTable, FilteredLineGoesToTheLogAndTheMessageBox) {
    f.chat->banned = {QStringLiteral("damn")};
    f.Dispatch(ChatFrame(Wind::North, QStringLiteral("(bob)damn it")));
    // The parentheses go first, giving "bobdamn it", and the filter then takes out "damn". The log
    // puts a blank before the line; the message box does not.
    EXPECT_EQ(f.chat->talk.items, QStringList{QStringLiteral(" bob it")});
    EXPECT_EQ(f.chat->talk.topIndex, 0);
    EXPECT_EQ(f.window->lines[0].items, QStringList{QStringLiteral("bob it")});
    EXPECT_TRUE(f.window->lines[1].items.isEmpty());

    // A long line is wrapped in the log (46 columns) and cut to 45 characters in the message box.
    const QString longLine = QString(60, 'y');
    f.Dispatch(ChatFrame(Wind::North, longLine));
    EXPECT_EQ(f.chat->talk.ListCount(), 3);
    EXPECT_EQ(f.chat->talk.topIndex, 2);
    EXPECT_EQ(f.window->lines[1].items, QStringList{QString(45, 'y')});
}

TEST_F(ChatTable, MessageBoxScrollsUpOnceBothLinesHoldText) {
    // The first two lines fill the box; "three" then pushes "two" up, and "four" pushes "three"
    // up.
    for (const char* line : {"one", "two", "three", "four"}) f.Dispatch(ChatFrame(Wind::South, line));
    EXPECT_EQ(f.window->lines[0].items, QStringList{QStringLiteral("three")});
    EXPECT_EQ(f.window->lines[1].items, QStringList{QStringLiteral("four")});

    // An empty line 0 under a filled line 1 still scrolls: line 1 is looked at first.
    f.window->lines[0].Clear();
    f.Dispatch(ChatFrame(Wind::South, QStringLiteral("five")));
    EXPECT_EQ(f.window->lines[0].items, QStringList{QStringLiteral("four")});
    EXPECT_EQ(f.window->lines[1].items, QStringList{QStringLiteral("five")});
}

TEST_F(ChatTable, AnotherSeatsLineMakesTheChatButtonBlink) {
    f.Dispatch(ChatFrame(Wind::East, QStringLiteral("mine")));
    EXPECT_EQ(f.client.link.ChatBlinkCount, 0);
    f.Dispatch(ChatFrame(Wind::West, QStringLiteral("theirs")));
    EXPECT_EQ(f.client.link.ChatBlinkCount, 8);
}

TEST_F(ChatTable, QuickPhraseBubble) {
    struct Case {
        const char* what;
        std::uint8_t from;
        int list, phrase;
        bool minimised;
        int bubbleSeat;  // 0: no bubble
        const char* text;
    };
    // A bubble needs a sender other than the own seat, list 1 or 2, a number from 1 to that list's
    // count, and a window that is not minimised. Each case without a bubble breaks one of these:
    // number 2 is good in list 1 but past the end of list 2, which has one entry.
    const Case cases[] = {
        {"left seat, list 1", Wind::South, 1, 2, false, 1, "快点吧"},
        {"top seat, list 2", Wind::West, 2, 1, false, 2, "voice one"},
        {"right seat", Wind::North, 1, 3, false, 3, "再见"},
        {"own seat", Wind::East, 1, 1, false, 0, nullptr},
        {"typed line", Wind::South, 0, 1, false, 0, nullptr},
        {"entry 0 does not exist", Wind::South, 1, 0, false, 0, nullptr},
        {"past the list's end", Wind::South, 1, 4, false, 0, nullptr},
        {"list 2 past its end", Wind::South, 2, 2, false, 0, nullptr},
        {"window minimised", Wind::South, 1, 1, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        FakeClient g;
        g.client.table.Own().Wind = Wind::East;
        for (const char* p : {"你好", "快点吧", "再见"}) g.chat->phrases1.AddItem(QString::fromUtf8(p));
        g.chat->phrases2.AddItem(QStringLiteral("voice one"));
        g.window->minimized = c.minimised;

        g.Dispatch(ChatFrame(c.from, QStringLiteral("line"), c.list, c.phrase));
        if (c.bubbleSeat == 0) {
            EXPECT_TRUE(g.chat->boxes.empty()) << c.what;
        } else {
            ASSERT_EQ(g.chat->created, std::vector<int>{c.bubbleSeat}) << c.what;
            auto* box = g.chat->Box(c.bubbleSeat);
            ASSERT_NE(box, nullptr) << c.what;
            EXPECT_TRUE(box->visible);
            ASSERT_EQ(box->shown.size(), 1u);
            const auto& s = box->shown[0];
            EXPECT_EQ(s.seat, c.bubbleSeat);
            EXPECT_EQ(s.text, QString::fromUtf8(c.text)) << c.what;
            EXPECT_EQ((std::array{s.alpha, s.fadeIn, s.fadeOut, s.holdMs}), (std::array{210, 8, 4, 2000}));
        }
        // The line itself is always written.
        EXPECT_EQ(g.chat->talk.items, QStringList{QStringLiteral(" line")}) << c.what;
    }
}

TEST_F(ChatTable, NoBubbleBeforeTheOwnWindIsKnown) {
    // A wind of 0 means the own seat is not known yet, so the sender's side of the table cannot be
    // worked out. The line is still logged.
    f.client.table.Own().Wind = 0;
    f.Dispatch(ChatFrame(Wind::South, QStringLiteral("hi"), 1, 1));
    EXPECT_TRUE(f.chat->created.empty());
    EXPECT_EQ(f.chat->talk.ListCount(), 1);
}

TEST_F(ChatTable, AFailureWhileShowingStillCountsTheFrameAsRead) {
    f.chat->failFilter = true;
    f.Arrive(ChatFrame(Wind::South, QStringLiteral("boom")));
    f.Arrive(FrameBuilder(Command::Draw));
    ReadFrame(f.client.link);
    // The read position has moved past the failed frame. Left at 0, it would hand the same frame
    // to the next ReadFrame, which has to find the Draw frame, code 5.
    EXPECT_EQ(f.client.link.ReceiveRead, FrameSize);
    EXPECT_TRUE(f.chat->talk.items.isEmpty());
    ReadFrame(f.client.link);
    EXPECT_EQ(f.client.link.RxCommand.Code, 5);
}

}  // namespace
}  // namespace tovrak
