// The hand `./dev run` plays with a person, against tablesim through the player's table: once left to the
// turn time-outs, as a run without a display plays it, and once played by mouse; each time the server tells
// back the discards the player chose, and the hand runs to the sheet and the next hand's start.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "client/ResultWindows.h"
#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

class PlayedHand : public test::PlayerRun {
public:
    PlayedHand() : PlayerRun(QStringLiteral("play.tss"), "player1") {
        c.sound.SoundOn = false;
        auto w = std::make_unique<PlainResultWindows>();
        windows = w.get();
        c.resultWindows = std::move(w);
    }

    // Ticks until the next hand has started; whether it did.
    bool PlayToTheNextHand(const std::function<void()>& afterTick) {
        return run.TickUntil(
            [&] {
                if (afterTick) afterTick();
                if (!sheetShown && windows->scoreVisible) {
                    sheetShown = true;
                    centreClearAtSheet = CentreTile() == nullptr;
                    for (std::size_t i = 0; i < riverAtSheet.size(); ++i) riverAtSheet[i] = RiverPicture(i);
                }
                return c.table.HandCounter == 2 || run.s.trt.Ended();
            },
            120000);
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
    bool sheetShown = false;
    bool centreClearAtSheet = false;
    std::array<int, 3> riverAtSheet{};
};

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
}

TEST(PlayScript, PlayedByMouseTheServerTellsBackTheChosenTiles) {
    PlayedHand p;
    enum { First, Second, Peng, Done } stage = First;
    ASSERT_TRUE(p.PlayToTheNextHand([&] {
        const TableState& t = p.c.table;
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
    EXPECT_EQ(stage, Done);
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
}

}  // namespace
}  // namespace tovrak
