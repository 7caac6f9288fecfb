// The player's own concealed and added gangs against tablesim, end to end: the offer, the gang button and
// the choice image pressed on the table picture, each request byte for byte, the server's confirmation laid
// by the client's own rows, the replacement drawn from the back of the wall and the discard after it. The
// table is looked at right after every game command the client plays; it is drawn with the program's
// artwork, and TOVRAK_SCREENSHOTS=<folder> saves it at the end (own-gangs.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actions/OwnMelds.h"
#include "dispatch/CommandTables.h"
#include "platform/SpriteSurface.h"
#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"
#include "support/RecordingCommands.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

// The table and every tile image right after a game command's row ran.
struct Shot {
    Command command{};
    int seatByte = 0;
    TableState table;
    std::vector<QRectF> rects;
    std::vector<int> pictures;

    const SeatState& own() const { return table.Own(); }
    // The own concealed row's tile codes, sorted.
    std::vector<int> RowTiles() const {
        std::vector<int> tiles;
        for (int i = own().FirstConcealedSlot; i < own().FirstConcealedSlot + own().ConcealedCount; ++i)
            tiles.push_back(own().Slots[i].Tile);
        std::sort(tiles.begin(), tiles.end());
        return tiles;
    }
    // The row's newest tile, the one a draw put at its end.
    const TileSlot& Newest() const {
        return own().Slots[own().FirstConcealedSlot + own().ConcealedCount - 1];
    }
};

class OwnGangsPlayed : public test::PlayerRun {
public:
    OwnGangsPlayed()
        : PlayerRun(QStringLiteral("own-gangs.tss"), "alice", test::SessionClient::Pictures::Artwork) {
        c.sound.SoundOn = false;
        c.commands = &watched;
    }

    // The shots of one command in frames for the own seat (seat byte East), in order.
    std::vector<Shot> Own(Command command) const {
        std::vector<Shot> found;
        for (const Shot& shot : shots)
            if (shot.command == command && shot.seatByte == Wind::East) found.push_back(shot);
        return found;
    }
    int Id(int picture) const { return static_cast<int>(c.pictures.TileImageIds(picture)); }

    std::vector<Shot> shots;
    void Snap(Command command) {
        Shot shot{command, c.link.FrameBuffer[6], c.table, {}, {}};
        for (int i = 0; i < TileCount; ++i) {
            shot.rects.push_back(c.controls.MJ_Image[i].Rect());
            shot.pictures.push_back(static_cast<int>(c.controls.MJ_Image[i].PictureId()));
        }
        shots.push_back(std::move(shot));
    }
    const CommandTable watched = ModeTable(
        test::Followed(PlayerGameRows(), [this](Command command) { Snap(command); }), ResetHandData);
};

