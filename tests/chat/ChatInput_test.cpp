// Typed public and private lines, the flood guard, the private target, quick phrases, the chat windows'
// toggles and the Alt-then-C latch, each frame checked byte for byte.
#include "chat/ChatInput.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "chat/GameChatServices.h"
#include "chat/PhraseFile.h"
#include "client/ChatBox.h"
#include "client/Client.h"
#include "client/TableInput.h"
#include "platform/Gbk.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "support/ChatSupport.h"
#include "support/FakeAudioDevice.h"
#include "support/TestClient.h"
#include "window/CommandButtons.h"

namespace tovrak {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A seated table: own nickname "me" at East, "left" (South), "across" (West); seat 3 empty. The chat box is
// the plain one; the phrase file is written into the program folder before the lists are first used.
struct ChatTable {
    ChatTable() {
        c.table.Seats[0].Wind = Wind::East;
        c.table.Seats[1].Wind = Wind::South;
        c.table.Seats[2].Wind = Wind::West;
        c.table.Seats[3].Wind = Wind::North;
        c.link.PlayerInfo[0].Nickname = QStringLiteral("me");
        c.link.PlayerInfo[1].Nickname = QStringLiteral("left");
        c.link.PlayerInfo[2].Nickname = QStringLiteral("across");
        c.connection.TableActive = -1;
        c.form.ChatAllowed = -1;
        c.link.SessionBytes = {0x12, 0x34};
        c.timers.TimerChat->OnTimer = [this] { TimerChat_Timer(c); };
    }
    PlainChatBox& box() { return static_cast<PlainChatBox&>(*c.chatBox); }
    void Type(const QString& text) { box().SetText(text); }
    void Enter() { Chat_KeyPress(c, KeyEnter); }
    // Backspace as the box does it: the key first, then the character before the caret goes.
    void Backspace() {
        Chat_KeyPress(c, KeyBackspace);
        PlainChatBox& b = box();
        const int at = b.selStart;
        if (at > 0) {
            b.text.remove(at - 1, 1);
            b.selStart = at - 1;
        }
        Chat_Change(c);
    }
    // The frames queued since the last call.
    std::vector<ServerFrame> Sent() {
        std::vector<ServerFrame> frames;
        ServerFrame f;
        while (TakeSendFrame(c.link, f)) frames.push_back(f);
        return frames;
    }
    void Step(int ms) { tc.t.clock.Advance(ms); }

    test::TestClient tc;
    Client& c = tc.c;
};

using test::ChatFrame;

TEST(ChatInput, TheSendButtonSkipsTheGuardAndTheObserverTest) {
    ChatTable t;
    t.c.modes.ObserverMode = -1;
    t.c.form.ChatAllowed = 0;  // inside the guard of a line just sent
    AnNiu_Click(t.c, CommandButton::SendChat);
    EXPECT_TRUE(t.Sent().empty()) << "an empty box sends nothing";
    t.Type(QStringLiteral("hi"));
    AnNiu_Click(t.c, CommandButton::SendChat);
    EXPECT_EQ(t.Sent(), std::vector<ServerFrame>{ChatFrame(0, 0, 0, 0, U("(me)说道: hi"))});
    EXPECT_TRUE(t.box().text.isEmpty());
    EXPECT_EQ(t.c.form.ChatAllowed, 0);
    EXPECT_FALSE(t.c.timers.TimerChat->Enabled()) << "the button starts no guard";

    // Only the private prefix: the private line with nothing behind it.
    t.c.modes.ObserverMode = 0;
    ChooseChatTarget(t.c, 1);
    AnNiu_Click(t.c, CommandButton::SendChat);
    EXPECT_EQ(t.Sent(), std::vector<ServerFrame>{ChatFrame(0, Wind::South, 0, 0, U("(me)对left说: "))});
}

TEST(ChatInput, TypedLinesLeaveByteForByte) {
    ChatTable t;
    t.Type(QStringLiteral("hi"));
    t.Enter();
    auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, 0, 0, 0, U("(me)说道: hi")));
    EXPECT_TRUE(t.box().text.isEmpty());
    EXPECT_TRUE(t.c.link.OutgoingChat.isEmpty());

    // The left avatar with text already typed: the prefix goes in front, the caret to the end.
    t.Step(ChatGuardMs);
    t.Type(QStringLiteral("hi"));
    t.c.input->Tou_Click(t.c, 1);
    EXPECT_EQ(t.box().text, U("你对left说: hi"));
    EXPECT_EQ(t.box().selStart, t.box().text.size());
    EXPECT_EQ(t.box().focused, 1);
    t.Enter();
    sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, Wind::South, 0, 0, U("(me)对left说: hi")));
    // The next line is public again.
    t.Step(ChatGuardMs);
    t.Type(QStringLiteral("yo"));
    t.Enter();
    sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, 0, 0, 0, U("(me)说道: yo")));
}

