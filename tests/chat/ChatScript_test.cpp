// The player chats against tablesim with the client in this process: typed public and private lines, a line
// typed inside the flood guard, quick phrases from both lists, publicly and to a chosen player, through the
// client's own chat input, frame reader and the player's table. Every frame the client sent is compared byte
// for byte, and the server's echoes and the other seats' lines must reach the log filtered.
#include <gtest/gtest.h>

#include <QFile>

#include "chat/ChatInput.h"
#include "chat/GameChatServices.h"
#include "client/ChatBox.h"
#include "client/TableInput.h"
#include "dispatch/CommandTables.h"
#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "support/ChatSupport.h"
#include "support/FakeAudioDevice.h"
#include "support/ListItems.h"
#include "support/ScriptRun.h"
#include "window/PlainTableInput.h"

namespace tovrak {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

using test::ChatFrame;

// alice (小红) at the table of a script (chat.tss unless given) with the client's own rows, chat input and
// avatar clicks, the phrase file beside the program, and a voice of her own on a fake sound device. A script
// whose profile frames name the players renames them.
struct ChatRun {
    explicit ChatRun(const QString& script = QStringLiteral("chat.tss"), const QByteArray& account = "alice")
        : run(script, true, account) {
        Client& c = run.s.c;
        c.commands = &PlayerCommands();
        run.s.recorder = nullptr;
        c.chat = std::make_unique<GameChatServices>(c);
        run.s.chat = nullptr;
        c.input = std::make_unique<PlainTableInput>();
        c.form.ChatAllowed = -1;  // as start-up leaves it
        c.table.Own().Name = account;
        const char* nicknames[4] = {"小红", "bob", "carol", "dave"};
        for (int r = 0; r < 4; ++r) c.link.PlayerInfo[r].Nickname = U(nicknames[r]);
        EXPECT_TRUE(test::WritePhraseFile(
            c, U("[Phrase1]\r\nnum=2\r\n1=大家好\r\n2=快点吧\r\n[Phrase2]\r\nnum=1\r\n1=你好\r\n")));
        test::GiveOwnVoice(c, audio, QStringLiteral("v00113a1.wav"));
    }
    Client& c() { return run.s.c; }
    GameChatServices& chat() { return static_cast<GameChatServices&>(*run.s.c.chat); }
    QStringList Log() { return test::ListItems(chat().TalkList()); }
    void Type(const QString& text) { c().chatBox->SetText(c().chatBox->Text() + text); }
    void Enter() { Chat_KeyPress(c(), KeyEnter); }
    // A left click in the middle of a seat's avatar on the table picture.
    void ClickAvatar(int seat) {
        const Sprite& avatar = c().controls.Tou[seat];
        const QPointF at = avatar.Rect().center();
        ASSERT_EQ(c().controls.Pic1.HitTest(at), &avatar) << seat;
        c().controls.Pic1.MouseDown(at, MouseButton::Left, 0);
        c().controls.Pic1.MouseUp(at, MouseButton::Left, 0);
    }

