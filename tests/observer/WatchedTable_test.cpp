// The watched table's set-up from its four profiles, and the tiles its seats receive from the wall.
#include "observer/WatchedTable.h"

#include <gtest/gtest.h>

#include "actions/PlayerSeats.h"
#include "client/ResultWindows.h"
#include "observer/WatchedHand.h"
#include "protocol/ProfileDecoder.h"
#include "support/HandTable.h"
#include "support/ProfileFrames.h"

namespace tovrak {
namespace {

using test::HandTable;
using test::Profile;

// A client watching user 77 with four profiles stored in arrival order: winds and faces by row.
struct Watching {
    // Row k of winds belongs to the k-th profile to arrive. The watched player is recognised by
    // user id 77, and the other rows get 100 + k, so a watchedRow of -1 leaves nobody to match.
    Watching(const std::array<int, 4>& winds, int watchedRow = 1) {
        c.modes.ObserverMode = -1;
        c.link.PlayerInfo[0].UserId = 77;
        // Switched on here so that a test can see the load switch it off.
        c.timers.TimerKeepAlive->SetEnabled(true);
        c.table.Dealer = Wind::East;
        // The dice must lie between 1 and 6, since a load that finds the dealer works out the wall
        // from them and throws on other values.
        c.table.Dice = {3, 4};
        for (int k = 0; k < 4; ++k) {
            Profile p;
            // The high bits are set on purpose: loading has to strip them before winds are
            // compared.
            p.seat = 0x30 | winds[static_cast<std::size_t>(k)];
            p.account = QByteArray("acct") + QByteArray::number(k);
            p.nickname = QStringLiteral("nick%1").arg(k);
            p.userId = k == watchedRow ? 77 : 100 + static_cast<std::uint64_t>(k);
            p.face = QStringLiteral("m%1").arg(k + 1);
            profiles[static_cast<std::size_t>(k)] = p;
        }
    }
    // Sends the profiles through a real frame and the decoder, so the stored records have the form
    // the client gets from the server. Rows keep their arrival order; seating them is the job of
    // LoadWatchedTable.
    void Store() {
        for (std::size_t k = 0; k < 4; ++k) {
            const DecodedProfile d = DecodePlayerProfile(test::ProfileFrame(profiles[k]));
            c.link.ObserverProfiles[k] = {d.Seat, d.Info};
        }
    }
    // Stores at the last moment, so a test may still change the profiles after constructing the
    // fixture.
    void Load() {
        Store();
        table.LoadWatchedTable(c);
    }
    const PlainResultWindows& results() const {
        return static_cast<const PlainResultWindows&>(*c.resultWindows);
    }

