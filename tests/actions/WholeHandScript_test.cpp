// A whole hand against tablesim through the player's table, from the deal to the next hand: the
// player's discards and peng by mouse, a hu on a discard and the hands laid open, the hand-overs, result
// lines and score sheet, a ready mark, the count-down on the manual clock, and every frame the client sent.
#include <gtest/gtest.h>

#include "actions/HandHistory.h"
#include "client/ResultWindows.h"
#include "support/ListItems.h"
#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Joined(ListBox& list) {
    return test::ListItems(list).join('|');
}

TEST(WholeHandScript, AHandPlaysFromTheDealToTheNextHand) {
    test::PlayerRun p(QStringLiteral("whole-hand.tss"), "player1");
    Client& c = p.c;
    c.sound.SoundOn = false;
    auto w = std::make_unique<PlainResultWindows>();
    PlainResultWindows& windows = *w;
    c.resultWindows = std::move(w);

    enum { FirstDiscard, Peng, DiscardAfterPeng, Waiting } stage = FirstDiscard;
    bool sheetShown = false, southReady = false, meldLaid = false, centreClearAtSheet = false;
    std::int16_t countdownAtSheet = 0;
    std::int64_t sheetAt = 0, readyAt = 0;
    TableState atSheet;
    const int code = p.run.Play(90000, [&] {
        if (!sheetShown && windows.scoreVisible) {
            sheetShown = true;
            centreClearAtSheet = p.CentreTile() == nullptr;
            countdownAtSheet = c.scheduler.CountdownSeconds;
            atSheet = c.table;
            sheetAt = c.rt.clock.NowMs();
        }
        // The first ready resets the table for the next hand once.
        if (sheetShown && readyAt == 0 && c.form.NewHandResetDone) readyAt = c.rt.clock.NowMs();
        southReady = southReady || c.controls.OK[LeftSeat].Visible();
        if (!p.OfferOpen()) return;
        switch (stage) {
            case FirstDiscard:
                if (c.table.DiscardDue != -1) return;
                p.Click(p.OwnTile(0x88));
                stage = Peng;
                break;
            case Peng:
                if (!p.Offered(ClaimButton::Peng)) return;
                p.Click(p.Button(ClaimButton::Peng));
                stage = DiscardAfterPeng;
                break;
            case DiscardAfterPeng:
                if (c.table.DiscardDue != -1) return;
                // The server's confirmation laid the peng: two Easts left the concealed row.
                meldLaid = c.table.Own().ConcealedCount == 11;
                p.Click(p.OwnTile(0x86));
                stage = Waiting;
                break;
            case Waiting:
                break;
        }
    });
    ASSERT_EQ(code, 0) << qPrintable(p.run.server.Output());
    ASSERT_FALSE(p.run.s.trt.Ended());
    EXPECT_EQ(stage, Waiting);
    EXPECT_TRUE(meldLaid);

    // Every frame the player sent, byte for byte: the two discards around the peng, then ready once a second
    // until the next hand began.
    const ServerFrame ready = frames::FrameBuilder(Command::Ready)
                                  .Seat(Wind::East)
                                  .Words(0, 0, 0, 1)
                                  .Session(OwnHandTable::Session0, OwnHandTable::Session1);
    const std::vector<ServerFrame> sent = p.GameFramesSent();
    const std::vector<ServerFrame> turns = {
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4088),
        OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4086),
    };
    ASSERT_GE(sent.size(), turns.size() + 2);
    EXPECT_EQ(std::vector<ServerFrame>(sent.begin(), sent.begin() + 5), turns);
    for (std::size_t i = turns.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i], ready) << i;

    // The hu and the hands laid open, as the sheet found them.
    EXPECT_EQ(atSheet.Winner, LeftSeat);
    EXPECT_EQ(atSheet.RevealedTiles[LeftSeat][12], 0x23);
    EXPECT_EQ(atSheet.RevealedTiles[RightSeat][12], 0x17);
    for (int r = LeftSeat; r <= RightSeat; ++r) EXPECT_EQ(atSheet.Seats[r].ConcealedCount, 0) << r;
    // North drew after each of her discards, which laid it into her river; South took West's last discard.
    EXPECT_TRUE(centreClearAtSheet);

    // The sheet from the four result lines, 15 s to go when it came up; the first ready one second after the
    // count reached 0.
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(countdownAtSheet, 15);
    EXPECT_GE(readyAt - sheetAt, 15000);
    EXPECT_LE(readyAt - sheetAt, 16050);
    EXPECT_TRUE(southReady);
    EXPECT_TRUE(Joined(windows.ScoreState(1)).contains(U("屁胡")));
    EXPECT_TRUE(Joined(windows.ScoreState(1)).contains(U("胡牌总分：1200金币||屁胡 吃炮|")));
    EXPECT_TRUE(Joined(windows.ScoreState(2)).contains(U("点炮")));
    EXPECT_EQ(windows.ScoreState(6).List(0), U("最终分：-1200金币"));
    EXPECT_EQ(windows.scoreNameColours[LeftSeat], ColourBlue);
    EXPECT_EQ(c.results.SessionTotal, (std::array<double, 4>{0, 1200, -1200, 0}));
    classIniFile file{HandHistoryPath(c.rt)};
    EXPECT_EQ(file.GetIniKey("juNum:1", "name( 1 )"), U("南山老李"));

    // The next hand: the count-down is off and the hand counts as the second.
    p.run.TickUntil([&] { return c.table.HandCounter == 2; });
    EXPECT_EQ(c.table.HandCounter, 2);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
}

}  // namespace
}  // namespace tovrak
