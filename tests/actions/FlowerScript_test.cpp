// The flowers script against the client over loopback, with the player's table and the real deliveries and
// flower replacements: every seat's flowers laid open, the replacements drawn from the back of the wall, and
// a discard by click that the server takes, so the hand and the wall stay in step with the server.
#include <gtest/gtest.h>

#include <vector>

#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"

namespace tovrak {
namespace {

TEST(FlowerScript, FlowersForEverySeatKeepTheHandInStepWithTheServer) {
    test::PlayerRun player(QStringLiteral("flowers.tss"));
    test::ScriptRun& run = player.run;
    Client& c = player.c;
    c.sound.SoundOn = false;
    const TableState& t = c.table;
    const SpriteArray& images = c.controls.MJ_Image;
    auto picture = [&](int image) { return images[image].PictureId(); };
    auto id = [&](int tilePicture) { return c.pictures.TileImageIds(tilePicture); };
    auto slotOf = [&](int tile) {
        const SeatState& own = t.Own();
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Tile == tile) return i;
        return -1;
    };

    bool clicked = false;
    const int code = run.Play(60000, [&] {
        if (clicked || !player.OfferOpen() || t.DiscardDue != -1) return;
        // The dealer's row after its flowers: the thirteen sorted, the last replacement set apart.
        const SeatState& own = t.Own();
        ASSERT_EQ(own.ConcealedCount, 14);
        const int hand[14] = {0x81, 0x83, 0x84, 0x86, 0x42, 0x44, 0x47,
                              0x26, 0x27, 0x28, 0x29, 0x11, 0x15, 0x23};
        for (int k = 0; k < 14; ++k) {
            EXPECT_EQ(own.Slots[4 + k].Tile, hand[k]) << k;
            EXPECT_EQ(images[own.Slots[4 + k].Image].Left(), 211 + 48 * k + (k == 13 ? 24 : 0)) << k;
        }
        player.Click(images[own.Slots[slotOf(0x86)].Image]);
        clicked = true;
    });
    EXPECT_EQ(code, 0) << qPrintable(run.server.Output());
    ASSERT_TRUE(clicked);
    run.TickUntil([&] { return t.Own().ConcealedCount == 14; });
    ASSERT_FALSE(run.s.trt.Ended());

    EXPECT_EQ(player.GameFramesSent(),
              (std::vector<ServerFrame>{test::OwnHandTable::Pass(), test::OwnHandTable::Discard(0x4086)}));

    // Flowers laid open: four for the player (a full first row), five for the left seat (its second row
    // begun), one each at the top and the right.
    EXPECT_EQ(t.FlowersShown, (std::array<std::int16_t, 4>{4, 5, 1, 1}));
    const SeatState& own = t.Own();
    EXPECT_EQ(own.ConcealedCount, 14);
    EXPECT_EQ(t.Seats[LeftSeat].ConcealedCount, 13);
    EXPECT_EQ(t.Seats[TopSeat].ConcealedCount, 13);
    EXPECT_EQ(t.Seats[RightSeat].ConcealedCount, 13);
    const int leftFifth = t.LeftFlowerImages[4];
    EXPECT_EQ(images[leftFifth].Rect(), QRectF(163, 201, 45, 35));
    EXPECT_EQ(picture(leftFifth), id(41));  // its Green dragon
    EXPECT_EQ(images[t.RightFlowerImages[0]].Rect(), QRectF(947, 596, 45, 35));
    EXPECT_EQ(picture(t.RightFlowerImages[0]), id(206 + 8));

    // Eleven replacements from the back (94, 95, 92, 93, ... 84); the front has dealt 53 tiles from 96 and
    // four draws since; the player's last draw is the front's last tile.
    EXPECT_EQ(t.WallBack, 85);
    EXPECT_EQ(t.WallFront, (96 + 57) % TileCount);
    EXPECT_EQ(own.Slots[17].Tile, 0x45);
    EXPECT_EQ(own.Slots[17].Image, (96 + 56) % TileCount);
    EXPECT_EQ(picture(own.Slots[17].Image), id(TilePicture(OwnHandViewSet, 0x45)));
    // Every tile image a seat holds is held once.
    std::vector<int> held(TileCount, 0);
    for (const SeatState& s : t.Seats)
        for (int i = s.FirstConcealedSlot; i < s.FirstConcealedSlot + s.ConcealedCount; ++i)
            ++held[s.Slots[i].Image];
    for (int i = 0; i < TileCount; ++i) EXPECT_LE(held[i], 1) << i;
}

}  // namespace
}  // namespace tovrak
