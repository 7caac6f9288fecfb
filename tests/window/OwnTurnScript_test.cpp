// The player plays a hand's turns by mouse against tablesim: the client on a real socket with its own
// dispatcher and table, the pointer pressed on the table picture as a person would, and every frame the
// client sends compared byte for byte.
#include <gtest/gtest.h>

#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

// The player at the table, sounds off.
class PlayedTable : public test::PlayerRun {
public:
    explicit PlayedTable(const QString& script) : PlayerRun(script) { c.sound.SoundOn = false; }

    // A press and release of `button` in the middle of tile image `image`, through the table picture.
    void Click(int image, int button) { PlayerRun::Click(c.controls.MJ_Image[image], button); }

    // The own concealed slot holding `tile`, -1 none.
    int SlotOf(int tile) const {
        const SeatState& own = run.s.c.table.Own();
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Tile == tile) return i;
        return -1;
    }

    // The first tile from the front of the wall that nothing covers, -1 none.
    int TopWallTile() const {
        const SpriteLayer& table = run.s.c.controls.Pic1;
        for (int k = 0; k < TileCount; ++k) {
            const int i = (run.s.c.table.WallFront + k) % TileCount;
            const Sprite& tile = run.s.c.controls.MJ_Image[i];
            if (tile.Visible() && table.HitTest(tile.Rect().center()) == &tile) return i;
        }
        return -1;
    }
};

TEST(OwnTurnScript, DiscardByClickPassByRightClickAndATurnThatRunsOut) {
    PlayedTable p(QStringLiteral("own-turns.tss"));
    Client& c = p.run.s.c;

    enum { FirstTurn, ClaimOffer, LastTurn } stage = FirstTurn;
    int wallTile = -1;
    const int code = p.run.Play(60000, [&] {
        if (!p.OfferOpen()) return;
        if (stage == FirstTurn && c.table.DiscardDue == -1) {
            const int slot = p.SlotOf(0x44);
            ASSERT_GE(slot, 0);
            const int image = c.table.Own().Slots[slot].Image;
            p.Click(image, MouseButton::Left);
            // The clicked tile lies at the table centre; the row closed up behind it.
            EXPECT_EQ(c.table.LastDiscardImage, image);
            EXPECT_EQ(c.controls.MJ_Image[image].Rect().size(), QSizeF(36, 50));
            EXPECT_EQ(p.SlotOf(0x44), -1);
            EXPECT_EQ(c.table.Own().ConcealedCount, 13);
            stage = ClaimOffer;
        } else if (stage == ClaimOffer && c.table.DiscardDue == 0) {
            // A tile still in the wall, on top of its stack: not the player's, so a right click passes.
            wallTile = p.TopWallTile();
            ASSERT_GE(wallTile, 0);
            p.Click(wallTile, MouseButton::Right);
            EXPECT_FALSE(c.controls.Operation[4].Visible());
            stage = LastTurn;
        }
    });
    EXPECT_EQ(code, 0) << qPrintable(p.run.server.Output());
    EXPECT_EQ(stage, LastTurn);
    ASSERT_GE(wallTile, 0);

    EXPECT_EQ(
        p.GameFramesSent(),
        (std::vector<ServerFrame>{OwnHandTable::Pass(), OwnHandTable::Discard(0x4044), OwnHandTable::Pass(),
                                  OwnHandTable::Pass(), OwnHandTable::Discard(0x4045)}));

    // The time-out discarded the drawn 5 of characters and left the turn to the server.
    EXPECT_EQ(p.SlotOf(0x45), -1);
    EXPECT_EQ(c.table.Own().ConcealedCount, 13);
    EXPECT_EQ(c.scheduler.ActionState, 3);
    EXPECT_EQ(c.table.DiscardDue, 0);
    EXPECT_FALSE(p.run.s.trt.Ended());

    // North drew after her first discard, which laid the 4 of characters into her river.
    const Sprite* first = p.OwnRiverTile(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PictureId(), c.pictures.TileImageIds(TilePicture(OwnSeat, 0x44)));
}

}  // namespace
}  // namespace tovrak
