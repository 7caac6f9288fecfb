// The discard display: another seat's tile turned up at the table centre, the spoken call in the
// discarder's voice, and the last-discard record.
#include "actions/DiscardDisplay.h"

#include <gtest/gtest.h>

#include "support/TurnTable.h"

namespace tovrak {
namespace {

using test::TurnTable;

// One seat at one screen size, with the rectangle its discard must fill. toFront tells whether the
// tile must end as the topmost sprite or, for the right seat, lower than it was before the call.
struct CentreCase {
    int seat;
    bool smallScreen;
    float left, top, width, height;
    bool toFront;
};

// The expected corners keep every tile centred on one point while its size varies by seat. On the
// large screen 488 + 48/2 = 512 and 366.5 + 35/2 = 384; on the small one 381 + 38/2 = 400 and
// 286.5 + 27/2 = 300.
TEST(ShowDiscard, TurnsTheLastConcealedImageUpAtTheCentreOfTheTable) {
    const CentreCase cases[] = {
        {LeftSeat, false, 488, 366.5f, 48, 35, true},
        {TopSeat, false, 497, 366, 30, 36, true},
        {RightSeat, false, 488, 366.5f, 48, 35, false},
        // 48 x 0.78125 = 37.5 rounds to even, 38; 35 x 0.78125 = 27.34 to 27.
        {LeftSeat, true, 381, 286.5f, 38, 27, true},
        {TopSeat, true, 388.5f, 286, 23, 28, true},
    };
    for (const CentreCase& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.smallScreen);
        TurnTable tt(k.smallScreen);
        Client& c = tt.client;
        tt.GiveHand(k.seat, 13, 40);  // slots 4 to 16, images 40 to 52
        // The depth is read before the call because the right seat's case compares against it
        // afterwards.
        const int before = tt.Z(tt.Image(52));

        ShowDiscard(c, tt.WindOf(k.seat), 0x45);

        const TableState& t = c.table;
        EXPECT_EQ(t.LastDiscardTile, 0x45);
        EXPECT_EQ(t.LastDiscardImage, 52);
        EXPECT_EQ(t.LastDiscardSeat, k.seat);
        // Only the count shrinks: the row now ends at slot 4 + 12 - 1 = 15, so slot 16 lies
        // outside it although it still names image 52.
        EXPECT_EQ(t.Seats[k.seat].ConcealedCount, 12);
        EXPECT_EQ(t.Seats[k.seat].Slots[16].Image, 52);  // the slot itself stays as it was
        EXPECT_EQ(t.TileWidth[k.seat], k.width);
        EXPECT_EQ(t.TileHeight[k.seat], k.height);
        const Sprite& tile = tt.Image(52);
        EXPECT_TRUE(tile.Visible());
        EXPECT_EQ(tile.Rect(), QRectF(k.left, k.top, k.width, k.height));
        // Characters 5 in the seat's own view set: 36 x seat + 9 x 2 + 4.
        EXPECT_EQ(tile.PictureId(), c.pictures.TileImageIds(36 * k.seat + 22));
        // SpriteCount() - 1 is the highest depth on the table.
        if (k.toFront)
            EXPECT_EQ(tt.Z(tile), c.controls.Pic1.SpriteCount() - 1);
        else
            EXPECT_LT(tt.Z(tile), before);
    }
}

// The file name joins dialect, variant, sex, voice sex and tile: 00, 10, 0, 2 and 85. The tile
// 0x45 is spoken as 85 because dialect 00 exchanges the suit digits 4 and 8.
TEST(ShowDiscard, SpeaksTheTileInTheDiscardersVoiceAfterAPause) {
    TurnTable tt;
    Client& c = tt.client;
    tt.GiveHand(LeftSeat, 13, 40);
    PlayerInfo& left = c.link.PlayerInfo[LeftSeat];
    left.DialectCode = QStringLiteral("00");
    left.VoiceVariant = QStringLiteral("10");
    left.Sex = 0;
    left.VoiceSex = 2;
    // Read after the setup, so that the 50 ms measured below belong to ShowDiscard alone.
    const std::int64_t start = c.rt.clock.NowMs();

    ShowDiscard(c, tt.WindOf(LeftSeat), 0x45);

    EXPECT_EQ(c.rt.clock.NowMs() - start, 50);
    EXPECT_EQ(tt.TakeLoads(), QStringList{QStringLiteral("/voices/v00100285.wav")});
}

// Only the suit digits 4 and 8 trade places, and only for dialect 00: 0x45 becomes 85 and 0x89
// becomes 49, while 0x23 and 0x15 keep their codes. Under 27 the code is used unchanged.
TEST(ShowDiscard, NamesTheSpokenCallBySuitAndDialect) {
    struct Case {
        const char* dialect;
        int tile;
        const char* file;
    };
    // The standard set files characters under 8 and dots under 4; the regional set as the tile code has them.
    const Case cases[] = {
        {"00", 0x45, "/voices/v0031385.wav"}, {"00", 0x89, "/voices/v0031349.wav"},
        {"00", 0x23, "/voices/v0031323.wav"}, {"00", 0x15, "/voices/v0031315.wav"},
        {"27", 0x45, "/voices/v2731345.wav"}, {"27", 0x89, "/voices/v2731389.wav"},
        {"27", 0x17, "/voices/v2731317.wav"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        TurnTable tt;
        // Images 60 to 63 are dealt, so the discard turns up image 63.
        tt.GiveHand(RightSeat, 4, 60);
        PlayerInfo& right = tt.client.link.PlayerInfo[RightSeat];
        right.DialectCode = QString::fromLatin1(k.dialect);
        right.VoiceVariant = QStringLiteral("3");
        right.Sex = 1;
        right.VoiceSex = 3;
        tt.TakeLoads();
        ShowDiscard(tt.client, tt.WindOf(RightSeat), static_cast<std::int16_t>(k.tile));
        EXPECT_EQ(tt.TakeLoads(), QStringList{QString::fromLatin1(k.file)});
        // The exchange is the file name's alone: dots are drawn as dots.
        if (k.tile == 0x89) {
            // The right seat's view set starts at 36 x 3 = 108, dots follow 27 pictures later, and
            // rank 9 is the ninth of them, hence + 8.
            EXPECT_EQ(tt.Image(63).PictureId(), tt.client.pictures.TileImageIds(108 + 27 + 8));
        }
    }
}

// For the own seat the image and the count must already be right when the call comes; ShowDiscard
// touches neither, and replaces only the tile and the seat.
TEST(ShowDiscard, TheOwnDiscardIsOnlySpokenAndRecorded) {
    TurnTable tt;
    Client& c = tt.client;
    tt.GiveHand(OwnSeat, 13, 0);
    c.table.LastDiscardImage = 99;  // set by the click that moved it to the centre
    c.table.LastDiscardSeat = 2;

    ShowDiscard(c, tt.WindOf(OwnSeat), 0x28);

    EXPECT_EQ(c.table.LastDiscardTile, 0x28);
    EXPECT_EQ(c.table.LastDiscardImage, 99);
    EXPECT_EQ(c.table.LastDiscardSeat, OwnSeat);
    EXPECT_EQ(c.table.Seats[OwnSeat].ConcealedCount, 13);
    EXPECT_EQ(tt.TakeLoads(), QStringList{QStringLiteral("/voices/v2710228.wav")});
}

// Tile code 0 returns before the pause, the voice and the seat update, so the record keeps the
// image and seat of the earlier discard.
TEST(ShowDiscard, AnEmptyDiscardOnlyClearsTheLastTile) {
    TurnTable tt;
    Client& c = tt.client;
    tt.GiveHand(TopSeat, 13, 40);
    c.table.LastDiscardTile = 0x33;
    c.table.LastDiscardImage = 7;
    c.table.LastDiscardSeat = 3;
    tt.TakeLoads();
    const std::int64_t start = c.rt.clock.NowMs();

    ShowDiscard(c, tt.WindOf(TopSeat), 0);

    EXPECT_EQ(c.table.LastDiscardTile, 0);
    EXPECT_EQ(c.table.LastDiscardImage, 7);
    EXPECT_EQ(c.table.LastDiscardSeat, 3);
    EXPECT_EQ(c.table.Seats[TopSeat].ConcealedCount, 13);
    EXPECT_EQ(c.rt.clock.NowMs(), start);
    EXPECT_TRUE(tt.TakeLoads().isEmpty());
}

// The 50 ms pause does not depend on the sound: the clock still advances when no voice file is
// loaded.
TEST(ShowDiscard, WithTheSoundOffNothingIsSpokenAndTheTileStillShows) {
    TurnTable tt;
    Client& c = tt.client;
    c.sound.SoundOn = false;
    tt.GiveHand(LeftSeat, 13, 40);
    tt.TakeLoads();
    const std::int64_t start = c.rt.clock.NowMs();

    ShowDiscard(c, tt.WindOf(LeftSeat), 0x89);

    EXPECT_TRUE(tt.TakeLoads().isEmpty());
    EXPECT_EQ(c.rt.clock.NowMs() - start, 50);
    EXPECT_EQ(c.table.LastDiscardImage, 52);
    EXPECT_TRUE(tt.Image(52).Visible());
}

// The tile to show is found at first slot + count - 1, here 4 + 13 - 1 = 16. An image of -1 there
// ends the program with exit code 0.
TEST(ShowDiscard, ASeatWithoutAnImageToGiveEndsTheProgram) {
    TurnTable tt;
    tt.GiveHand(LeftSeat, 13, 40);
    tt.client.table.Seats[LeftSeat].Slots[16].Image = -1;
    EXPECT_THROW(ShowDiscard(tt.client, tt.WindOf(LeftSeat), 0x11), ProgramEnded);
    EXPECT_EQ(tt.runtime.exit.codes, std::vector<int>{0});

    // A second table is needed, since the first one's program has already ended.
    TurnTable empty;
    empty.client.table.Seats[TopSeat].FirstConcealedSlot = 0;
    empty.client.table.Seats[TopSeat].ConcealedCount = 0;  // slot -1
    EXPECT_THROW(ShowDiscard(empty.client, empty.WindOf(TopSeat), 0x11), ProgramEnded);
    EXPECT_EQ(empty.runtime.exit.codes, std::vector<int>{0});
}

}  // namespace
}  // namespace tovrak
