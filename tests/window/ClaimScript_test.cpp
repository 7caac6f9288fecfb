// The player answers every kind of claim offer by mouse against tablesim: the client on a real socket with
// its own dispatcher and table, the claim buttons, choice images and tiles pressed on the table picture as a
// person would, and every frame the client sends compared byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

class ClaimsPlayed : public test::PlayerRun {
public:
    ClaimsPlayed() : PlayerRun(QStringLiteral("claims.tss")) { c.sound.SoundOn = false; }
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

    const std::vector<ServerFrame> game = p.GameFramesSent();
    const std::vector<ServerFrame> expected = {
        OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4081),
        OwnHandTable::Claim(ActionCode::Chi, 0x2022, 0x2024, 0x2023),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4082),
        OwnHandTable::Pass(),
        OwnHandTable::Claim(ActionCode::ConcealedGang, 0x2045, 0x2045, 0x2045),
        OwnHandTable::Claim(ActionCode::Hu, 0, 0, 0),
    };
    EXPECT_EQ(game, expected);
    EXPECT_FALSE(p.run.s.trt.Ended());

    // North drew after each of her discards, which laid it into her river.
    const std::array<std::int16_t, 2> discards{0x81, 0x82};
    for (std::size_t i = 0; i < discards.size(); ++i) {
        const Sprite* tile = p.OwnRiverTile(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->PictureId(), c.pictures.TileImageIds(TilePicture(OwnSeat, discards[i]))) << i;
    }
}

}  // namespace
}  // namespace tovrak