    // Must stay ahead of c and tc, which are references into it and are initialised in declaration
    // order.
    HandTable h;
    Client& c = h.c;
    test::TestClient& tc = h.tc;
    WatchedTable table;
    std::array<Profile, 4> profiles;
};

TEST(LoadWatchedTable, SeatsTheOthersByTheirWindsAroundTheWatchedPlayer) {
    struct Case {
        int watched, left, top, right;
    };
    // The winds run East, South, West, North and round again. From the watched player the next
    // wind sits left, the one after it on top and the third on the right: for South that gives
    // West, North, East.
    const Case cases[] = {
        {Wind::East, Wind::South, Wind::West, Wind::North},
        {Wind::South, Wind::West, Wind::North, Wind::East},
        {Wind::West, Wind::North, Wind::East, Wind::South},
        {Wind::North, Wind::East, Wind::South, Wind::West},
    };
    for (const Case& k : cases) {
        // Arrival order: right, watched, left, top.
        Watching w({k.right, k.watched, k.left, k.top});
        w.Load();
        const TableState& t = w.c.table;
        EXPECT_EQ(t.Seats[OwnSeat].Wind, k.watched);
        EXPECT_EQ(t.Seats[LeftSeat].Wind, k.left);
        EXPECT_EQ(t.Seats[TopSeat].Wind, k.top);
        EXPECT_EQ(t.Seats[RightSeat].Wind, k.right);
        EXPECT_EQ(t.Seats[OwnSeat].Name, "acct1");
        EXPECT_EQ(t.Seats[LeftSeat].Name, "acct2");
        EXPECT_EQ(t.Seats[TopSeat].Name, "acct3");
        EXPECT_EQ(t.Seats[RightSeat].Name, "acct0");
        EXPECT_EQ(w.c.link.PlayerInfo[RightSeat].Nickname, QStringLiteral("nick0"));
        // The watched record now comes from the server, its user id included.
        EXPECT_EQ(w.c.link.PlayerInfo[OwnSeat].Nickname, QStringLiteral("nick1"));
        EXPECT_EQ(w.c.link.PlayerInfo[OwnSeat].UserId, 77);
        // Every seat byte keeps only its wind.
        for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(w.c.link.ObserverProfiles[r].Seat & 0xF0, 0);
    }
}

TEST(LoadWatchedTable, ShowsTheCompassForTheWatchedWind) {
    Watching w({Wind::East, Wind::South, Wind::West, Wind::North});
    w.Load();
    EXPECT_TRUE(w.c.controls.ZhiNan.Visible());
    // A wind is a single bit, so its bit index picks the compass picture.
    EXPECT_EQ(w.c.controls.ZhiNan.PictureId(), w.c.pictures.CompassImageIds(BitIndex(Wind::South)));
}

TEST(LoadWatchedTable, AZeroOrRepeatedWindMatchesByTheTestsAlone) {
    // Watched South; two profiles claim West: the later row takes the left seat; the top stays empty.
    Watching w({Wind::West, Wind::South, Wind::West, Wind::East});
    w.Load();
    // Rows 0 and 2 both claim West. They are handled in order and the later one overwrites the
    // seat, so acct2 stays and acct0 is lost.
    EXPECT_EQ(w.c.table.Seats[LeftSeat].Name, "acct2");
    EXPECT_EQ(w.c.table.Seats[TopSeat].Name, "");
    EXPECT_EQ(w.c.table.Seats[RightSeat].Name, "acct3");

    // A wind of 0 for the watched player matches the others' zero winds on every side.
    EXPECT_EQ(WatchedSeatsOf(0, 0), (1u << LeftSeat) | (1u << TopSeat) | (1u << RightSeat));
    // The result is a mask with one bit per seat. A zero wind fits no side of a real one, and a
    // second profile with the watched wind gets no seat either.
    EXPECT_EQ(WatchedSeatsOf(Wind::South, 0), 0u);
    EXPECT_EQ(WatchedSeatsOf(Wind::South, Wind::South), 0u);
}

TEST(LoadWatchedTable, MarksTheDealerAndSetsTheWallPointers) {
    struct Case {
        int dealerSeat, d0, d1, front, back;
    };
    // The back pointer starts two below the front, at the even tile of the neighbouring stack of
    // two, for instance 16 and 14.
    const Case cases[] = {{TopSeat, 3, 5, 16, 14}, {OwnSeat, 6, 6, 126, 124}, {RightSeat, 1, 1, 106, 104}};
    for (const Case& k : cases) {
        Watching w({Wind::East, Wind::South, Wind::West, Wind::North});
        // The dealer is stored as a wind, so the wanted seat is turned into the wind that sits
        // there when South is watched.
        w.c.table.Dealer = WindOfSeat(Wind::South, k.dealerSeat);
        w.c.table.Dice = {static_cast<std::int16_t>(k.d0), static_cast<std::int16_t>(k.d1)};
        w.Load();
        for (int r = 0; r < 4; ++r) EXPECT_EQ(w.c.table.Seats[r].IsDealer, r == k.dealerSeat ? -1 : 0) << r;
        EXPECT_EQ(w.c.table.WallFront, k.front) << k.dealerSeat;
        EXPECT_EQ(w.c.table.WallBack, k.back) << k.dealerSeat;
    }

    // No seat with the dealer's wind: nothing changes.
    Watching none({Wind::East, Wind::South, Wind::West, Wind::North});
    // 0x10 lies outside the four wind bits, so no seat can match it, and the pointers set below
    // must survive the load.
    none.c.table.Dealer = 0x10;
    none.c.table.WallFront = 50;
    none.c.table.WallBack = 48;
    none.Load();
    EXPECT_EQ(none.c.table.WallFront, 50);
    EXPECT_EQ(none.c.table.WallBack, 48);

    // Dice the server may not send end in the dispatcher's trap.
    for (std::int16_t die : {0, 7}) {
        Watching bad({Wind::East, Wind::South, Wind::West, Wind::North});
        bad.c.table.Dealer = Wind::South;
        bad.c.table.Dice = {die, 3};
        // Stored separately so that the expected exception can come from the load alone.
        bad.Store();
        EXPECT_THROW(bad.table.LoadWatchedTable(bad.c), RuntimeError) << die;
        // Here the bad die is the second one, where the load above had it first, so both are
        // covered.
        EXPECT_THROW(WatchedWallFront(0, {3, die}), RuntimeError) << die;
    }
}

TEST(LoadWatchedTable, PaintsEverySeatWithThePlayerModeAvatars) {
    struct Case {
        const char* face;
        int avatar;
    };
    // The letter picks a set of ten, m from 0 and w from 10, and the number counts from 1 within
    // it: w10 gives 10 + 9 = 19. A number out of range falls back to the first of its set, w16 to
    // 10, and an unreadable or empty face gives 0.
    const Case cases[] = {{"m1", 0}, {"m10", 9}, {"w1", 10}, {"w10", 19}, {"m11", 0},
                          {"m0", 0}, {"mx", 0},  {"", 0},    {"w16", 10}};
    for (const Case& k : cases) {
        Watching w({Wind::East, Wind::South, Wind::West, Wind::North});
        w.profiles[0].face = QString::fromLatin1(k.face);
        w.Load();
        ASSERT_FALSE(w.tc.t.Ended()) << k.face;
        const int id = w.c.pictures.AvatarImageIds(k.avatar);
        // The East profile sits on the right of the South player.
        EXPECT_EQ(w.c.controls.Tou[RightSeat].PictureId(), id) << k.face;
        EXPECT_EQ(w.results().scoreAvatars[RightSeat], id) << k.face;
        EXPECT_EQ(w.results().heroAvatars[RightSeat], id) << k.face;
    }
}

TEST(LoadWatchedTable, TheFourthProfileShowsTheSameFaceWhenPlayerModeShowsItAgain) {
    Watching w({Wind::East, Wind::South, Wind::West, Wind::North});
    w.profiles[3].face = QStringLiteral("w3");
    // The profiles arrive through ReceiveWatchedProfile here instead of Store and Load, so the
    // client itself needs an observer table.
    w.c.observer = std::make_unique<WatchedTable>();
    for (const Profile& p : w.profiles) {
        const ServerFrame frame = test::ProfileFrame(p);
        ReceiveWatchedProfile(w.c, DecodePlayerProfile(frame));
    }
    // North sits at the top of the South player.
    EXPECT_EQ(w.c.controls.Tou[TopSeat].PictureId(), w.c.pictures.AvatarImageIds(12));
    EXPECT_EQ(w.c.table.Seats[TopSeat].Name, "acct3");
}

TEST(LoadWatchedTable, CaptionsResultWindowsAndTheKeepAlive) {
    Watching w({Wind::East, Wind::South, Wind::West, Wind::North});
    // An empty title still leaves its brackets in the table caption, while the result windows show
    // the bare nickname.
    w.profiles[2].title = QString();
    w.profiles[2].nickname = test::U("西湖雅客");
    w.profiles[2].coins = 980;
    w.profiles[2].levelTitle = test::U("雀圣");
    w.profiles[3].title = test::U("大师");
    w.Load();
    const TableControls& t = w.c.controls;
    EXPECT_EQ(t.Nid[LeftSeat].Caption(), test::U("[] 西湖雅客"));
    EXPECT_EQ(t.Cash[LeftSeat].Caption(), test::U("980金币"));
    EXPECT_EQ(t.Level[LeftSeat].Caption(), test::U("雀圣"));
    EXPECT_EQ(t.Nid[TopSeat].Caption(), test::U("[大师] nick3"));
    EXPECT_EQ(w.results().scoreNames[LeftSeat], test::U("西湖雅客"));
    EXPECT_EQ(w.results().heroNames[LeftSeat], test::U("西湖雅客"));
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(w.results().heroAvatarShown[static_cast<std::size_t>(r)]) << r;
    EXPECT_FALSE(w.c.timers.TimerKeepAlive->Enabled());
}

TEST(LoadWatchedTable, AWatchedPlayerInNoProfileTakesNoSeat) {
    Watching w({Wind::East, Wind::South, Wind::West, Wind::North}, /*watchedRow=*/-1);
    w.c.table.Dealer = Wind::North;
    // The dealer is found in this test, so the dice are used and have to be valid.
    w.c.table.Dice = {2, 2};
    // With the own wind at 0 none of the four profiles, which all carry real winds, fits a side,
    // and no name is set.
    for (SeatState& s : w.c.table.Seats) s.Wind = 0;
    w.c.table.Seats[TopSeat].Wind = Wind::North;  // an old wind
    w.Load();
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w.c.table.Seats[r].Name, "") << r;
    EXPECT_EQ(w.c.link.PlayerInfo[OwnSeat].UserId, 77);
    // The dealer is looked up by the winds the seats hold, even an old one that no profile put
    // there.
    EXPECT_EQ(w.c.table.Seats[TopSeat].IsDealer, -1);
    EXPECT_EQ(w.c.controls.Nid[OwnSeat].Caption(), QStringLiteral("[] "));
    EXPECT_FALSE(w.c.timers.TimerKeepAlive->Enabled());
}

// --- Deals and draws

struct Dealing : HandTable {
    // The front of the wall starts at tile 24, so the first tile received is image 24.
    explicit Dealing(float scale = 1.0f) : HandTable(scale, Wind::South, 24) {
        for (int r = 0; r < 4; ++r) {
            // Tiles start at slot 4, so rows are measured from there: the first own tile stands 4
            // x 48 = 192 from HandX.
            Seat(r).FirstConcealedSlot = 4;
            Seat(r).ConcealedCount = 0;
        }
        c.table.WildTile = NoWildTile;
        // -1 means the next tile comes from the front of the wall; 0 means a gang is waiting for
        // its replacement from the back.
        c.table.ReplacementDraw = -1;
    }
    // The tile codes matter for the watched seat; the other seats lay backs and store none of
    // them.
    void Receive(int r, int count, std::array<std::int16_t, 4> tiles = {0x11, 0x12, 0x13, 0x14}) {
        table.ReceiveWatchedTiles(c, WindOf(r), static_cast<std::uint8_t>(count), tiles);
    }
    WatchedTable table;
};

TEST(ReceiveWatchedTiles, ADealRoundStandsFourBacksInTheWatchedRow) {
    Dealing d;
    SeatState& own = d.Seat(OwnSeat);
    // Only the low byte of a code is kept, so 0x111 is stored as 0x11.
    d.Receive(OwnSeat, 4, {0x111, 0x12, 0x23, 0x84});
    EXPECT_EQ(own.ConcealedCount, 4);
    EXPECT_EQ(d.c.table.WallFront, 28);
    const std::int16_t codes[] = {0x11, 0x12, 0x23, 0x84};
    for (int k = 0; k < 4; ++k) {
        const TileSlot& slot = own.Slots[4 + k];
        EXPECT_EQ(slot.Image, 24 + k);
        EXPECT_EQ(slot.State, SlotConcealed);
        EXPECT_EQ(slot.Tile, codes[k]);
        EXPECT_EQ(d.PictureOf(slot.Image), StandingBackPicture(OwnSeat));
        EXPECT_TRUE(d.Image(slot.Image).Visible());
        EXPECT_EQ(d.Image(slot.Image).Rect(), QRectF(own.HandX + 192 + 48 * k, own.HandY, 48, 78));
    }
    EXPECT_EQ(d.c.table.ReplacementDraw, -1);

    // Another seat lays exactly count backs, from the front even after a gang, and stores no codes.
    d.c.table.ReplacementDraw = 0;
    // A round of four ignores the pending replacement and takes images 28 to 31 from the front; a
    // single draw is what goes to the back.
    d.Receive(TopSeat, 4);
    EXPECT_EQ(d.Seat(TopSeat).ConcealedCount, 4);
    EXPECT_EQ(d.Seat(TopSeat).Slots[4].Image, 28);
    EXPECT_EQ(d.Seat(TopSeat).Slots[4].Tile, 0);
    EXPECT_EQ(d.PictureOf(28), StandingBackPicture(TopSeat));
    EXPECT_EQ(d.c.table.WallFront, 32);
}

TEST(ReceiveWatchedTiles, TheWatchedFourteenthTileStandsApartOnlyOnceAWildTileIsNamed) {
    for (bool wild : {false, true}) {
        Dealing d;
        SeatState& own = d.Seat(OwnSeat);
        // Three rounds of four and one single tile make thirteen, in slots 4 to 16. A single
        // tile's code is read from the last of the four places.
        for (int k = 0; k < 3; ++k) d.Receive(OwnSeat, 4);
        d.Receive(OwnSeat, 1, {0, 0, 0, 0x35});
        // Push the row out of line to see it come back.
        for (int j = 4; j < 17; ++j) d.Image(own.Slots[j].Image).Move(0, 0);
        if (wild) d.c.table.WildTile = 0x25;
        d.Receive(OwnSeat, 1, {0, 0, 0, 0x136});
        EXPECT_EQ(own.ConcealedCount, 14);
        const TileSlot& last = own.Slots[17];
        EXPECT_EQ(last.Tile, 0x36);
        // Slot 17 is at 17 x 48 = 816, and standing apart adds half a tile, 24, for 840. The rest
        // of the row is laid out again in that case alone, so without a wild tile the pushed
        // images stay at 0.
        EXPECT_EQ(d.Image(last.Image).Left(), own.HandX + (wild ? 840 : 816)) << wild;
        for (int j = 4; j < 17; ++j)
            EXPECT_EQ(d.Image(own.Slots[j].Image).Left(), wild ? own.HandX + 48 * j : 0) << j;
    }
}

TEST(ReceiveWatchedTiles, AfterAGangTheNextTileComesFromTheBack) {
    Dealing d;
    // Stacks hold two tiles and the back is taken even tile first: 14, then 15, then down to the
    // next stack at 12.
    d.c.table.WallBack = 14;
    d.c.table.ReplacementDraw = 0;
    d.Receive(LeftSeat, 1);
    EXPECT_EQ(d.Seat(LeftSeat).Slots[4].Image, 14);
    EXPECT_EQ(d.c.table.WallBack, 15);
    // The replacement is used up by one draw, so the following tile comes from the front again,
    // image 24.
    EXPECT_EQ(d.c.table.ReplacementDraw, -1);
    d.Receive(LeftSeat, 1);
    EXPECT_EQ(d.Seat(LeftSeat).Slots[5].Image, 24);

    d.c.table.ReplacementDraw = 0;
    d.c.table.WallBack = 15;
    d.Receive(TopSeat, 1);
    EXPECT_EQ(d.Seat(TopSeat).Slots[4].Image, 15);
    EXPECT_EQ(d.c.table.WallBack, 12);

    // The watched seat's replacement stands half a tile apart even without a wild tile.
    d.c.table.ReplacementDraw = 0;
    d.Receive(OwnSeat, 1);
    EXPECT_EQ(d.Image(12).Left(), d.Seat(OwnSeat).HandX + 48 * 4 + 24);

    // The wall is a ring of 144 tiles, so the front goes from 143 to 0.
    d.c.table.WallFront = 143;
    d.Receive(RightSeat, 1);
    EXPECT_EQ(d.c.table.WallFront, 0);
}

TEST(ReceiveWatchedTiles, SideAndTopRowsAtBothScales) {
    // 0.78125 is 800 / 1024, the small screen's share of the full width.
    for (float scale : {1.0f, 0.78125f}) {
        Dealing d(scale);
        const TableState& t = d.c.table;
        for (int r = LeftSeat; r <= RightSeat; ++r) d.Receive(r, 4);
        const float sx = scale;
        for (int k = 0; k < 4; ++k) {
            const int s = 4 + k;
            const SeatState& left = d.Seat(LeftSeat);
            const SeatState& top = d.Seat(TopSeat);
            const SeatState& right = d.Seat(RightSeat);
            const float lw = t.TileWidth[LeftSeat], tw = t.TileWidth[TopSeat], rw = t.TileWidth[RightSeat];
            EXPECT_FLOAT_EQ(d.Image(left.Slots[s].Image).Left(), left.HandX - 5 * sx * s);
            EXPECT_FLOAT_EQ(d.Image(left.Slots[s].Image).Top(), left.HandY + lw / 2 * s);
            EXPECT_FLOAT_EQ(d.Image(top.Slots[s].Image).Left(), top.HandX - tw * s);
            // The right row runs upwards from its origin, so a tile's top left corner lies one
            // step further than its slot number, hence s + 1 where the left row uses s.
            EXPECT_FLOAT_EQ(d.Image(right.Slots[s].Image).Left(), right.HandX - 5 * sx * (s + 1));
            EXPECT_FLOAT_EQ(d.Image(right.Slots[s].Image).Top(), right.HandY - rw / 2 * (s + 1));
        }
        // Each later tile lies over the one before on the left, behind it on the right.
        EXPECT_GT(d.Z(d.Seat(LeftSeat).Slots[5].Image), d.Z(d.Seat(LeftSeat).Slots[4].Image));
        EXPECT_LT(d.Z(d.Seat(RightSeat).Slots[5].Image), d.Z(d.Seat(RightSeat).Slots[4].Image));
        if (scale < 1) {
            // Scaled sizes are rounded to the nearest whole number: 48 becomes 37.5 and then 38,
            // 35 becomes 27.3 and then 27.
            const std::array<std::int16_t, 4> widths{38, 27, 28, 27}, heights{61, 52, 39, 52};
            EXPECT_EQ(t.TileWidth, widths);
            EXPECT_EQ(t.TileHeight, heights);
        }
    }
}

TEST(ReceiveWatchedTiles, TheRightSeatsReplacementLiesWhereAFrontTileWould) {
    Dealing front, back;
    front.Receive(RightSeat, 1);
    back.c.table.ReplacementDraw = 0;
    back.c.table.WallBack = 60;
    back.Receive(RightSeat, 1);
    // Both tables give the tile the same slot, so where it was taken from must not change its
    // place or its size.
    EXPECT_EQ(back.Image(60).Rect(), front.Image(24).Rect());
}

TEST(ReceiveWatchedTiles, TheWatchedWildColumnComesToTheFrontAfterTheLeftSeatsTiles) {
    Dealing d;
    // Two wild tiles set aside occupy entries 4 and 5 of the own row. The left seat's new tiles
    // are raised first, so the column has to be raised after them or they would cover it.
    d.Seat(OwnSeat).WildAsideCount = 2;
    d.c.table.AsideImages[0][4] = 100;
    d.c.table.AsideImages[0][5] = 101;
    d.Receive(LeftSeat, 4);
    EXPECT_GT(d.Z(101), d.Z(100));
    EXPECT_GT(d.Z(100), d.Z(d.Seat(LeftSeat).Slots[7].Image));
}

TEST(ReceiveWatchedTiles, AnIndexPastTheArraysRestoresTheLobbyAndEnds) {
    Dealing full;
    full.Seat(TopSeat).ConcealedCount = 17;  // slot 21 is past the row
    EXPECT_THROW(full.Receive(TopSeat, 1), ProgramEnded);
    EXPECT_TRUE(full.tc.t.Ended());
    // The sizes were written before the trap.
    EXPECT_EQ(full.c.table.TileWidth[TopSeat], 36);

    Dealing aside;
    // Five tiles set aside would run from entry 4 to entry 8, past the end of the row. The left
    // seat's draw reaches them because it raises that column.
    aside.Seat(OwnSeat).WildAsideCount = 5;
    EXPECT_THROW(aside.Receive(LeftSeat, 1), ProgramEnded);
    EXPECT_TRUE(aside.tc.t.Ended());
}

}  // namespace
}  // namespace tovrak
