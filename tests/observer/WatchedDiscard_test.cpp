// The watched table's discards: the spoken call, the centre display once a snapshot was laid, and the four
// rivers with their cursors.
#include <gtest/gtest.h>

#include "observer/WatchedTable.h"
#include "support/TurnTable.h"

namespace tovrak {
namespace {

using test::TurnTable;

// Drives ShowWatchedDiscard seat by seat on a table whose four seats hold known wall images, then
// reads back where the sprites landed, their stacking order, the voice files loaded and the time
// the clock moved. A discard takes the seat's last concealed slot, lays that image at the seat's
// river cursor and lowers the concealed count, so successive calls to Discard walk backwards
// through the hand. The tests depend on this and look up the image before discarding it.
struct Discarding : TurnTable {
    explicit Discarding(bool smallScreen = false) : TurnTable(smallScreen, Wind::South) {
        client.sound.SoundOn = -1;
        // Hands start 20 images apart, so they cannot overlap: seat 0 holds images 10 to 23, seat
        // 1 holds 30 to 43, and so on.
        for (int r = 0; r < 4; ++r) GiveHand(r, 14, 10 + 20 * r);
        client.table.IndicatorImage = 5;
    }
    void Discard(int r, std::int16_t tile = 0x45) { table.ShowWatchedDiscard(client, WindOf(r), tile, -1); }
    WatchedTable table;
};

TEST(ShowWatchedDiscard, TheRiversRunInRowsOfEightAtBothScales) {
    struct Case {
        int seat;
        bool small;
        float w, h;
        // Offsets from the row origin of the 2nd and 8th tile and of the 9th.
        QPointF second, eighth, ninth;
    };
    // The eighth offset is seven steps and the ninth starts a new row: the own seat steps 36, so 7
    // x 36 = 252, then returns to x 0 and moves 32 up. The side seats also slant by 5 per tile, 7
    // x -5 = -35, and their next row lies 48 - 5 = 43 further in.
    const Case cases[] = {
        {OwnSeat, false, 36, 50, {36, 0}, {252, 0}, {0, -32}},
        {TopSeat, false, 30, 36, {-30, 0}, {-210, 0}, {0, 22}},
        {LeftSeat, false, 48, 35, {-5, 18}, {-35, 126}, {43, 0}},
        {RightSeat, false, 48, 35, {-5, -18}, {-35, -126}, {-43, 0}},
        {OwnSeat, true, 28, 39, {28, 0}, {196, 0}, {0, -25}},
        {TopSeat, true, 23, 28, {-23, 0}, {-161, 0}, {0, 17}},
        {LeftSeat, true, 38, 27, {-5, 14}, {-35, 98}, {34, 0}},
        {RightSeat, true, 38, 27, {-5, -14}, {-35, -98}, {-34, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.small);
        Discarding d(k.small);
        SeatState& s = d.client.table.Seats[k.seat];
        // Copied before the first discard, because each discard moves the seat's cursor on.
        const QPointF origin(s.DiscardX, s.DiscardY);
        std::vector<int> images;
        for (int n = 0; n < 9; ++n) {
            // The image must be read before the discard, which lowers ConcealedCount and so
            // changes which slot is last.
            images.push_back(
                s.Slots[static_cast<std::size_t>(s.FirstConcealedSlot + s.ConcealedCount - 1)].Image);
            d.Discard(k.seat);
        }
        EXPECT_EQ(d.Image(images[0]).Rect(), QRectF(origin, QSizeF(k.w, k.h)));
        EXPECT_EQ(d.Image(images[1]).Rect().topLeft(), origin + k.second);
        EXPECT_EQ(d.Image(images[7]).Rect().topLeft(), origin + k.eighth);
        EXPECT_EQ(d.Image(images[8]).Rect().topLeft(), origin + k.ninth);
        // RiverTileX and RiverTileY hold the place of the latest discard, here the ninth, and not
        // the cursor for the next one.
        EXPECT_EQ(d.client.table.RiverTileX, (origin + k.ninth).x());
        EXPECT_EQ(d.client.table.RiverTileY, (origin + k.ninth).y());
        // Faces in the seat's view set, the real suit: characters 5.
        EXPECT_EQ(d.Image(images[0]).PictureId(), d.client.pictures.TileImageIds(36 * k.seat + 22));
        EXPECT_EQ(s.ConcealedCount, 5);
    }
}

TEST(ShowWatchedDiscard, TheRightRiverKeepsOlderTilesInFront) {
    Discarding d;
    // Seventeen tiles fill two columns of eight and start a third: entries 0 to 7, 8 to 15, and
    // 16. The usual fourteen would never reach the third column.
    d.GiveHand(RightSeat, 17, 100);
    const TableState& t = d.client.table;
    auto z = [&](int entry) { return d.Z(d.Image(t.RightRiverImages[static_cast<std::size_t>(entry)])); };
    for (int n = 0; n < 17; ++n) d.Discard(RightSeat);
    ASSERT_EQ(t.RightRiverCount, 17);
    // The third column in front of the second; within each, the older tile in front.
    EXPECT_GT(z(16), z(8));
    for (int e = 9; e < 16; ++e) EXPECT_GT(z(e - 1), z(e)) << e;
}

TEST(ShowWatchedDiscard, TheCentreDisplayWaitsOneSecondOnceASnapshotWasLaid) {
    for (bool shown : {false, true}) {
        Discarding d;
        Client& c = d.client;
        c.table.WallTileShown = shown ? -1 : 0;
        QRectF during;
        int sleeps = 0;
        // The enlarged tile stands in the centre just for the length of the wait, so its rectangle
        // has to be caught from inside the sleep; afterwards it lies in the river.
        c.rt.clock.BeforeBlockingSleep = [&] {
            ++sleeps;
            during = d.Image(c.table.LastDiscardImage).Rect();
        };
        const std::int64_t start = c.rt.clock.NowMs();
        d.Discard(TopSeat);
        EXPECT_EQ(c.rt.clock.NowMs() - start, shown ? 1000 : 0);
        EXPECT_EQ(sleeps, shown ? 1 : 0);
        if (shown) {
            // 1.2 x 30 x 36, centred on the 1024 x 768 table.
            EXPECT_FLOAT_EQ(during.width(), 36);
            EXPECT_FLOAT_EQ(during.height(), 43.2f);
            EXPECT_FLOAT_EQ(during.left(), (1024 - 36) / 2.0f);
            EXPECT_FLOAT_EQ(during.top(), (768 - 43.2f) / 2);
        }
        // The hook refers to locals that are destroyed before d, so it is cleared while they still
        // exist.
        c.rt.clock.BeforeBlockingSleep = nullptr;
    }
}

TEST(ShowWatchedDiscard, SpeaksByTheOneSuitDigitRule) {
    struct Case {
        const char* dialect;
        int tile;
        const char* file;
    };
    // The last two digits of the file name are suit and rank. Dialect 00 swaps suits 4 and 8, so
    // 0x45 is spoken from a file ending in 85 and 0x89 from one ending in 49; suit 1 stays as it
    // is. Dialect 27 uses the tile's own digits.
    const Case cases[] = {
        {"00", 0x45, "/voices/v0031385.wav"}, {"00", 0x89, "/voices/v0031349.wav"},
        {"27", 0x45, "/voices/v2731345.wav"}, {"27", 0x89, "/voices/v2731389.wav"},
        {"27", 0x23, "/voices/v2731323.wav"}, {"00", 0x15, "/voices/v0031315.wav"},
    };
    for (const Case& k : cases) {
        Discarding d;
        PlayerInfo& right = d.client.link.PlayerInfo[RightSeat];
        right.DialectCode = QString::fromLatin1(k.dialect);
        right.VoiceVariant = QStringLiteral("3");
        right.Sex = 1;
        right.VoiceSex = 3;
        // Empties the list of loads made so far, so that the next call returns what the discard
        // itself loaded.
        d.TakeLoads();
        d.Discard(RightSeat, static_cast<std::int16_t>(k.tile));
        EXPECT_EQ(d.TakeLoads(), QStringList{QString::fromLatin1(k.file)}) << k.file;
    }

    Discarding quiet;
    quiet.client.sound.SoundOn = 0;
    quiet.TakeLoads();
    quiet.Discard(LeftSeat);
    EXPECT_TRUE(quiet.TakeLoads().isEmpty());
    EXPECT_TRUE(quiet.audio.log.empty());
}

TEST(ShowWatchedDiscard, LeavesTheHandSizesAndCountsWhateverTheSlotHeld) {
    Discarding d;
    // These are the hand sizes. A river tile is drawn smaller, 36 by 50 for the own seat, and that
    // size must not end up here, where the hand's layout reads it.
    const std::array<std::int16_t, 4> widths{48, 35, 37, 35}, heights{78, 66, 50, 66};
    for (int r = 0; r < 4; ++r) d.Discard(r);
    EXPECT_EQ(d.client.table.TileWidth, widths);
    EXPECT_EQ(d.client.table.TileHeight, heights);
    // The watched player's discard comes from its last concealed slot too.
    EXPECT_EQ(d.client.table.Seats[OwnSeat].ConcealedCount, 13);
    // The hand began at image 10, so the fourteenth tile is image 23.
    EXPECT_EQ(d.Image(23).PictureId(), d.client.pictures.TileImageIds(22));
    // The indicator is the topmost sprite after a discard, above the tile just laid.
    EXPECT_EQ(d.Z(d.Image(5)), d.client.controls.Pic1.SpriteCount() - 1);

    // A slot without an image: nothing drawn, the cursor and the count still move.
    SeatState& top = d.client.table.Seats[TopSeat];
    // The top seat has discarded once already, so this is its thirteenth tile and the count drops
    // to 12.
    top.Slots[static_cast<std::size_t>(top.FirstConcealedSlot + top.ConcealedCount - 1)].Image = -1;
    const std::int16_t x = top.DiscardX;
    d.Discard(TopSeat);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(top.ConcealedCount, 12);
    EXPECT_EQ(top.DiscardX, x - 30);

    // A slot past the row ends the program with the lobby restored.
    Discarding far;
    // With 30 tiles the last slot lies at least 29 places into a row that ends at slot 20.
    far.client.table.Seats[LeftSeat].ConcealedCount = 30;
    EXPECT_THROW(far.Discard(LeftSeat), ProgramEnded);
    EXPECT_TRUE(far.Ended());
}

}  // namespace
}  // namespace tovrak