TEST(ChatInput, SecondAvatarReplacesThePrefixAndKeepsTheText) {
    ChatTable t;
    t.c.input->Tou_Click(t.c, 1);
    t.box().text += QStringLiteral("abc");
    t.c.input->Tou_Click(t.c, 2);
    EXPECT_EQ(t.box().text, U("你对across说: abc"));
    EXPECT_EQ(t.c.chatInput.PrivateTarget, Wind::West);
    t.Enter();
    const auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, Wind::West, 0, 0, U("(me)对across说: abc")));
}

TEST(ChatInput, OnlyThePrefixIsSentAsAnEmptyPrivateLine) {
    ChatTable t;
    t.c.input->Tou_Click(t.c, 1);
    t.Enter();
    const auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, Wind::South, 0, 0, U("(me)对left说: ")));
}

TEST(ChatInput, BackspaceInThePrefixErasesItWhole) {
    ChatTable t;
    t.c.input->Tou_Click(t.c, 1);
    t.box().text += QStringLiteral("xy");
    t.box().selStart = static_cast<int>(U("你对left说: ").size());
    t.Backspace();
    EXPECT_EQ(t.box().text, QStringLiteral("xy"));
    EXPECT_EQ(t.box().selStart, 2);
    EXPECT_TRUE(t.c.chatInput.PrivatePrefix.isEmpty());
    EXPECT_EQ(t.c.chatInput.PrivateTarget, 0);
    t.Enter();
    const auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, 0, 0, 0, U("(me)说道: xy")));

    // At the end of a box holding only the prefix: an empty box, no target.
    ChatTable u;
    u.c.input->Tou_Click(u.c, 2);
    u.Backspace();
    EXPECT_TRUE(u.box().text.isEmpty());
    EXPECT_EQ(u.c.chatInput.PrivateTarget, 0);
    // Backspace behind the prefix is an ordinary key.
    ChatTable v;
    v.c.input->Tou_Click(v.c, 2);
    v.box().text += QStringLiteral("ab");
    v.box().selStart = static_cast<int>(v.box().text.size());
    v.Backspace();
    EXPECT_EQ(v.box().text, U("你对across说: a"));
    EXPECT_FALSE(v.c.chatInput.PrivatePrefix.isEmpty());
}

TEST(ChatInput, FloodGuardDropsTheLineWithAWarning) {
    ChatTable t;
    t.Type(QStringLiteral("one"));
    t.Enter();
    EXPECT_EQ(t.Sent().size(), 1u);
    t.Step(500);
    t.Type(QStringLiteral("two"));
    t.Enter();
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_TRUE(t.box().text.isEmpty());
    ListBox& log = t.c.chat->TalkList();
    ASSERT_EQ(log.ListCount(), 1);
    EXPECT_EQ(log.List(0), U("（发送消息太快！）"));
    // An empty box inside the guard: no message.
    t.Enter();
    EXPECT_EQ(log.ListCount(), 1);
    // The guard ends 800 ms after the sent line.
    t.Step(300);
    EXPECT_EQ(t.c.form.ChatAllowed, -1);
    EXPECT_FALSE(t.c.timers.TimerChat->Enabled());
    t.Type(QStringLiteral("three"));
    t.Enter();
    EXPECT_EQ(t.Sent().size(), 1u);
}

TEST(ChatInput, EmptyBoxStartsTheGuardAndSendsNothing) {
    ChatTable t;
    t.Enter();
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_EQ(t.c.form.ChatAllowed, 0);
    EXPECT_TRUE(t.c.timers.TimerChat->Enabled());
    EXPECT_EQ(t.c.chat->TalkList().ListCount(), 0);
}

TEST(ChatInput, FullBoxSendsTheFirstHundredCharactersOfTheLine) {
    ChatTable t;
    const QString typed(100, QChar(u'中'));
    t.Type(typed);
    t.Enter();
    const auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(0, 0, 0, 0, (U("(me)说道: ") + typed).left(100)));
}

