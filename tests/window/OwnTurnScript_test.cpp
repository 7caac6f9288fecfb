// The player plays a hand's turns by mouse against tablesim: the client on a real socket with its own
// dispatcher and table, the pointer pressed on the table picture as a person would, and every frame the
// client sends compared byte for byte.
#include <gtest/gtest.h>

#include "actions/TableActions.h"
#include "autoplay/AutoPlay.h"
#include "server/CommandBranches.h"
#include "support/OwnHandTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

// The player at the table: the client's own branches, table actions and time-out play in place of the
// recording ones, sounds off.
class PlayedTable {
public:
    explicit PlayedTable(const QString& script) : run(script) {
        Client& c = run.s.c;
        c.branches = std::make_unique<GameCommandBranches>();
        run.s.branches = nullptr;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.autoPlay = std::make_unique<GameAutoPlay>();
        c.sound.SoundOn = false;
        c.table.Own().Name = QByteArrayLiteral("alice");
    }

    // A press and release of `button` in the middle of tile image `image`, through the table picture.
    void Click(int image, int button) {
        const QPointF at = run.s.c.controls.MJ_Image[image].Rect().center();
        ASSERT_EQ(run.s.c.controls.Pic1.HitTest(at), &run.s.c.controls.MJ_Image[image]) << image;
        run.s.c.controls.Pic1.MouseMove(at, 0, 0);
        run.s.c.controls.Pic1.MouseDown(at, button, 0);
        run.s.c.controls.Pic1.MouseUp(at, button, 0);
    }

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

    // The server's offer of the own turn or claim is up and unanswered.
    bool OfferOpen() const {
        return run.s.c.controls.Operation[4].Visible() && run.s.c.controls.Operation[4].Enabled() &&
               !run.s.c.scheduler.RequestPending;
    }

    test::ScriptRun run;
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

    std::vector<ServerFrame> game;
    for (const ServerFrame& f : p.run.server.Recorded())
        if (f[3] != 18 && f[3] != 24) game.push_back(f);
    EXPECT_EQ(game, (std::vector<ServerFrame>{OwnHandTable::Pass(), OwnHandTable::Discard(0x4044),
                                              OwnHandTable::Pass(), OwnHandTable::Pass(),
                                              OwnHandTable::Discard(0x4045)}));

    // The time-out discarded the drawn 5 of characters and left the turn to the server.
    EXPECT_EQ(p.SlotOf(0x45), -1);
    EXPECT_EQ(c.table.Own().ConcealedCount, 13);
    EXPECT_EQ(c.scheduler.ActionState, 3);
    EXPECT_EQ(c.table.DiscardDue, 0);
    EXPECT_FALSE(p.run.s.trt.Ended());
}

}  // namespace
}  // namespace tovrak
