// The player answers every kind of claim offer by mouse against tablesim: the client on a real socket with
// its own dispatcher and table, the claim buttons, choice images and tiles pressed on the table picture as a
// person would, and every frame the client sends compared byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "actions/TableActions.h"
#include "autoplay/AutoPlay.h"
#include "server/CommandBranches.h"
#include "support/OwnHandTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

ServerFrame Claim(int action, int w1, int w2, int w3, int extra = 0) {
    return frames::FrameBuilder(Command::ActionRequest)
        .Seat(Wind::East)
        .Words(action, w1, w2, w3)
        .U8(17, extra)
        .Session(OwnHandTable::Session0, OwnHandTable::Session1);
}

class ClaimsPlayed {
public:
    ClaimsPlayed() {
        c.branches = std::make_unique<GameCommandBranches>();
        run.s.branches = nullptr;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.autoPlay = std::make_unique<GameAutoPlay>();
        c.sound.SoundOn = false;
        c.table.Own().Name = QByteArrayLiteral("alice");
    }

    // A press and release of `button` over the middle of a sprite, which the pointer must find there.
    void Click(const Sprite& s, int button = MouseButton::Left) {
        const QPointF at = s.Rect().center();
        ASSERT_EQ(c.controls.Pic1.HitTest(at), &s) << s.Name().toStdString();
        Press(at, button);
    }
    void Press(QPointF at, int button) {
        c.controls.Pic1.MouseMove(at, 0, 0);
        c.controls.Pic1.MouseDown(at, button, 0);
        c.controls.Pic1.MouseUp(at, button, 0);
    }
    void RightClickBareTable() {
        for (int y = 5; y < 768; y += 10)
            for (int x = 5; x < 1024; x += 10)
                if (!c.controls.Pic1.HitTest(QPointF(x, y))) return Press(QPointF(x, y), MouseButton::Right);
        FAIL() << "no bare table";
    }

    // The image of the own concealed tile `tile`.
    const Sprite& OwnTile(int tile) const {
        const SeatState& own = c.table.Own();
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Tile == tile) return c.controls.MJ_Image[own.Slots[i].Image];
        ADD_FAILURE() << "no own tile " << tile;
        return c.controls.MJ_Image[0];
    }

    // What the server's confirmation of the own chi or peng will do: the two hand tiles that the request
    // copied into the next meld leave the concealed row, which closes up three slots on.
    void LayOwnMeld() {
        SeatState& own = c.table.Own();
        const int v = own.MeldWriteIndex;
        std::vector<TileSlot> row;
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Image != own.Slots[v - 2].Image && own.Slots[i].Image != own.Slots[v - 1].Image)
                row.push_back(own.Slots[i]);
        ASSERT_EQ(row.size() + 2, static_cast<std::size_t>(own.ConcealedCount));
        own.MeldWriteIndex = static_cast<std::int16_t>(v + 3);
        own.FirstConcealedSlot = static_cast<std::int16_t>(own.FirstConcealedSlot + 3);
        own.ConcealedCount = static_cast<std::int16_t>(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) own.Slots[own.FirstConcealedSlot + i] = row[i];
    }

    // An offer of the server is up and unanswered.
    bool OfferOpen() const {
        return c.controls.Operation[ClaimButton::Pass].Visible() &&
               c.controls.Operation[ClaimButton::Pass].Enabled() && !c.scheduler.RequestPending;
    }
    bool Offered(int button) const { return c.table.ClaimOffer[static_cast<std::size_t>(button)] == 2; }
    Sprite& Button(int button) { return c.controls.Operation[button]; }

    test::ScriptRun run{QStringLiteral("claims.tss")};
    Client& c = run.s.c;
};

TEST(ClaimScript, EveryClaimByMouseLeavesByteExact) {
    ClaimsPlayed p;
    Client& c = p.c;
    enum { Peng, PassInTurn, Chi, DiscardAfterChi, RightClick, Gang, Hu, Done } stage = Peng;
    const int code = p.run.Play(60000, [&] {
        if (!p.OfferOpen()) return;
        switch (stage) {
            case Peng:
                if (!p.Offered(ClaimButton::Peng)) return;
                p.Click(p.Button(ClaimButton::Peng));
                p.LayOwnMeld();
                stage = PassInTurn;
                break;
            case PassInTurn:
                if (c.table.DiscardDue != -1) return;
                p.Click(p.Button(ClaimButton::Pass));
                // The own turn's count-down runs on for the discard still due.
                EXPECT_NE(c.scheduler.TaskFlag[Task::TurnCountdown], 0);
                EXPECT_EQ(c.table.DiscardDue, -1);
                p.Click(p.OwnTile(0x81));
                stage = Chi;
                break;
            case Chi:
                if (!p.Offered(ClaimButton::Chi)) return;
                p.Click(p.Button(ClaimButton::Chi));
                ASSERT_TRUE(c.controls.Chi[3].Visible());
                EXPECT_FALSE(c.controls.Chi[4].Visible());
                p.Click(c.controls.Chi[3]);
                p.LayOwnMeld();
                stage = DiscardAfterChi;
                break;
            case DiscardAfterChi:
                if (c.table.DiscardDue != -1) return;
                p.Click(p.OwnTile(0x82));
                stage = RightClick;
                break;
            case RightClick:
                if (!p.Offered(ClaimButton::Peng)) return;
                p.RightClickBareTable();
                EXPECT_EQ(c.scheduler.ActionState, 1);
                stage = Gang;
                break;
            case Gang:
                if (!p.Offered(ClaimButton::Gang)) return;
                p.Click(p.Button(ClaimButton::Gang));
                ASSERT_TRUE(c.controls.Gang[1].Visible());
                EXPECT_FALSE(c.controls.Gang[2].Visible());
                p.Click(c.controls.Gang[1]);
                stage = Hu;
                break;
            case Hu:
                if (!p.Offered(ClaimButton::Hu)) return;
                p.Click(p.Button(ClaimButton::Hu));
                stage = Done;
                break;
            case Done:
                break;
        }
    });
    EXPECT_EQ(code, 0) << qPrintable(p.run.server.Output());
    EXPECT_EQ(stage, Done);

    std::vector<ServerFrame> game;
    for (const ServerFrame& f : p.run.server.Recorded())
        if (f[3] != 18 && f[3] != 24) game.push_back(f);
    const std::vector<ServerFrame> expected = {
        Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4081),
        Claim(ActionCode::Chi, 0x2022, 0x2024, 0x2023),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4082),
        OwnHandTable::Pass(),
        Claim(ActionCode::ConcealedGang, 0x2045, 0x2045, 0x2045),
        Claim(ActionCode::Hu, 0, 0, 0),
    };
    EXPECT_EQ(game, expected);
    EXPECT_FALSE(p.run.s.trt.Ended());
}

}  // namespace
}  // namespace tovrak