TEST(ChatInput, ObserverEnterDoesNothing) {
    ChatTable t;
    t.c.modes.ObserverMode = -1;
    t.Type(QStringLiteral("hi"));
    t.Enter();
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_EQ(t.box().text, QStringLiteral("hi"));
    EXPECT_EQ(t.c.chat->TalkList().ListCount(), 0);
    EXPECT_EQ(t.c.form.ChatAllowed, -1);
}

TEST(ChatInput, LogOverAHundredLinesIsClearedAtTheNextKey) {
    ChatTable t;
    ListBox& log = t.c.chat->TalkList();
    for (int i = 0; i < 100; ++i) log.AddItem(QString::number(i));
    Chat_KeyPress(t.c, 'a');
    EXPECT_EQ(log.ListCount(), 100);
    log.AddItem(QStringLiteral("101st"));
    Chat_KeyPress(t.c, 'a');
    EXPECT_EQ(log.ListCount(), 0);
}

TEST(ChatInput, AvatarClicksThatChooseNoTarget) {
    struct Case {
        const char* what;
        std::int16_t tableActive;
        int index;
    };
    static const Case cases[] = {
        {"inactive table", 0, 1}, {"own avatar", -1, 0}, {"empty seat", -1, 3}, {"past the seats", -1, 4}};
    for (const Case& k : cases) {
        ChatTable t;
        t.c.connection.TableActive = k.tableActive;
        t.Type(QStringLiteral("hi"));
        t.c.input->Tou_Click(t.c, static_cast<std::int16_t>(k.index));
        EXPECT_EQ(t.box().text, QStringLiteral("hi")) << k.what;
        EXPECT_TRUE(t.c.chatInput.PrivatePrefix.isEmpty()) << k.what;
        EXPECT_EQ(t.box().focused, 0) << k.what;
    }
}

TEST(ChatInput, FocusIsTracked) {
    ChatInputState s;
    Chat_GotFocus(s);
    EXPECT_EQ(s.ChatHasFocus, -1);
    Chat_LostFocus(s);
    EXPECT_EQ(s.ChatHasFocus, 0);
}

TEST(AltCLatch, CompletesInEitherOrderAndBreaksOnAnotherKey) {
    struct Case {
        const char* what;
        std::array<int, 3> keys;  // 0: no key
        bool hides;
    };
    static const Case cases[] = {
        {"Alt then C", {KeyCodeAlt, KeyCodeC, 0}, true},
        {"C then Alt", {KeyCodeC, KeyCodeAlt, 0}, true},
        {"Alt, another key, C", {KeyCodeAlt, 'X', KeyCodeC}, false},
        {"Alt twice", {KeyCodeAlt, KeyCodeAlt, 0}, false},
    };
    for (const Case& k : cases) {
        ChatTable t;
        t.c.chat->SetTalkVisible(true);
        for (int key : k.keys)
            if (key != 0) Text1_KeyDown(t.c, key);
        EXPECT_EQ(t.c.chat->TalkVisible(), !k.hides) << k.what;
        if (k.hides) {
            EXPECT_EQ(t.c.chatInput.AltCKeys, (std::array<std::int16_t, 2>{0, 0})) << k.what;
        }
    }
    // Begun on the table, completed in the log.
    ChatTable t;
    t.c.chat->SetTalkVisible(true);
    EXPECT_FALSE(FeedAltCLatch(t.c.chatInput, KeyCodeAlt));
    Text1_KeyDown(t.c, KeyCodeC);
    EXPECT_FALSE(t.c.chat->TalkVisible());
}

// The quick phrases from a phrase file in the program folder, and the own voice on a fake device.
struct AudioFirst {
    test::FakeAudio audio;  // a base before the client, so it outlives the client's sound buffer
};
struct PhraseTable : AudioFirst, ChatTable {
    PhraseTable() {
        EXPECT_TRUE(test::WritePhraseFile(
            c,
            U("[Phrase1]\r\nnum=2\r\n1=快点吧\r\n2=再见\r\n[Phrase2]\r\nnum=2\r\n1=你好\r\n2=等一下\r\n")));
        test::GiveOwnVoice(c, audio, QStringLiteral("v00113a2.wav"));
        c.chat->SetHuifuVisible(true);
    }
    GameChatServices& chat() { return static_cast<GameChatServices&>(*c.chat); }
};

