// The hand `./dev run` plays with a person, against tablesim through the player's table: once left to the
// turn time-outs, as a run without a display plays it, and once played by mouse; each time the server tells
// back the discards the player chose, and the hand runs to the sheet and the next hand's start. The hand
// shows what the README says of it: the wild tile named, 10 s on her clock, a sheet that adds up.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <array>
#include <functional>
#include <optional>

#include "client/PopupWindows.h"
#include "client/ResultWindows.h"
#include "support/ListItems.h"
#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"

namespace tovrak {
namespace {

using test::ListItems;
using test::OwnHandTable;

// The pop-ups as the table window has them: the score window is the result windows' own, so the buttons
// that hide it hide the sheet.
class SheetPopups final : public PopupWindows {
public:
    explicit SheetPopups(ResultWindows& windows) : windows_(windows) {}
    QRect FormGeometry() const override { return rest_.FormGeometry(); }
    bool Visible(Popup p) const override {
        return p == Popup::Score ? windows_.ScoreVisible() : rest_.Visible(p);
    }
    void SetVisible(Popup p, bool on) override {
        if (p != Popup::Score) return rest_.SetVisible(p, on);
        on ? windows_.ShowScore() : windows_.HideScore();
    }
    QRect Geometry(Popup p) const override { return rest_.Geometry(p); }
    void Move(Popup p, int left, int top) override { rest_.Move(p, left, top); }
    void SetTopMost(Popup p) override { rest_.SetTopMost(p); }
    void SetExitWarning(bool shown) override { rest_.SetExitWarning(shown); }
    void LoadScoreSheet(int hand) override { rest_.LoadScoreSheet(hand); }

private:
    ResultWindows& windows_;
    PlainPopupWindows rest_;
};

// The number a line of a sheet's detail list starting with `prefix` holds after it, if there is such a line.
std::optional<int> NumberAfter(const QStringList& lines, const QString& prefix) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+"));
    for (const QString& line : lines) {
        if (!line.startsWith(prefix)) continue;
        const QRegularExpressionMatch m = number.match(line.mid(prefix.size()).trimmed());
        if (m.hasMatch()) return m.captured().toInt();
    }
    return std::nullopt;
}

class PlayedHand : public test::PlayerRun {
public:
    PlayedHand() : PlayerRun(QStringLiteral("play.tss"), "player1") {
        c.sound.SoundOn = false;
        auto w = std::make_unique<PlainResultWindows>();
        windows = w.get();
        c.resultWindows = std::move(w);
        c.popups = std::make_unique<SheetPopups>(*windows);
    }

    // Ticks until the next hand has started; whether it did.
    bool PlayToTheNextHand(const std::function<void()>& afterTick) {
        const bool started = run.TickUntil(
            [&] {
                if (!firstTurnSeen && c.table.DiscardDue == -1 && OfferOpen()) {
                    firstTurnSeen = true;
                    firstTurnAt = run.s.trt.clock.NowMs();
                    wildTileAtFirstTurn = c.table.WildTile;
                }
                if (firstTurnSeen && !timedOutAt && c.scheduler.ActionState == 3)
                    timedOutAt = run.s.trt.clock.NowMs();
                if (!sheetShown && windows->scoreVisible) {
                    sheetShown = true;
                    centreClearAtSheet = CentreTile() == nullptr;
                    for (std::size_t i = 0; i < riverAtSheet.size(); ++i) riverAtSheet[i] = RiverPicture(i);
                    for (int r = 0; r < ScoreDetailLists; ++r)
                        sheet[static_cast<std::size_t>(r)] = ListItems(windows->ScoreState(r));
                    wildTileAtSheet = c.table.WildTile;
                }
                if (afterTick) afterTick();
                return c.table.HandCounter == 2 || run.s.trt.Ended();
            },
            120000);
        sheetUpAtNextHand = windows->scoreVisible;
        messagesAtNextHand = ListItems(c.window->Sysmsg(0)) + ListItems(c.window->Sysmsg(1));
        return started;
    }

    // The script's wild tile, the 5 of bamboo.
    static constexpr std::int16_t ScriptWildTile = 0x25;
    // Every seat's subtotal, times the dice and the wealth factors in force, gives the seat's coins for the
    // hand, which are also its final score.
    void ExpectSheetAddsUp() const {
        for (std::size_t r = 0; r < sheet.size(); ++r) {
            const QStringList& lines = sheet[r];
            const std::optional<int> subtotal = NumberAfter(lines, QStringLiteral("小计:"));
            const std::optional<int> dice = NumberAfter(lines, QStringLiteral("骰子加倍 ×"));
            const std::optional<int> total = NumberAfter(lines, QStringLiteral("胡牌总分："));
            ASSERT_TRUE(subtotal && dice && total) << r << ": " << lines.join('|').toStdString();
            const int wealth = NumberAfter(lines, QStringLiteral("财富加倍 ×")).value_or(1);
            EXPECT_EQ(*subtotal * *dice * wealth, *total) << r << ": " << lines.join('|').toStdString();
            EXPECT_EQ(NumberAfter(lines, QStringLiteral("最终分：")), total) << r;
        }
        // West won South's coins.
        EXPECT_EQ(NumberAfter(sheet[TopSeat], QStringLiteral("胡牌总分：")), 1400);
        EXPECT_EQ(NumberAfter(sheet[LeftSeat], QStringLiteral("胡牌总分：")), -1400);
    }