TEST(OwnGangScript, AConcealedAndAnAddedGangPlayFromTheOfferToTheDiscardAfterTheReplacement) {
    OwnGangsPlayed p;
    Client& c = p.c;
    const TableState& t = c.table;
    enum { Concealed, DiscardAfterConcealed, Peng, DiscardAfterPeng, Added, DiscardAfterAdded, Done };
    int stage = Concealed;
    int addedImage = -1;  // the image of the 3 of dots she adds, once the gang button sorted the row
    const int code = p.run.Play(60000, [&] {
        if (!p.OfferOpen()) return;
        const SeatState& own = t.Own();
        switch (stage) {
            case Concealed:
                if (!p.Offered(ClaimButton::Gang) || t.DiscardDue != -1) return;
                p.Click(p.Button(ClaimButton::Gang));
                // One way to make it: the request goes out at once, no choice is shown.
                EXPECT_FALSE(c.controls.Gang[0].Visible());
                EXPECT_NE(c.scheduler.RequestPending, 0);
                stage = DiscardAfterConcealed;
                break;
            case DiscardAfterConcealed:
                if (own.ConcealedCount != 11 || t.DiscardDue != -1) return;
                p.Click(p.OwnTile(0x17));
                stage = Peng;
                break;
            case Peng:
                if (!p.Offered(ClaimButton::Peng)) return;
                p.Click(p.Button(ClaimButton::Peng));
                stage = DiscardAfterPeng;
                break;
            case DiscardAfterPeng:
                if (t.DiscardDue != -1) return;
                p.Click(p.OwnTile(0x21));
                stage = Added;
                break;
            case Added:
                if (!p.Offered(ClaimButton::Gang) || t.DiscardDue != -1) return;
                p.Click(p.Button(ClaimButton::Gang));
                // Two ways: the added 3 first, the concealed 2s above it, both in the hand's large pictures.
                ASSERT_TRUE(c.controls.Gang[0].Visible());
                ASSERT_TRUE(c.controls.Gang[1].Visible());
                EXPECT_FALSE(c.controls.Gang[2].Visible());
                EXPECT_EQ(c.controls.Gang[0].PictureId(), c.pictures.TileImageIds(OwnFacePicture(0x83)));
                EXPECT_EQ(c.controls.Gang[1].PictureId(), c.pictures.TileImageIds(OwnFacePicture(0x82)));
                EXPECT_LT(c.controls.Gang[1].Top(), c.controls.Gang[0].Top());
                addedImage = p.OwnTile(0x83).Index();
                p.Click(c.controls.Gang[0]);
                EXPECT_FALSE(c.controls.Gang[0].Visible());
                EXPECT_FALSE(c.controls.Gang[1].Visible());
                stage = DiscardAfterAdded;
                break;
            case DiscardAfterAdded:
                if (own.ConcealedCount != 8 || t.DiscardDue != -1) return;
                p.Click(p.OwnTile(0x23));
                stage = Done;
                break;
            default:
                break;
        }
    });
    ASSERT_EQ(code, 0) << qPrintable(p.run.server.Output());
    ASSERT_EQ(stage, Done);
    ASSERT_FALSE(p.run.s.trt.Ended());

    // Every frame she sent, byte for byte: the two gangs, the peng, and a pass before each discard.
    const std::vector<ServerFrame> expected = {
        OwnHandTable::Claim(ActionCode::ConcealedGang, 0x2045, 0x2045, 0x2045),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4017),
        OwnHandTable::Claim(ActionCode::Peng, 0x2083, 0x2083, 0x2083, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4021),
        OwnHandTable::Claim(ActionCode::AddedGang, 0x2083, 0x2083, 0x2083),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4023),
    };
    EXPECT_EQ(p.GameFramesSent(), expected);

    const std::vector<Shot> confirmed = p.Own(Command::ActionResult);
    const std::vector<Shot> draws = p.Own(Command::Draw);
    ASSERT_EQ(confirmed.size(), 3u);
    // Two deal tiles, the first replacement, the fourth 3 of dots, the second replacement.
    ASSERT_EQ(draws.size(), 5u);

    // The concealed gang laid: three backs in meld slots 1 to 3, the fourth 5 raised face up over the middle
    // one; the ten others in the row from slot 7, each at its place; the next tile is due from the back.
    const Shot& gang = confirmed[0];
    const SeatState& g = gang.own();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.Slots[k].State, SlotConcealedGang);
        EXPECT_EQ(g.Slots[k].Tile, 0x45);
        EXPECT_EQ(gang.pictures[g.Slots[k].Image], p.Id(LyingBackPicture(0)));
        EXPECT_EQ(gang.rects[g.Slots[k].Image].size(), QSizeF(45, 60));
    }
    const int fourth = gang.table.LastDiscardImage;
    EXPECT_EQ(gang.pictures[fourth], p.Id(OwnMeldPicture(0x45)));
    const QRectF middle = gang.rects[g.Slots[2].Image];
    EXPECT_EQ(gang.rects[fourth], QRectF(middle.left(), g.HandY - 18, 45, 60));
    EXPECT_EQ(g.MeldWriteIndex, 6);
    EXPECT_EQ(g.FirstConcealedSlot, 7);
    EXPECT_EQ(g.ConcealedCount, 10);
    EXPECT_EQ(gang.RowTiles(),
              (std::vector<int>{0x17, 0x21, 0x23, 0x27, 0x29, 0x82, 0x82, 0x82, 0x83, 0x83}));
    for (int k = 7; k <= 16; ++k)
        EXPECT_EQ(gang.rects[g.Slots[k].Image].topLeft(), QPointF(g.HandX + 48 * k, g.HandY)) << k;
    EXPECT_EQ(gang.table.ReplacementDraw, 0);

    // Its replacement, the fourth 2 of dots, is the back of the wall's tile, set apart at the row's end; the
    // front stays where the deal left it and the raised 5 where the gang laid it.
    const Shot& firstReplacement = draws[2];
    const SeatState& r1 = firstReplacement.own();
    EXPECT_EQ(r1.ConcealedCount, 11);
    EXPECT_EQ(firstReplacement.Newest().Tile, 0x82);
    EXPECT_EQ(firstReplacement.Newest().Image, gang.table.WallBack);
    EXPECT_EQ(firstReplacement.table.WallFront, gang.table.WallFront);
    EXPECT_NE(firstReplacement.table.WallBack, gang.table.WallBack);
    EXPECT_EQ(firstReplacement.table.ReplacementDraw, -1);
    EXPECT_EQ(firstReplacement.pictures[firstReplacement.Newest().Image], p.Id(OwnFacePicture(0x82)));
    EXPECT_EQ(firstReplacement.rects[firstReplacement.Newest().Image].topLeft(),
              QPointF(r1.HandX + 48 * 17 + 24, r1.HandY));
    EXPECT_EQ(firstReplacement.rects[fourth], gang.rects[fourth]);
    EXPECT_EQ(firstReplacement.pictures[fourth], gang.pictures[fourth]);

    // The peng of the 3s in meld slots 4 to 6.
    const SeatState& pg = confirmed[1].own();
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(pg.Slots[k].State, SlotPeng) << k;
    EXPECT_EQ(pg.MeldWriteIndex, 9);
    EXPECT_EQ(pg.FirstConcealedSlot, 10);
    EXPECT_EQ(pg.ConcealedCount, 8);

    // The added gang: the 3 raised over the peng's middle tile, face up, at the meld size; it left the row,
    // which closed up behind it (the row's last tile, set apart when drawn, stays apart until the next
    // draw); the melds stay as they were, and the next tile is due from the back.
    const Shot& added = confirmed[2];
    const SeatState& a = added.own();
    EXPECT_EQ(added.table.LastDiscardImage, addedImage);
    EXPECT_EQ(added.table.LastDiscardTile, 0x83);
    EXPECT_EQ(added.pictures[addedImage], p.Id(OwnMeldPicture(0x83)));
    const QRectF pengMiddle = added.rects[a.Slots[5].Image];
    EXPECT_EQ(added.rects[addedImage], QRectF(pengMiddle.left(), a.HandY - 18, 45, 60));
    EXPECT_EQ(a.MeldWriteIndex, 9);
    EXPECT_EQ(a.FirstConcealedSlot, 10);
    EXPECT_EQ(a.ConcealedCount, 7);
    EXPECT_EQ(added.RowTiles(), (std::vector<int>{0x23, 0x27, 0x29, 0x82, 0x82, 0x82, 0x82}));
    for (int k = 10; k <= 15; ++k)
        EXPECT_EQ(added.rects[a.Slots[k].Image].topLeft(), QPointF(a.HandX + 48 * k, a.HandY)) << k;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(a.Slots[k].Image, pg.Slots[k].Image) << k;
    EXPECT_EQ(added.rects[fourth], gang.rects[fourth]);
    EXPECT_EQ(added.table.ReplacementDraw, 0);

    // Its replacement from the back of the wall again: the row back in line, the new tile set apart.
    const Shot& secondReplacement = draws[4];
    const SeatState& r2 = secondReplacement.own();
    EXPECT_EQ(r2.ConcealedCount, 8);
    EXPECT_EQ(secondReplacement.Newest().Tile, 0x24);
    EXPECT_EQ(secondReplacement.Newest().Image, added.table.WallBack);
    EXPECT_EQ(secondReplacement.table.WallFront, added.table.WallFront);
    EXPECT_EQ(secondReplacement.table.ReplacementDraw, -1);
    for (int k = 10; k <= 17; ++k)
        EXPECT_EQ(secondReplacement.rects[r2.Slots[k].Image].topLeft(),
                  QPointF(r2.HandX + 48 * k + (k == 17 ? 24 : 0), r2.HandY))
            << k;
    EXPECT_EQ(secondReplacement.rects[addedImage], added.rects[addedImage]);

    // At the end: both raised tiles still over their melds, the three discards in her river, and every tile
    // image she holds held once.
    p.run.TickUntil([&] { return p.OwnRiverTile(2) != nullptr; });
    const std::array<std::int16_t, 3> discards{0x17, 0x21, 0x23};
    for (std::size_t i = 0; i < discards.size(); ++i) {
        const Sprite* tile = p.OwnRiverTile(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->PictureId(), c.pictures.TileImageIds(TilePicture(OwnSeat, discards[i]))) << i;
    }
    EXPECT_EQ(c.controls.MJ_Image[fourth].Rect(), gang.rects[fourth]);
    EXPECT_EQ(c.controls.MJ_Image[addedImage].Rect(), added.rects[addedImage]);
    const SeatState& own = t.Own();
    std::vector<int> held(TileCount, 0);
    for (int k = 1; k <= 6; ++k) ++held[own.Slots[k].Image];
    for (int k = own.FirstConcealedSlot; k < own.FirstConcealedSlot + own.ConcealedCount; ++k)
        ++held[own.Slots[k].Image];
    ++held[fourth];
    ++held[addedImage];
    for (int i = 0; i < TileCount; ++i) EXPECT_LE(held[i], 1) << i;

    const QString folder = qEnvironmentVariable("TOVRAK_SCREENSHOTS");
    if (!folder.isEmpty()) {
        SpriteSurface table(c.controls.Pic1);
        EXPECT_TRUE(table.grab().save(folder + "/own-gangs.png"));
    }
}

}  // namespace
}  // namespace tovrak
