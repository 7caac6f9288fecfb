// Quick phrases from the other seats played by tablesim against the client in this process: each shown as a
// speech bubble beside its seat through the client's own frame reader and the player's table, faded step by
// step on the manual clock, a second phrase restarting the fading bubble, and every bubble gone at the end.
#include <gtest/gtest.h>

#include <QFile>

#include "chat/GameChatServices.h"
#include "dispatch/CommandTables.h"
#include "platform/Gbk.h"
#include "support/ListItems.h"
#include "support/RecordingShapedWindow.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// alice at the table with the client's own rows, the phrase file beside the program and bubbles that record
// what their windows were told.
struct BubbleRun {
    BubbleRun() {
        Client& c = run.s.c;
        c.commands = &PlayerCommands();
        run.s.recorder = nullptr;
        c.chat = std::make_unique<GameChatServices>(c, windows.Factory());
        run.s.chat = nullptr;
        c.table.Own().Name = QByteArrayLiteral("alice");
        c.link.PlayerInfo[0].Nickname = U("小红");
        c.sound.SoundOn = false;
        QFile ini(c.rt.programFolder + QStringLiteral("/chat.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            ToAnsi(U("[Phrase1]\r\nnum=3\r\n1=大家好\r\n2=快点吧\r\n3=再见\r\n"
                     "[Phrase2]\r\nnum=2\r\n1=你好\r\n2=快点出牌吧\r\n")));
    }
    SpeakBoxes& boxes() { return static_cast<GameChatServices&>(*run.s.c.chat).Bubbles(); }

    test::ShapedWindowRecorder windows;  // outlives the client's bubbles
    test::ScriptRun run{QStringLiteral("speech-bubbles.tss")};
};

// The fade of one bubble: from 8 up to 208 in steps of 8, held (no change), then down by 4 to 2.
std::vector<int> WholeFade() {
    std::vector<int> steps;
    for (int v = 8; v <= 208; v += 8) steps.push_back(v);
    for (int v = 206; v >= 2; v -= 4) steps.push_back(v);
    return steps;
}

// The opacities set, with the holds (repeats of 208) folded into one.
std::vector<int> Folded(const std::vector<int>& opacities) {
    std::vector<int> folded;
    for (int v : opacities)
        if (folded.empty() || v != 208 || folded.back() != 208) folded.push_back(v);
    return folded;
}

TEST(SpeechBubbleScript, PhrasesFadeBesideTheirSeatsAndGo) {
    BubbleRun b;
    Client& c = b.run.s.c;
    // Every bubble shown is kept in sight as the clock moves, until none is left.
    int mostOpen = 0;
    const auto watch = [&] {
        mostOpen = std::max(mostOpen, static_cast<int>(b.boxes().OpenSpeakBoxes().size()));
    };
    ASSERT_EQ(b.run.Play(60000, watch), 0) << qPrintable(b.run.server.Output());
    ASSERT_TRUE(b.run.TickUntil([&] { return c.chat->TalkList().ListCount() >= 7; }));
    ASSERT_TRUE(b.run.TickUntil([&] { return b.boxes().OpenSpeakBoxes().empty(); }));
    ASSERT_EQ(c.table.Own().Wind, Wind::East);

    // One window per seat that sent a phrase from its list: bob (left), carol (top), dave (right).
    ASSERT_EQ(b.windows.windows.size(), 3u);
    EXPECT_EQ(mostOpen, 3);
    const test::ShapedWindowRecord& left = *b.windows.windows[0];
    const test::ShapedWindowRecord& top = *b.windows.windows[1];
    const test::ShapedWindowRecord& right = *b.windows.windows[2];
    EXPECT_EQ(left.size, QSize(198, 92));
    EXPECT_EQ(top.size, QSize(208, 104));
    EXPECT_EQ(right.size, QSize(208, 104));

    // Parked off the screen at creation, then beside the seat; bob's second phrase moves his bubble back to
    // its place. The table window of a client without windows stands at (0, 0).
    EXPECT_EQ(left.moves, (std::vector<QPoint>{{-198, 200}, {70, 200}, {70, 200}}));
    EXPECT_EQ(top.moves, (std::vector<QPoint>{{410, -104}, {410, 70}}));
    EXPECT_EQ(right.moves, (std::vector<QPoint>{{760, -104}, {760, 200}}));

    // Each window starts see-through and fades in, holds and fades out; bob's is cut short by his second
    // phrase, which starts the fade again from nothing.
    const std::vector<int> whole = WholeFade();
    std::vector<int> expected{0};
    expected.insert(expected.end(), whole.begin(), whole.end());
    EXPECT_EQ(Folded(top.opacities), expected);
    EXPECT_EQ(Folded(right.opacities), expected);
    const std::vector<int> bob = Folded(left.opacities);
    ASSERT_GT(bob.size(), whole.size() + 2);
    const std::size_t cut = bob.size() - whole.size();  // 0 and the first fade-in before the second phrase
    ASSERT_GE(cut, 2u);
    ASSERT_LE(cut, 26u);
    for (std::size_t i = 1; i < cut; ++i) EXPECT_EQ(bob[i], 8 * static_cast<int>(i)) << i;
    EXPECT_EQ(std::vector<int>(bob.begin() + static_cast<std::ptrdiff_t>(cut), bob.end()), whole);
    // The hold of 2000 in fade-in steps: 250 events at 208 (26 to 276, and the next rise never reaches 210).
    EXPECT_EQ(std::count(top.opacities.begin(), top.opacities.end(), 208), 1);

    // The phrases shown are the client's own list entries; each window is hidden and blank at the end.
    EXPECT_EQ(left.labels, (QStringList{QStringLiteral("  "), U("大家好"), U("快点吧"), QString()}));
    EXPECT_EQ(top.labels, (QStringList{QStringLiteral("  "), U("快点出牌吧"), QString()}));
    EXPECT_EQ(right.labels, (QStringList{QStringLiteral("  "), U("再见"), QString()}));
    for (const test::ShapedWindowRecord* w : {&left, &top, &right}) {
        EXPECT_FALSE(w->visible);
        EXPECT_TRUE(w->label.isEmpty());
        EXPECT_TRUE(w->topMost);
    }

    // Every line reached the log, bubble or not (each log line starts with a blank).
    EXPECT_EQ(test::ListItems(c.chat->TalkList()).join(QLatin1Char('|')),
              U(" bob说道: 大家好| carol说道: 快点出牌吧| dave说道: 再见| 你说道: 大家好| bob说道: 一起加油| "
                "dave说道: 没有这句| bob说道: 快点吧"));
}

}  // namespace
}  // namespace tovrak