    // The picture of the tile at place `i` of her river, or -1 where none lies there.
    int RiverPicture(std::size_t i) const {
        const Sprite* tile = OwnRiverTile(i);
        return tile ? tile->PictureId() : -1;
    }
    // Her river's first places hold `discards`, in order, and the next place is empty.
    void ExpectRiverAtSheet(const std::array<std::int16_t, 2>& discards) const {
        for (std::size_t i = 0; i < discards.size(); ++i)
            EXPECT_EQ(riverAtSheet[i], c.pictures.TileImageIds(TilePicture(OwnSeat, discards[i]))) << i;
        EXPECT_EQ(riverAtSheet[discards.size()], -1);
    }

    PlainResultWindows* windows = nullptr;
    bool firstTurnSeen = false;
    std::int64_t firstTurnAt = 0;
    std::int64_t timedOutAt = 0;
    int wildTileAtFirstTurn = -1;
    bool sheetShown = false;
    bool centreClearAtSheet = false;
    std::array<int, 3> riverAtSheet{};
    std::array<QStringList, ScoreDetailLists> sheet;
    int wildTileAtSheet = -1;
    bool sheetUpAtNextHand = false;
    QStringList messagesAtNextHand;
};

const QStringList kSheetMessages = {QStringLiteral("请点击【继续】按钮继续游戏！"),
                                    QStringLiteral("游戏将在15秒内开始")};

const ServerFrame kReady =
    frames::FrameBuilder(Command::Ready).Seat(Wind::East).Words(0, 0, 0, 1).Session(0x12, 0x34);

TEST(PlayScript, LeftToTheTimeOutsTheHandRunsToTheNextOne) {
    PlayedHand p;
    ASSERT_TRUE(p.PlayToTheNextHand(nullptr)) << qPrintable(p.run.server.Output());
    ASSERT_FALSE(p.run.s.trt.Ended());
    EXPECT_TRUE(p.sheetShown);
    // The time-out play discards the last tile of the row (the White, then the drawn 3 of dots) and passes on
    // the peng.
    const std::vector<ServerFrame> sent = p.GameFramesSent();
    const std::vector<ServerFrame> turns = {OwnHandTable::Pass(), OwnHandTable::Discard(0x4017),
                                            OwnHandTable::Pass(), OwnHandTable::Discard(0x4083),
                                            OwnHandTable::Pass(), kReady};
    ASSERT_GE(sent.size(), turns.size());
    EXPECT_EQ(std::vector<ServerFrame>(sent.begin(), sent.begin() + 6), turns);
    EXPECT_EQ(p.windows->scoreNameColours[TopSeat], ColourBlue);
    // North drew after each of her discards, which laid it into her river; West won on South's last discard,
    // so nothing waits at the centre under the sheet.
    p.ExpectRiverAtSheet({0x17, 0x83});
    EXPECT_TRUE(p.centreClearAtSheet);
    // What the README says of the hand: the wild tile is named before her first turn and stays so to the
    // sheet, her first turn runs out on its 10 s clock, and the sheet adds up.
    EXPECT_EQ(p.wildTileAtFirstTurn, PlayedHand::ScriptWildTile);
    EXPECT_EQ(p.wildTileAtSheet, PlayedHand::ScriptWildTile);
    ASSERT_TRUE(p.firstTurnSeen);
    EXPECT_NEAR(static_cast<double>(p.timedOutAt - p.firstTurnAt), 10000.0, 50.0);
    p.ExpectSheetAddsUp();
    // Her count-down sent ready by itself: the sheet and its lines stay up over the new hand, for only she
    // puts the sheet away.
    EXPECT_TRUE(p.sheetUpAtNextHand);
    EXPECT_EQ(p.messagesAtNextHand, kSheetMessages);
}

TEST(PlayScript, PlayedByMouseTheServerTellsBackTheChosenTiles) {
    PlayedHand p;
    enum { First, Second, Peng, Done, Continued } stage = First;
    ASSERT_TRUE(p.PlayToTheNextHand([&] {
        const TableState& t = p.c.table;
        if (stage == Done && p.windows->scoreVisible) {
            p.Click(p.c.controls.AnNiu[CommandButton::Start]);
            stage = Continued;
        }
        if (!p.OfferOpen()) return;
        if (stage == First && t.DiscardDue == -1) {
            p.Click(p.OwnTile(0x17));
            stage = Second;
        } else if (stage == Second && t.DiscardDue == -1) {
            p.Click(p.OwnTile(0x81));
            stage = Peng;
        } else if (stage == Peng && p.Offered(ClaimButton::Peng)) {
            p.Click(p.Button(ClaimButton::Peng));
            stage = Done;
        }
    })) << qPrintable(p.run.server.Output());
    ASSERT_FALSE(p.run.s.trt.Ended());
    EXPECT_EQ(stage, Continued);
    EXPECT_TRUE(p.sheetShown);
    const std::vector<ServerFrame> sent = p.GameFramesSent();
    const std::vector<ServerFrame> turns = {
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4017),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4081),
        OwnHandTable::Claim(ActionCode::Peng, 0x2045, 0x2045, 0x2045, 2),
        kReady,
    };
    ASSERT_GE(sent.size(), turns.size());
    EXPECT_EQ(std::vector<ServerFrame>(sent.begin(), sent.begin() + 6), turns);
    p.ExpectRiverAtSheet({0x17, 0x81});
    EXPECT_TRUE(p.centreClearAtSheet);
    // Continue on the sheet sent her ready and put the sheet away.
    EXPECT_FALSE(p.sheetUpAtNextHand);
}

}  // namespace
}  // namespace tovrak