    test::FakeAudio audio;  // outlives the client's sound buffer
    test::ScriptRun run;
};

TEST(ChatScript, TypedPrivateAndPhraseLinesLeaveByteForByteAndEchoesAreFiltered) {
    ChatRun r;
    Client& c = r.c();
    enum { Typed, Private, PublicPhrase, PrivatePhrase, Done } stage = Typed;
    int guardWarnings = 0;
    QString bobsBubble;
    const int code = r.run.Play(60000, [&] {
        const bool guardOver = c.form.ChatAllowed == -1;
        switch (stage) {
            case Typed:
                if (c.table.Own().Wind == 0 || c.connection.TableActive != -1 || !guardOver) return;
                r.Type(U("大家好"));
                r.Enter();
                stage = Private;
                break;
            case Private:
                // After the echo and the guard: the left avatar, a line to bob, and at once another line.
                if (r.Log().size() < 1 || !guardOver) return;
                r.ClickAvatar(LeftSeat);
                r.Type(U("一起吃饭"));
                r.Enter();
                r.Type(U("太快了"));
                r.Enter();
                guardWarnings = static_cast<int>(r.Log().count(U("（发送消息太快！）")));
                EXPECT_TRUE(c.chatBox->Text().isEmpty());
                stage = PublicPhrase;
                break;
            case PublicPhrase:
                // Phrases know no guard; the private mode ended with the line to bob.
                if (r.Log().size() < 3) return;
                r.chat().SelectPhrase(1, 1);
                SendQuickPhrase(c, 1);
                stage = PrivatePhrase;
                break;
            case PrivatePhrase:
                if (r.Log().size() < 4) return;
                r.ClickAvatar(RightSeat);
                EXPECT_EQ(c.chatBox->Text(), U("你对dave说: "));
                r.chat().SelectPhrase(2, 0);
                SendQuickPhrase(c, 2);
                stage = Done;
                break;
            case Done:
                if (const frmSpeakBox* box = r.chat().Bubbles().FindSpeakBox(LeftSeat))
                    bobsBubble = box->Phrase();
                break;
        }
    });
    ASSERT_EQ(code, 0) << qPrintable(r.run.server.Output());
    ASSERT_EQ(stage, Done);
    EXPECT_EQ(guardWarnings, 1);
    ASSERT_TRUE(r.run.TickUntil([&] {
        if (const frmSpeakBox* box = r.chat().Bubbles().FindSpeakBox(LeftSeat)) bobsBubble = box->Phrase();
        return r.Log().size() >= 9;
    }));

    std::vector<ServerFrame> sent;
    for (const ServerFrame& f : r.run.server.Recorded())
        if (f[3] == CodeOf(Command::ChatLine)) sent.push_back(f);
    const std::vector<ServerFrame> expected = {
        ChatFrame(0, 0, 0, 0, U("(小红)说道: 大家好")),
        ChatFrame(0, Wind::South, 0, 0, U("(小红)对bob说: 一起吃饭")),
        ChatFrame(1, 0, 0, 2, U("(小红)说道: 快点吧")),
        ChatFrame(2, Wind::North, 97, 1, U("(小红)对dave说: 你好")),
    };
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], expected[i]) << "chat frame " << i;

    // The voice phrase spoke once in alice's own voice; the private mode is over.
    QStringList spoken;
    for (const QString& path : r.audio.Loads())
        if (path.startsWith(c.sound.VoiceFolder)) spoken << path;
    EXPECT_EQ(spoken, QStringList{QStringLiteral("/voices/v00113a1.wav")});
    EXPECT_TRUE(c.chatInput.PrivatePrefix.isEmpty());
    EXPECT_FALSE(c.chat->HuifuVisible());

    // The echoes with "你" for alice, the warning where she typed too fast, and the others' lines filtered (a
    // line of banned words only is an empty line). Each received line starts with a blank.
    EXPECT_EQ(r.Log().join(QLatin1Char('|')),
              U(" 你说道: 大家好|（发送消息太快！）| 你对bob说: 一起吃饭| 你说道: 快点吧| 你对dave说: 你好| "
                "bob说道: 好牌| carol说道: | dave对你说: Fuck SHIT| bob说道: 大家好"));
    // bob's quick phrase stood beside him; alice's own phrases showed no bubble.
    EXPECT_EQ(bobsBubble, U("大家好"));
    for (int seat : {OwnSeat, 2, RightSeat}) EXPECT_EQ(r.chat().Bubbles().FindSpeakBox(seat), nullptr);
}

// The table `./dev run` sits at relays the player's own line back, as a game server relays a line to the
// whole table, the sender included: it shows in her log, her nickname turned to 你, and the hand plays on.
TEST(ChatScript, TheRunsTableRelaysThePlayersOwnLine) {
    ChatRun r(QStringLiteral("play.tss"), "player1");
    Client& c = r.c();
    ASSERT_TRUE(r.run.TickUntil(
        [&] {
            return c.table.Own().Wind != 0 && c.connection.TableActive == -1 &&
                   c.link.PlayerInfo[OwnSeat].Nickname == U("东风小王");
        },
        30000))
        << qPrintable(r.run.server.Output());
    r.Type(U("大家好"));
    r.Enter();
    EXPECT_TRUE(r.run.TickUntil([&] { return r.Log().contains(U(" 你说道: 大家好")); }, 20000))
        << qPrintable(r.run.server.Output());
    EXPECT_TRUE((test::ListItems(c.window->Sysmsg(0)) + test::ListItems(c.window->Sysmsg(1)))
                    .contains(U("你说道: 大家好")));
    // The line came between the table's frames: the server goes on to her first turn and tells her discard
    // (the time-out's) back.
    EXPECT_TRUE(r.run.TickUntil(
        [&] { return r.run.server.Output().contains(QStringLiteral("send cmd=2 a=0 seat=8")); }, 60000))
        << qPrintable(r.run.server.Output());
    EXPECT_FALSE(r.run.server.Output().contains(QStringLiteral("FAILED")))
        << qPrintable(r.run.server.Output());
}

}  // namespace
}  // namespace tovrak