TEST(QuickPhrase, DoubleClickSendsThePhrasePubliclyOrPrivately) {
    PhraseTable t;
    t.Type(QStringLiteral("dropped"));
    t.chat().SelectPhrase(1, 1);
    SendQuickPhrase(t.c, 1);
    auto sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(1, 0, 0, 2, U("(me)说道: 再见")));
    EXPECT_TRUE(t.box().text.isEmpty());
    EXPECT_FALSE(t.c.chat->HuifuVisible());
    EXPECT_EQ(t.box().focused, 1);
    EXPECT_TRUE(t.audio.Loads().isEmpty());

    // No flood guard; the prefix in the box makes it private, and the private mode ends with it.
    t.c.input->Tou_Click(t.c, 1);
    t.box().text += QStringLiteral("typed");
    t.chat().SelectPhrase(2, 1);
    SendQuickPhrase(t.c, 2);
    sent = t.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ChatFrame(2, Wind::South, 97, 2, U("(me)对left说: 等一下")));
    EXPECT_TRUE(t.c.chatInput.PrivatePrefix.isEmpty());
    EXPECT_TRUE(t.box().text.isEmpty());
    EXPECT_EQ(t.audio.Loads(), QStringList{QStringLiteral("/voices/v00113a2.wav")});
    EXPECT_EQ(t.audio.LastVolume(), 0);
}

TEST(QuickPhrase, NothingWithoutASelectionAndNoVoiceWithSoundOff) {
    PhraseTable t;
    SendQuickPhrase(t.c, 1);
    EXPECT_TRUE(t.Sent().empty());
    EXPECT_TRUE(t.c.chat->HuifuVisible());

    t.c.sound.SoundOn = false;
    t.chat().SelectPhrase(2, 1);
    SendQuickPhrase(t.c, 2);
    EXPECT_EQ(t.Sent().size(), 1u);
    EXPECT_TRUE(t.audio.Loads().isEmpty());
}

TEST(QuickPhrase, NoPhraseFileLeavesADoubleClickDoingNothing) {
    ChatTable t;
    auto& chat = static_cast<GameChatServices&>(*t.c.chat);
    chat.SelectPhrase(1, 0);
    SendQuickPhrase(t.c, 1);
    EXPECT_TRUE(t.Sent().empty());
}

TEST(ChatWindows, TogglesOpenSwitchAndClose) {
    ChatTable t;
    ChatServices& chat = *t.c.chat;
    // Lbchat opens and closes the log and leaves the phrase window alone.
    Lbchat_Click(t.c);
    EXPECT_TRUE(chat.TalkVisible());
    // A phrase toggle closes the log first, then opens on its list.
    PhraseToggle_Click(t.c, 2);
    EXPECT_FALSE(chat.TalkVisible());
    EXPECT_TRUE(chat.HuifuVisible());
    EXPECT_EQ(chat.HuifuShownList(), 2);
    PhraseToggle_Click(t.c, 1);
    EXPECT_TRUE(chat.HuifuVisible());
    EXPECT_EQ(chat.HuifuShownList(), 1);
    Lbchat_Click(t.c);
    EXPECT_TRUE(chat.TalkVisible());
    EXPECT_TRUE(chat.HuifuVisible());
    PhraseToggle_Click(t.c, 1);
    EXPECT_FALSE(chat.TalkVisible());
    EXPECT_FALSE(chat.HuifuVisible());
    Lbchat_Click(t.c);
    Lbchat_Click(t.c);
    EXPECT_FALSE(chat.TalkVisible());
}

TEST(ChatWindows, PlacedOverTheTableAtBothScales) {
    const ChatWindowFrame f{1000, 2000, 15600, 11940, 120, 300, 15360, 11520};
    struct Case {
        float scale;
        bool huifu;
        int left, top;
    };
    static const Case cases[] = {
        {1.0f, false, 1000 + 120 + 4608, 2000 + 300 + 7603},       // 0.66 x 11520 = 7603.2
        {1.0f, true, 1000 + 120 + 4608, 2000 + 300 + 7603 + 153},  // + 0.06 x 2550
        {0.78125f, false, 1000 + 120 + 3432, 2000 + 300 + 7164},   // 0.22 x 15600, 0.6 x 11940
        {0.78125f, true, 1000 + 120 + 3432, 2000 + 300 + 7164 + 153},
    };
    for (const Case& k : cases) {
        const ChatWindowPlace p =
            PlaceChatWindow(f, k.scale, k.huifu, k.huifu ? HuifuHeightTwips : TalkHeightTwips);
        EXPECT_EQ(p.left, k.left) << k.scale << k.huifu;
        EXPECT_EQ(p.top, k.top) << k.scale << k.huifu;
    }
}

}  // namespace
}  // namespace tovrak
