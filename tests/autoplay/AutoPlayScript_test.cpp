// The automatic-play launch mode against tablesim: every offer runs out on the manual clock and the client
// answers by itself through the player's table, its time-out and its automatic-play step; every frame it
// sends is compared byte for byte, and a fake sound device records the own calls.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "actions/OwnMelds.h"
#include "platform/SpriteSurface.h"
#include "support/FakeAudioDevice.h"
#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

class LaunchModeRun {
public:
    explicit LaunchModeRun(const QString& script = QStringLiteral("autoplay-steps.tss"),
                           test::SessionClient::Pictures pictures = test::SessionClient::Pictures::Fake)
        : player(script, "alice", pictures) {
        c.modes.AutoPlayMode = -1;
        test::PlayEveryEffect(c, audio);
    }

    QStringList Calls() const { return audio.LoadsUnder(c.sound.VoiceFolder); }

    test::FakeAudio audio;  // outlives the client's sound buffer
    test::PlayerRun player;
    test::ScriptRun& run = player.run;
    Client& c = player.c;
};

// What the client sends in the scripted hand: a chi, a discard, a peng, a discard, the discard of a draw, a
// hu.
std::vector<ServerFrame> HandFrames() {
    return {
        OwnHandTable::Claim(ActionCode::Chi, 0x2027, 0x2028, 0x2029),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4017),
        OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4049),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4086),
        OwnHandTable::Claim(ActionCode::Hu, 0, 0, 0),
    };
}

TEST(AutoPlayScript, TheLaunchModeAnswersEveryOfferByItself) {
    LaunchModeRun p;
    const int code = p.run.Play(90000, [&] { p.player.LayRequestedMeld(); });
    EXPECT_EQ(code, 0) << qPrintable(p.run.server.Output());

    const std::vector<ServerFrame> game = p.player.GameFramesSent();
    EXPECT_EQ(game, HandFrames());
    // Every discard spoken, and the own calls in the short clips whatever the dialect (every seat speaks the
    // regional one after a hand start).
    EXPECT_EQ(p.Calls(), (QStringList{"v270029.wav", "v270001.wav", "v270089.wav", "v270013.wav",
                                      "v270011.wav", "v270002.wav", "v270081.wav", "v270015.wav",
                                      "v270015.wav", "v270087.wav", "v270009.wav"}));
    EXPECT_FALSE(p.run.s.trt.Ended());
    // North drew after each of her discards, which laid it into her river.
    const std::array<std::int16_t, 3> discards{0x17, 0x49, 0x86};
    for (std::size_t i = 0; i < discards.size(); ++i) {
        const Sprite* tile = p.player.OwnRiverTile(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->PictureId(), p.c.pictures.TileImageIds(TilePicture(OwnSeat, discards[i]))) << i;
    }
}

// The same hand whole: the server confirms each claim and the hu and lays the hands open. The table is drawn
// with the program's artwork; TOVRAK_SCREENSHOTS=<folder> saves it after the hu (autoplay-hu.png).
TEST(AutoPlayScript, TheLaunchModePlaysAWholeHandToTheHu) {
    LaunchModeRun p(QStringLiteral("autoplay-hand.tss"), test::SessionClient::Pictures::Artwork);
    Client& c = p.c;
    const TableState& t = c.table;
    const int code = p.run.Play(90000);
    p.run.TickUntil([&] { return t.RevealedTiles[RightSeat][12] == 0x17 || p.run.s.trt.Ended(); });
    EXPECT_EQ(code, 0) << qPrintable(p.run.server.Output());
    ASSERT_FALSE(p.run.s.trt.Ended());
    EXPECT_EQ(p.player.GameFramesSent(), HandFrames());

    // The confirmations laid the chi and the peng, each marked on the slot after its three tiles.
    const SeatState& own = t.Own();
    EXPECT_EQ(own.Slots[3].State, SlotChi);
    EXPECT_EQ(own.Slots[6].State, SlotPeng);
    EXPECT_EQ(own.MeldWriteIndex, 9);
    EXPECT_EQ(t.Winner, OwnSeat);
    for (int r = LeftSeat; r <= RightSeat; ++r) EXPECT_EQ(t.Seats[r].ConcealedCount, 0) << r;
    // North's 7 of dots, which she won on, lies one own tile right of her last concealed tile.
    const Sprite& last =
        c.controls.MJ_Image[own.Slots[own.FirstConcealedSlot + own.ConcealedCount - 1].Image];
    const Sprite& won = c.controls.MJ_Image[t.LastDiscardImage];
    EXPECT_EQ(won.PictureId(), c.pictures.TileImageIds(TilePicture(OwnSeat, 0x87)));
    EXPECT_EQ(won.Top(), own.HandY);
    EXPECT_GT(won.Left(), last.Left());

    // North drew after each of her discards, so all three lie in her river, in order, and no tile is left
    // at the table's centre: neither a discard nor South's East, which the peng laid as its last tile.
    const std::array<std::int16_t, 3> discards{0x17, 0x49, 0x86};
    for (std::size_t i = 0; i < discards.size(); ++i) {
        const QPointF place(own.DiscardRowX + static_cast<float>(i) * 36 + 1, own.DiscardRowY + 1);
        const Sprite* tile = p.player.TileAt(place);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->PictureId(), c.pictures.TileImageIds(TilePicture(OwnSeat, discards[i]))) << i;
        EXPECT_EQ(tile->Rect(), QRectF(place - QPointF(1, 1), QSizeF(36, 50))) << i;
    }
    EXPECT_EQ(p.player.CentreTile(), nullptr);
    const Sprite& claimed = c.controls.MJ_Image[own.Slots[6].Image];
    EXPECT_EQ(claimed.PictureId(), c.pictures.TileImageIds(OwnMeldPicture(0x11)));
    EXPECT_EQ(claimed.Top(), own.HandY);

    // The table alone: a main form made now would load its design pictures again, the East tile of image 0
    // among them, over a tile in play.
    const QString folder = qEnvironmentVariable("TOVRAK_SCREENSHOTS");
    if (!folder.isEmpty()) {
        SpriteSurface table(c.controls.Pic1);
        EXPECT_TRUE(table.grab().save(folder + "/autoplay-hu.png"));
    }
}

}  // namespace
}  // namespace tovrak
