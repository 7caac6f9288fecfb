// The watched table's actions: the announcement beside the acting seat once a snapshot was laid, the chi,
// peng and gang melds with the claimed discard taken out of its river, the set-aside columns, the hu's
// winner, and the side rows stacked again.
#include <gtest/gtest.h>

#include "client/ResultWindows.h"
#include "observer/WatchedTable.h"
#include "support/TurnTable.h"

namespace tovrak {
namespace {

using test::TurnTable;

// The codes stand in the order the meld is laid, not sorted. The third, 0x23, is the claimed tile,
// which is also Discard's default, so a chi with Chow puts the claimed image in the meld's last
// slot.
constexpr std::array<std::int16_t, 3> Chow{0x24, 0x25, 0x23};
// Deliberately not the code of the default discard, 0x23. A claimed tile that shows 0x17 after a
// peng has therefore had its face redrawn from the action's tiles, not kept from the river.
constexpr std::array<std::int16_t, 3> Pung{0x17, 0x17, 0x17};

// The watched player sits South: East on the right, West on the left, North at the top. Every seat holds 13
// concealed tiles from slot 4; the last discard is the top seat's, laid into its river.
struct Watching : TurnTable {
    explicit Watching(bool smallScreen = false) : TurnTable(smallScreen, Wind::South) {
        // Flags here are -1 for on and 0 for off, not 1 and 0. ObserverMode, SoundOn and
        // WallTileShown are all set that way in these tests.
        client.modes.ObserverMode = -1;
        client.sound.SoundOn = -1;
        // Image numbers start 20 apart, further than a row of 14 reaches: 10 for the watched seat,
        // 30 left, 50 top, 70 right. An image number thus tells whose hand a tile came from.
        for (int r = 0; r < 4; ++r) GiveHand(r, 14, 10 + 20 * r);
        // Chi, peng and exposed gang take the last discard, so one must lie on the table before
        // any action. Tests in which the top seat claims discard again from another seat first.
        Discard(TopSeat);
        // Drops whatever the setup loaded, so that a later TakeLoads shows the loads of the tested
        // action alone.
        TakeLoads();
    }
    void Discard(int r, std::int16_t tile = 0x23) { table.ShowWatchedDiscard(client, WindOf(r), tile, -1); }
    // The table's calls take a wind, while the tests think in seats as seen on screen, so the seat
    // number goes through WindOf. Tests where the codes don't matter leave the default Pung.
    void Act(int r, std::int16_t action, std::array<std::int16_t, 3> tiles = Pung) {
        table.ShowWatchedAction(client, action, WindOf(r), tiles);
    }
    // What each blocking sleep of the next calls saw: its length is taken from the clock.
    void WatchSleeps() {
        // The bubble is hidden again by the time the action returns, so it can be seen shown only
        // from inside the sleep. The hook captures this, so the fixture must stay where it is
        // while the hook is set.
        client.rt.clock.BeforeBlockingSleep = [this] {
            ++sleeps;
            for (int k = 0; k < 3; ++k)
                if (client.controls.Speak[k].Visible()) shownDuringSleep.push_back(k + 1);
        };
    }
    // Speak has entries for seats 1 to 3 only, so seat r is entry r - 1. The watched seat has no
    // bubble, and r = OwnSeat would index entry -1.
    Sprite& Bubble(int r) const { return client.controls.Speak[r - 1]; }
    SeatState& Seat(int r) { return client.table.Seats[static_cast<std::size_t>(r)]; }
    // Looks the image up at the time of the call. After an action the slot may hold another tile,
    // so a test that follows one tile must keep its image number from before.
    Sprite& SlotImage(int r, int slot) { return Image(Seat(r).Slots[static_cast<std::size_t>(slot)].Image); }

    // The object under test. The results are read from client.table, the table state it changes,
    // which is a different thing from this member in spite of the shared name.
    WatchedTable table;
    int sleeps = 0;
    std::vector<int> shownDuringSleep;
};

TEST(ShowWatchedAction, TheWatchedPlayersMeldIsLaidAtOnceWithoutAWord) {
    Watching w;
    Client& c = w.client;
    // With the snapshot flag set, an opponent's action would be announced. The silence checked
    // below therefore comes from the acting seat being the watched one.
    c.table.WallTileShown = -1;
    w.WatchSleeps();
    const std::int64_t start = c.rt.clock.NowMs();
    const std::int16_t claimed = c.table.LastDiscardImage;
    w.Act(OwnSeat, ActionCode::Chi, Chow);

    // A blocking sleep moves this clock forward by its length, so an unchanged time means no
    // pause, and the zero sleep count confirms it.
    EXPECT_EQ(c.rt.clock.NowMs(), start);
    EXPECT_EQ(w.sleeps, 0);
    EXPECT_TRUE(w.TakeLoads().isEmpty());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(w.Bubble(k).Visible());
    // Slots 1 to 3 at 45 x 56, 43 pixels apart from HandX + 43, faces of view set 0.
    const SeatState& own = w.Seat(OwnSeat);
    EXPECT_EQ(own.Slots[3].Image, claimed);
    for (int s = 1; s <= 3; ++s) {
        const Sprite& image = w.SlotImage(OwnSeat, s);
        EXPECT_EQ(image.Rect(), QRectF(own.HandX + 43 * s, own.HandY, 45, 56)) << s;
        EXPECT_EQ(image.PictureId(), c.pictures.TileImageIds(TilePicture(0, Chow[s - 1]))) << s;
    }
    // MeldWriteIndex is the last slot of the next meld: 3 before this chi, which filled slots 1 to
    // 3, and 6 after it. The row's start goes from 4 to 7, but the count only from 14 to 12,
    // because the third meld tile came from the river.
    EXPECT_EQ(own.MeldWriteIndex, 6);
    EXPECT_EQ(own.FirstConcealedSlot, 7);
    EXPECT_EQ(own.ConcealedCount, 12);
}

TEST(ShowWatchedAction, NothingIsAnnouncedBeforeTheFirstSnapshotButTheMeldIsDrawn) {
    for (int r : {LeftSeat, TopSeat, RightSeat}) {
        SCOPED_TRACE(r);
        Watching w;
        w.WatchSleeps();
        const std::int64_t start = w.client.rt.clock.NowMs();
        // The fixture's last discard is the top seat's own, so another seat has to discard before
        // the top seat can claim.
        if (r == TopSeat) w.Discard(RightSeat);
        w.TakeLoads();
        w.Act(r, ActionCode::Peng);
        EXPECT_EQ(w.client.rt.clock.NowMs(), start);
        EXPECT_EQ(w.sleeps, 0);
        EXPECT_TRUE(w.TakeLoads().isEmpty());
        EXPECT_FALSE(w.Bubble(r).Visible());
        EXPECT_EQ(w.Seat(r).MeldWriteIndex, 7);
        // Slot 4 is the last of the first meld and holds the claimed tile. It was laid in the
        // river as 0x23 and must now show 0x17 in the claimer's view.
        EXPECT_EQ(w.SlotImage(r, 4).PictureId(), w.client.pictures.TileImageIds(TilePicture(r, 0x17)));
    }
}

TEST(ShowWatchedAction, AnOpponentsActionShowsItsBubbleAndShortCallForTwoSeconds) {
    struct Case {
        int seat;
        std::int16_t action;
        int picture;
        QPointF place;
        const char* call;
    };
    // TurnTable's voices: the regional dialect, variant r + 1, sex r % 2, voice sex 2 + r % 2.
    const Case cases[] = {
        {LeftSeat, ActionCode::Chi, 611, {126, 280}, "/voices/v2721301.wav"},
        {RightSeat, ActionCode::Peng, 616, {740, 280}, "/voices/v2741302.wav"},
        {LeftSeat, ActionCode::ExposedGang, 619, {126, 280}, "/voices/v2721303.wav"},
        {RightSeat, ActionCode::ConcealedGang, 624, {740, 280}, "/voices/v2741303.wav"},
        {LeftSeat, ActionCode::AddedGang, 627, {126, 280}, "/voices/v2721303.wav"},
        {RightSeat, ActionCode::Hu, 632, {740, 280}, "/voices/v2741309.wav"},
        {TopSeat, ActionCode::Peng, 618, {}, "/voices/v2730202.wav"},
        {TopSeat, ActionCode::Hu, 634, {}, "/voices/v2730209.wav"},
    };
    // Each case gets a new table, so counters, clock and river start alike and no bubble is left
    // over from the case before.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.picture);
        Watching w;
        Client& c = w.client;
        c.table.WallTileShown = -1;
        if (k.seat == TopSeat) w.Discard(LeftSeat);
        w.TakeLoads();
        const Sprite& avatar = c.controls.Tou[TopSeat];
        // The side seats' bubbles have fixed places, but the top seat's follows its avatar. An
        // avatar 100 wide with its left edge at 400 would put the bubble's left edge at 400 + 80 +
        // 50 = 530.
        const QPointF place = k.seat == TopSeat ? QPointF(avatar.Left() + 0.8 * avatar.Width() + 50,
                                                          avatar.Top() + 0.8 * avatar.Height() + 100)
                                                : k.place;
        QRectF during;
        w.WatchSleeps();
        // There is one hook, so this replaces the one WatchSleeps has just set and must count the
        // sleep itself. The bubble's rectangle is taken here, while the bubble is shown.
        c.rt.clock.BeforeBlockingSleep = [&] {
            ++w.sleeps;
            EXPECT_TRUE(w.Bubble(k.seat).Visible());
            // Z orders run from 0 at the bottom to SpriteCount - 1 at the top, so the bubble must
            // lie over everything else in the layer.
            EXPECT_EQ(c.controls.Pic1.ZOrderOf(w.Bubble(k.seat)), c.controls.Pic1.SpriteCount() - 1);
            during = w.Bubble(k.seat).Rect();
        };
        const std::int64_t start = c.rt.clock.NowMs();
        w.Act(k.seat, k.action, k.action == ActionCode::Chi ? Chow : Pung);
        EXPECT_EQ(w.sleeps, 1);
        EXPECT_EQ(c.rt.clock.NowMs() - start, 2000);
        EXPECT_FLOAT_EQ(during.left(), place.x());
        EXPECT_FLOAT_EQ(during.top(), place.y());
        EXPECT_EQ(w.Bubble(k.seat).PictureId(), k.picture);
        EXPECT_FALSE(w.Bubble(k.seat).Visible());
        // Exactly one clip is loaded. Its last two digits follow the action: 01 for chi, 02 for
        // peng, 03 for each of the three gangs and 09 for hu.
        EXPECT_EQ(w.TakeLoads(), QStringList{QString::fromLatin1(k.call)});
        EXPECT_EQ(w.audio.LastVolume(), 0);
        EXPECT_FALSE(w.Ended());
    }
}

TEST(ShowWatchedAction, WithSoundOffTheBubbleStillShowsForTwoSeconds) {
    Watching w;
    Client& c = w.client;
    c.table.WallTileShown = -1;
    c.sound.SoundOn = 0;
    w.audio.log.clear();
    w.WatchSleeps();
    const std::int64_t start = c.rt.clock.NowMs();
    w.Act(RightSeat, ActionCode::Peng);
    EXPECT_EQ(c.rt.clock.NowMs() - start, 2000);
    // One entry means one sleep with one bubble shown, and that bubble was the right seat's. Sound
    // and pause are independent: switching the sound off must not shorten the wait.
    EXPECT_EQ(w.shownDuringSleep, std::vector<int>{RightSeat});
    EXPECT_FALSE(w.Bubble(RightSeat).Visible());
    // Stricter than an empty TakeLoads: with sound off the audio may not be touched in any way
    // that its log would record.
    EXPECT_TRUE(w.audio.log.isEmpty());
}

TEST(ShowWatchedAction, AnActionSixtyFourSpeaksByItsThirdTileRedDragonFirst) {
    struct Case {
        std::int16_t third, wild;
        const char* clip;
    };
    const Case cases[] = {
        {0x15, 0x23, "04.wav"}, {0x15, 0x15, "04.wav"},       {0x23, 0x23, "05.wav"},
        {0x23, 0x24, "03.wav"}, {0x23, NoWildTile, "03.wav"},
    };
    // The order of the tests inside the table matters when a tile is both kinds. With 0x15 as the
    // wild tile the Red dragon's clip 04 still wins. A wild 0x23 gives 05, and 0x23 with another
    // or no wild tile gives the plain gang's 03.
    for (const Case& k : cases) {
        Watching w;
        w.client.table.WallTileShown = -1;
        w.client.table.WildTile = k.wild;
        w.Act(LeftSeat, ActionCode::AddedGang, {k.third, k.third, k.third});
        EXPECT_EQ(w.TakeLoads(), QStringList{"/voices/v27213" + QString::fromLatin1(k.clip)})
            << k.third << " " << k.wild;
    }
}

TEST(ShowWatchedAction, AnUnknownActionPausesWithoutAWordAndPlacesTheBubbleAboveOne) {
    const std::int16_t actions[] = {0, 1, 2, 3, 200};
    for (std::int16_t action : actions) {
        SCOPED_TRACE(action);
        Watching w;
        Client& c = w.client;
        c.table.WallTileShown = -1;
        Sprite& bubble = w.Bubble(LeftSeat);
        // A place no action would choose, so that any placement shows. Actions 0 and 1 leave the
        // bubble at (1, 2), while 2, 3 and 200 move it to (126, 280) though it is never shown.
        bubble.Move(1, 2);
        const int picture = bubble.PictureId();
        const std::int64_t start = c.rt.clock.NowMs();
        // A copy, since Seat returns a reference and the counters are compared after the action.
        const SeatState before = w.Seat(LeftSeat);
        w.WatchSleeps();
        w.Act(LeftSeat, action);

        EXPECT_EQ(c.rt.clock.NowMs() - start, 2000);
        EXPECT_TRUE(w.shownDuringSleep.empty());
        EXPECT_FALSE(bubble.Visible());
        EXPECT_EQ(bubble.PictureId(), picture);
        EXPECT_EQ(bubble.Rect().topLeft(), action > 1 ? QPointF(126, 280) : QPointF(1, 2));
        // The call with no name: the sound that played stops, nothing loads.
        EXPECT_EQ(w.TakeLoads(), QStringList{QString()});
        // An unknown action ends with the announcement: no meld is laid and no tile leaves the
        // hand.
        EXPECT_EQ(w.Seat(LeftSeat).MeldWriteIndex, before.MeldWriteIndex);
        EXPECT_EQ(w.Seat(LeftSeat).ConcealedCount, before.ConcealedCount);
    }
}

TEST(ShowWatchedAction, APengMarksItsSlotsAndAChiKeepsTheRowsRecords) {
    for (std::int16_t action : {ActionCode::Peng, ActionCode::Chi}) {
        SCOPED_TRACE(action);
        Watching w;
        SeatState& left = w.Seat(LeftSeat);
        // Slots 4 and 5 are the first two of the row; the watched table keeps no other seat's codes.
        left.Slots[4].Tile = 0x31;
        left.Slots[5].Tile = 0x32;
        left.Slots[6].Tile = 0x33;
        // The tile in slot 6 is neither used in the meld nor within the new row, which starts at
        // slot 7. It has to move to the row's old end, slot 4 + 14 = 18, and its record is copied
        // here because slot 6 is free to change.
        const TileSlot fourth = left.Slots[6];
        const std::int16_t claimed = w.client.table.LastDiscardImage;
        const std::array<std::int16_t, 3> tiles = action == ActionCode::Peng ? Pung : Chow;
        w.Act(LeftSeat, action, tiles);

        // The first meld in slots 2 to 4; the row moves on to slots 7 to 18 (CC + 4 with the old CC of 14).
        EXPECT_EQ(left.Slots[2].Image, 30);
        EXPECT_EQ(left.Slots[3].Image, 31);
        EXPECT_EQ(left.Slots[4].Image, claimed);
        // A peng writes its state and code into all three slots, the claimed one included. An
        // added gang later depends on this mark to tell a peng from a chi of the same code.
        if (action == ActionCode::Peng) {
            for (int s = 2; s <= 4; ++s) {
                EXPECT_EQ(left.Slots[s].State, SlotPeng);
                EXPECT_EQ(left.Slots[s].Tile, 0x17);
            }
        } else {
            // A chi only moves the records along with the images: slot 4's goes to slot 2 and slot
            // 5's to slot 3. The codes there stay 0x31 and 0x32 although the faces drawn are those
            // of Chow.
            EXPECT_EQ(left.Slots[2].State, SlotConcealed);
            EXPECT_EQ(left.Slots[2].Tile, 0x31);
            EXPECT_EQ(left.Slots[3].Tile, 0x32);
            // The claimed discard's slot keeps the state and code it had.
            EXPECT_EQ(left.Slots[4].State, SlotConcealed);
            EXPECT_EQ(left.Slots[4].Tile, 0x31);
        }
        EXPECT_EQ(left.FirstConcealedSlot, 7);
        EXPECT_EQ(left.ConcealedCount, 12);
        EXPECT_EQ(left.MeldWriteIndex, 7);
        EXPECT_EQ(left.Slots[18].Image, fourth.Image);
        // The whole record moves, not just the image, so slot 18 has the code 0x33 that slot 6
        // had.
        EXPECT_EQ(left.Slots[18].Tile, fourth.Tile);
    }
}

TEST(ShowWatchedAction, OnlyAClaimOnTheRightSeatsDiscardShortensItsRiverList) {
    struct Case {
        int discarder, claimer;
        int rightRiverChange;
    };
    const Case cases[] = {{RightSeat, OwnSeat, -1}, {TopSeat, RightSeat, 0}, {OwnSeat, LeftSeat, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.discarder);
        Watching w;
        TableState& t = w.client.table;
        SeatState& d = w.Seat(k.discarder);
        // Gives the right seat's river one tile in each case, so that a claim on another seat's
        // discard has something it could wrongly remove.
        w.Discard(RightSeat, 0x12);
        w.Discard(k.discarder);
        const std::int16_t claimed = t.LastDiscardImage;
        const QPointF laid = w.Image(claimed).Rect().topLeft();
        // Laying a discard moves the seat's next place on. Without this check the comparison after
        // the claim would also pass if the place had never moved.
        ASSERT_NE(d.DiscardX, laid.x());
        const std::int16_t riverCount = t.RightRiverCount;
        w.Act(k.claimer, ActionCode::Peng);
        // The discarder's next place steps back to where the claimed tile lay, so its next discard
        // fills the gap.
        EXPECT_EQ(QPointF(d.DiscardX, d.DiscardY), laid);
        EXPECT_EQ(t.RightRiverCount, riverCount + k.rightRiverChange);
        // Only the count goes down: after a claim on the right seat's second discard
        // RightRiverCount is 1 while the list still holds 2 entries. Code that walks this river
        // must stop at the count, not at the list's size.
        EXPECT_EQ(t.RightRiverImages.size(), k.discarder == RightSeat ? 2u : 1u);
    }
}

TEST(ShowWatchedAction, ALastDiscardWithoutASeatOrImageLeavesTheRiversAndStillLaysTheMeld) {
    // Seats run from 0 to 3, so 4 names none, and -1 names no image. Either one alone must be
    // enough to skip the step back in the river.
    for (bool noSeat : {true, false}) {
        Watching w;
        TableState& t = w.client.table;
        const SeatState top = w.Seat(TopSeat);
        if (noSeat)
            t.LastDiscardSeat = 4;
        else
            t.LastDiscardImage = -1;
        w.Act(RightSeat, ActionCode::Peng);
        EXPECT_FALSE(w.Ended());
        EXPECT_EQ(w.Seat(TopSeat).DiscardX, top.DiscardX);
        EXPECT_EQ(w.Seat(TopSeat).DiscardY, top.DiscardY);
        EXPECT_EQ(w.Seat(RightSeat).MeldWriteIndex, 7);
        EXPECT_EQ(w.SlotImage(RightSeat, 2).PictureId(),
                  w.client.pictures.TileImageIds(TilePicture(3, 0x17)));
        // With no seat but a valid image the claimed tile is still laid in slot 4 at the meld's
        // width. With image -1 there is no sprite behind that slot to look at.
        if (noSeat) {
            EXPECT_EQ(w.SlotImage(RightSeat, 4).Width(), 45);
        }
    }
}

TEST(ShowWatchedAction, MeldTilesStepByTheSeatsRuleAtBothScales) {
    struct Case {
        int seat;
        bool small;
        float w, h;
        QPointF step;    // from one meld slot to the next
        QPointF offset;  // of slot 0's place from the hand origin
    };
    const Case cases[] = {
        {OwnSeat, false, 45, 56, {43, 0}, {0, 0}},
        {TopSeat, false, 34, 40, {-34, 0}, {0, 0}},
        {LeftSeat, false, 45, 35, {-5, 18}, {0, 0}},
        {RightSeat, false, 45, 35, {-5, -18}, {-10, 0}},
        {OwnSeat, true, 35, 44, {35 - 1.5625, 0}, {0, 0}},
        {TopSeat, true, 27, 31, {-27, 0}, {0, 0}},
        {LeftSeat, true, 35, 27, {-3.90625, 27 - 13.28125}, {0, 0}},
        {RightSeat, true, 35, 27, {-3.90625, -(27 - 13.28125)}, {-7.8125, 0}},
    };
    // The step is the tile's size less an overlap. At scale 1 the watched seat steps 45 - 2 = 43
    // and the side seats 35 - 17 = 18. On the small screen, at 0.78125, the sizes are rounded to
    // whole pixels (45 becomes 35, 56 becomes 44) but the overlaps are not, hence 35 - 1.5625.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + k.small);
        Watching w(k.small);
        if (k.seat == TopSeat) w.Discard(LeftSeat);
        w.Act(k.seat, ActionCode::Peng);
        // A second meld, so the steps show over six slots.
        w.Discard(k.seat == RightSeat ? LeftSeat : RightSeat);
        w.Act(k.seat, ActionCode::Peng);
        const SeatState& s = w.Seat(k.seat);
        const int first = k.seat == OwnSeat ? 1 : 2;
        // Places count from slot 0 even though melds begin at slot 1 or 2. The right seat's slot 3
        // at scale 1 is at (-10 - 15, -54) from the hand origin.
        const QPointF origin = QPointF(s.HandX, s.HandY) + k.offset;
        for (int slot = first; slot < first + 6; ++slot) {
            const QRectF r = w.SlotImage(k.seat, slot).Rect();
            EXPECT_FLOAT_EQ(r.left(), (origin + k.step * slot).x()) << slot;
            EXPECT_FLOAT_EQ(r.top(), (origin + k.step * slot).y()) << slot;
            EXPECT_EQ(r.size(), QSizeF(k.w, k.h)) << slot;
        }
        EXPECT_EQ(w.client.table.TileWidth[static_cast<std::size_t>(k.seat)], k.w);
        EXPECT_EQ(w.client.table.TileHeight[static_cast<std::size_t>(k.seat)], k.h);
    }
}

TEST(ShowWatchedAction, TheSideRowsAreStackedAgainAndTheMovedTileEndsTheirRow) {
    for (int r : {LeftSeat, RightSeat, TopSeat}) {
        SCOPED_TRACE(r);
        Watching w;
        if (r == TopSeat) w.Discard(LeftSeat);
        const SeatState& s = w.Seat(r);
        const int moved = s.Slots[6].Image;
        // Taken before the action, because s is a reference and the action changes both numbers.
        // It gives 4 + 14 = 18, the first slot past the row.
        const int end = s.FirstConcealedSlot + s.ConcealedCount;
        w.Act(r, ActionCode::Chi, Chow);
        // The tile moved from slot 6 to the row's end stands where a delivery to that slot lays it.
        ASSERT_EQ(s.Slots[static_cast<std::size_t>(end)].Image, moved);
        const QPointF hand(s.HandX, s.HandY);
        // The hand row uses other steps than the meld. For slot 18 the left seat's offset is (-90,
        // 315), the right seat's (-95, -332.5), since it counts one slot more, and the top seat's
        // (-648, 0).
        const QPointF place = r == LeftSeat    ? hand + QPointF(-5, 17.5) * end
                              : r == RightSeat ? hand + QPointF(-5, -17.5) * (end + 1)
                                               : hand + QPointF(-36, 0) * end;
        EXPECT_EQ(w.Image(moved).Rect().topLeft(), place);
        if (r == TopSeat) continue;
        // Compares each neighbouring pair up to slots 17 and 18, so the moved tile is included.
        // The left row runs down the screen with each tile over the one before, and the right row
        // runs up with each tile under it.
        for (int i = 7; i < end; ++i) {
            const int z = w.Z(w.SlotImage(r, i));
            const int next = w.Z(w.SlotImage(r, i + 1));
            EXPECT_TRUE(w.SlotImage(r, i).Visible());
            if (r == LeftSeat)
                EXPECT_LT(z, next) << i;
            else
                EXPECT_GT(z, next) << i;
        }
    }
}

TEST(ShowWatchedAction, TheWatchedPlayersChiOrPengComesOutOnTopAndAGangKeepsTheStack) {
    for (std::int16_t action : {ActionCode::Chi, ActionCode::Peng}) {
        SCOPED_TRACE(action);
        Watching w;
        // The other seats' tiles lie over the watched player's row and the claimed discard.
        for (int image = 30; image < 90; ++image) w.Image(image).BringToFront();
        w.Act(OwnSeat, action, action == ActionCode::Chi ? Chow : Pung);
        // Slots 1 to 3, each over the one before, over everything else on the table.
        const int top = w.client.controls.Pic1.SpriteCount() - 1;
        // The expected orders are top - 2, top - 1 and top for slots 1, 2 and 3, so nothing may
        // lie between or above the three.
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(w.Z(w.SlotImage(OwnSeat, slot)), top - 3 + slot) << slot;
    }

    // A gang of the watched player moves nothing in the stack but its raised fourth tile.
    Watching w;
    const SpriteLayer& table = w.client.controls.Pic1;
    const std::int16_t fourth = w.client.table.LastDiscardImage;
    // Lists the sprites from bottom to top without the gang's fourth tile. That tile's own move
    // shifts the z numbers of others, so comparing the sequence is right where comparing numbers
    // would not be.
    const auto stack = [&] {
        std::vector<const Sprite*> order;
        for (int z = 0; z < table.SpriteCount(); ++z)
            if (&table.SpriteAt(z) != &w.Image(fourth)) order.push_back(&table.SpriteAt(z));
        return order;
    };
    const std::vector<const Sprite*> before = stack();
    // The codes match the fixture's discard, 0x23, which becomes the raised tile.
    w.Act(OwnSeat, ActionCode::ExposedGang, {0x23, 0x23, 0x23});
    EXPECT_EQ(stack(), before);
    EXPECT_EQ(w.Z(w.Image(fourth)), table.SpriteCount() - 1);
}

TEST(ShowWatchedAction, ASlotPastTwentyEndsTheProgramWithTheLobbyRestored) {
    Watching w;
    // The index is the meld's last slot, so this peng would fill slots 19 to 21, one past the last
    // slot, 20. The program is ended instead of a write outside the row.
    w.Seat(LeftSeat).MeldWriteIndex = 21;
    EXPECT_THROW(w.Act(LeftSeat, ActionCode::Peng), ProgramEnded);
    EXPECT_TRUE(w.Ended());
    // The meld sizes were written before the trap.
    EXPECT_EQ(w.client.table.TileWidth[OwnSeat], 45);
}

TEST(ShowWatchedAction, AnExposedGangTakesTheClaimedDiscardOutOfItsRiver) {
    for (int discarder : {RightSeat, TopSeat}) {
        SCOPED_TRACE(discarder);
        Watching w;
        TableState& t = w.client.table;
        // Ensures that the right river is not empty when the top seat is the discarder. Its count
        // then stays at 1, while a claim on the right seat's own second discard takes it from 2 to
        // 1.
        w.Discard(RightSeat, 0x12);
        w.Discard(discarder, 0x27);
        const std::int16_t claimed = t.LastDiscardImage;
        const QPointF laid = w.Image(claimed).Rect().topLeft();
        const std::int16_t riverCount = t.RightRiverCount;
        w.Act(LeftSeat, ActionCode::ExposedGang, {0x27, 0x27, 0x27});
        const SeatState& d = w.Seat(discarder);
        EXPECT_EQ(QPointF(d.DiscardX, d.DiscardY), laid);
        EXPECT_EQ(t.RightRiverCount, riverCount - (discarder == RightSeat ? 1 : 0));
        // The claimed tile is the raised fourth, face up like the three below it.
        EXPECT_EQ(t.LastDiscardImage, claimed);
        EXPECT_EQ(w.Image(claimed).PictureId(), w.client.pictures.TileImageIds(TilePicture(LeftSeat, 0x27)));
        for (int slot = 2; slot <= 4; ++slot)
            EXPECT_EQ(w.SlotImage(LeftSeat, slot).PictureId(),
                      w.client.pictures.TileImageIds(TilePicture(LeftSeat, 0x27)));
    }
}

TEST(ShowWatchedAction, AConcealedGangLiesFaceDownExceptTheWatchedPlayers) {
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        Watching w;
        const SeatState& s = w.Seat(r);
        // A concealed gang has no discard to take, so the row's last tile serves as the raised
        // fourth. It has to be read before the action, after which the row ends elsewhere.
        const int last = s.Slots[static_cast<std::size_t>(s.FirstConcealedSlot + s.ConcealedCount - 1)].Image;
        const int first = r == OwnSeat ? 1 : 2;
        // The third code differs from the first two on purpose: the watched player's four tiles
        // must all show 0x26, which proves that the face comes from the third.
        w.Act(r, ActionCode::ConcealedGang, {0x21, 0x21, 0x26});
        EXPECT_EQ(w.client.table.LastDiscardImage, last);
        const int picture = r == OwnSeat ? TilePicture(0, 0x26) : LyingBackPicture(r);
        EXPECT_EQ(w.Image(last).PictureId(), w.client.pictures.TileImageIds(picture));
        for (int slot = first; slot < first + 3; ++slot)
            EXPECT_EQ(w.SlotImage(r, slot).PictureId(), w.client.pictures.TileImageIds(picture)) << slot;
    }
    EXPECT_EQ(LyingBackPicture(LeftSeat), 44);
    EXPECT_EQ(LyingBackPicture(RightSeat), 116);
}

TEST(ShowWatchedAction, GangsMoveTheCountersAndSendTheNextDeliveryToTheBackOfTheWall) {
    struct Case {
        std::int16_t action;
        int concealed, first, meld;
    };
    const Case cases[] = {{ActionCode::ExposedGang, -3, 3, 3},
                          {ActionCode::ConcealedGang, -4, 3, 3},
                          {ActionCode::AddedGang, -1, 0, 0}};
    // An exposed gang takes three tiles from the hand and one from the river, so 14 becomes 11. A
    // concealed one takes all four, leaving 10. An added one takes a single tile and joins an
    // existing peng, so neither the row's start nor the meld index moves.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        Watching w;
        TableState& t = w.client.table;
        const SeatState before = w.Seat(RightSeat);
        w.Act(RightSeat, k.action, {0x27, 0x27, 0x27});
        const SeatState& s = w.Seat(RightSeat);
        EXPECT_EQ(s.ConcealedCount - before.ConcealedCount, k.concealed);
        EXPECT_EQ(s.FirstConcealedSlot - before.FirstConcealedSlot, k.first);
        EXPECT_EQ(s.MeldWriteIndex - before.MeldWriteIndex, k.meld);
        EXPECT_EQ(t.ReplacementDraw, 0);

        // The next tile any seat receives is the replacement from the back, then the front again.
        const std::int16_t back = t.WallBack;
        // Both ends of the wall are read before the deliveries, which move them.
        const std::int16_t front = t.WallFront;
        std::array<std::int16_t, 4> none{};
        // The top seat receives although the right seat made the gang: the pending replacement
        // belongs to the table, not to a seat. The first delivery uses it up, so the second comes
        // from the front.
        w.table.ReceiveWatchedTiles(w.client, w.WindOf(TopSeat), 1, none);
        const SeatState& top = w.Seat(TopSeat);
        EXPECT_EQ(top.Slots[static_cast<std::size_t>(top.FirstConcealedSlot + top.ConcealedCount - 1)].Image,
                  back);
        w.table.ReceiveWatchedTiles(w.client, w.WindOf(TopSeat), 1, none);
        EXPECT_EQ(top.Slots[static_cast<std::size_t>(top.FirstConcealedSlot + top.ConcealedCount - 1)].Image,
                  front);
    }
}

TEST(ShowWatchedAction, AGangsFourthTileStandsAboveTheMiddleTileAtBothScales) {
    for (bool small : {false, true}) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(r * 10 + small);
            Watching w(small);
            if (r == TopSeat) w.Discard(LeftSeat);
            // A peng first, so the gang is the seat's second meld.
            w.Act(r, ActionCode::Peng);
            // The code is that of the gang to come, and the discarder is never the claimer.
            w.Discard(r == RightSeat ? LeftSeat : RightSeat, 0x27);
            const std::int16_t fourth = w.client.table.LastDiscardImage;
            w.Act(r, ActionCode::ExposedGang, {0x27, 0x27, 0x27});
            const float sy = w.client.table.ScaleY;
            // The second meld fills slots 4 to 6 for the watched player and 5 to 7 for the others,
            // so its middle is slot 5 or 6.
            const int middle = r == OwnSeat ? 5 : 6;
            const QRectF m = w.SlotImage(r, middle).Rect();
            const QRectF raised = w.Image(fourth).Rect();
            EXPECT_FLOAT_EQ(raised.left(), m.left());
            // The lift scales with the screen but isn't rounded: 18 pixels at scale 1 and 14.0625
            // on the small screen.
            EXPECT_FLOAT_EQ(raised.top(), m.top() - 18 * sy);
            EXPECT_EQ(raised.size(), m.size());
            const SeatState& s = w.Seat(r);
            if (r == TopSeat) {
                EXPECT_FLOAT_EQ(raised.left(), s.HandX - 6 * w.client.table.TileWidth[TopSeat]);
            }
            // The side seats' raised tile lies over the whole meld.
            if (r == LeftSeat || r == RightSeat) {
                for (int slot = 5; slot <= 7; ++slot)
                    EXPECT_GT(w.Z(w.Image(fourth)), w.Z(w.SlotImage(r, slot))) << slot;
            }
        }
    }
}

TEST(ShowWatchedAction, AnAddedGangStandsOverItsPengsMiddleTile) {
    struct Case {
        int seat;
        QPointF offset;  // from the hand origin
    };
    // Scale 1: the peng in the seat's first meld, its middle tile in slot 2 (watched) or 3.
    const Case cases[] = {
        {OwnSeat, {2 * 43, -18}},
        {LeftSeat, {-15, 3 * 18 - 17}},
        {TopSeat, {-3 * 34, -18}},
        {RightSeat, {-15 - 10, -3 * 18 - 17}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        Watching w;
        if (k.seat == TopSeat) w.Discard(LeftSeat);
        w.Act(k.seat, ActionCode::Peng);
        const SeatState& s = w.Seat(k.seat);
        // The tile added is the last of the row as it stands after the peng, so it is looked up
        // between the two actions.
        const int added =
            s.Slots[static_cast<std::size_t>(s.FirstConcealedSlot + s.ConcealedCount - 1)].Image;
        w.Act(k.seat, ActionCode::AddedGang, Pung);
        // The lift here is not the same for all seats: 18 for the watched and top seats, 17 for
        // the side seats. The left seat's middle tile is at 3 * 18 = 54 below the origin, so the
        // added one is at 37.
        EXPECT_EQ(w.Image(added).Rect().topLeft(), QPointF(s.HandX, s.HandY) + k.offset);
        EXPECT_EQ(w.Image(added).PictureId(), w.client.pictures.TileImageIds(TilePicture(k.seat, 0x17)));
        EXPECT_EQ(w.Image(added).Rect().size(), w.SlotImage(k.seat, k.seat == OwnSeat ? 2 : 3).Rect().size());
    }
}

TEST(ShowWatchedAction, AnAddedGangWithoutItsPengLeavesTheTileWhereItWas) {
    Watching w;
    TableState& t = w.client.table;
    w.Discard(LeftSeat);
    // A chi of the tile is no peng of it.
    w.Act(TopSeat, ActionCode::Chi, {0x17, 0x17, 0x17});
    const SeatState before = w.Seat(TopSeat);
    const auto asides = t.AsideImages;
    const TileSlot last =
        before.Slots[static_cast<std::size_t>(before.FirstConcealedSlot + before.ConcealedCount - 1)];
    Sprite& tile = w.Image(last.Image);
    // Sets a place and a size that no layout gives. The action must write the size, 34 x 40, and
    // bring the tile to the front, yet leave the place alone because there is no peng to put it
    // over.
    tile.Move(300, 200, 10, 10);
    w.Act(TopSeat, ActionCode::AddedGang, Pung);

    EXPECT_EQ(tile.Rect(), QRectF(300, 200, 34, 40));
    EXPECT_EQ(w.Z(tile), w.client.controls.Pic1.SpriteCount() - 1);
    const SeatState& s = w.Seat(TopSeat);
    // After the chi the meld index is 7, so the tile's record goes to slot 5, the first of the
    // next meld. The index itself doesn't advance, so the next meld laid there starts at that same
    // slot.
    EXPECT_EQ(s.Slots[static_cast<std::size_t>(before.MeldWriteIndex - 2)].Image, last.Image);
    // The other slots must be untouched, including the one past the shortened row, which keeps its
    // old record.
    for (std::size_t k = 0; k < SlotCount; ++k) {
        if (static_cast<int>(k) == before.MeldWriteIndex - 2) continue;
        EXPECT_EQ(s.Slots[k].Image, before.Slots[k].Image) << k;
        EXPECT_EQ(s.Slots[k].State, before.Slots[k].State) << k;
    }
    EXPECT_EQ(s.ConcealedCount, before.ConcealedCount - 1);
    EXPECT_EQ(s.FirstConcealedSlot, before.FirstConcealedSlot);
    EXPECT_EQ(s.MeldWriteIndex, before.MeldWriteIndex);
    EXPECT_EQ(s.RedAsideCount, 0);
    EXPECT_EQ(s.WildAsideCount, 0);
    EXPECT_EQ(t.AsideImages, asides);
    // Even without a peng the action counts as a gang for the wall: the value is the one that
    // sends the next delivery to the back.
    EXPECT_EQ(t.ReplacementDraw, 0);
}

TEST(ShowWatchedAction, RedDragonsAndWildTilesStackInTwoColumnsOfFour) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        Watching w(small);
        TableState& t = w.client.table;
        SeatState& left = w.Seat(LeftSeat);
        const float sx = t.ScaleX;
        const float sy = t.ScaleY;
        // The Red dragon is the wild tile too: it still goes into the Red column.
        t.WildTile = RedDragon;
        std::vector<TileSlot> reds;
        // Each set-aside takes the row's last tile and shortens the row by one, so the tile has to
        // be looked up again before every action.
        for (int n = 0; n < 4; ++n) {
            reds.push_back(
                left.Slots[static_cast<std::size_t>(left.FirstConcealedSlot + left.ConcealedCount - 1)]);
            w.Act(LeftSeat, ActionCode::AddedGang, {0x15, 0x15, 0x15});
            const QRectF at = w.Image(reds.back().Image).Rect();
            EXPECT_FLOAT_EQ(at.left(), left.HandX) << n;
            // The column grows upward from the hand origin: offsets 0, -18, -36 and -54 at scale
            // 1.
            EXPECT_FLOAT_EQ(at.top(), left.HandY - 18 * n * sy) << n;
            EXPECT_EQ(t.AsideImages[LeftSeat][static_cast<std::size_t>(n)], reds.back().Image);
            // Slot 0 keeps the first Red dragon's record.
            EXPECT_EQ(left.Slots[0].Image, reds[0].Image);
        }
        EXPECT_EQ(left.RedAsideCount, 4);
        EXPECT_FLOAT_EQ(w.Image(reds[3].Image).Top(), w.Image(reds[0].Image).Top() - 54 * sy);
        EXPECT_EQ(w.Image(reds[3].Image).PictureId(), w.client.pictures.TileImageIds(TilePicture(1, 0x15)));

        t.WildTile = 0x23;
        int lastWild = -1;
        for (int n = 0; n < 4; ++n) {
            lastWild =
                left.Slots[static_cast<std::size_t>(left.FirstConcealedSlot + left.ConcealedCount - 1)].Image;
            w.Act(LeftSeat, ActionCode::AddedGang, {0x23, 0x23, 0x23});
            const QRectF at = w.Image(lastWild).Rect();
            EXPECT_FLOAT_EQ(at.left(), left.HandX - 5 * sx) << n;
            // The wild column starts lower than the Red one. With a tile height of 35 at scale 1
            // the offsets are 18, 0, -18 and -36. The height is already rounded for the screen,
            // while the 17 and 18 are scaled without rounding.
            EXPECT_FLOAT_EQ(at.top(), left.HandY + t.TileHeight[LeftSeat] - 17 * sy - 18 * n * sy) << n;
        }
        EXPECT_EQ(left.WildAsideCount, 4);
        // One array serves both columns: entries 0 to 3 for Red dragons and 4 to 7 for wild tiles.
        // A fifth tile of a kind must not run into the other's entries or past the end.
        EXPECT_EQ(t.AsideImages[LeftSeat][7], lastWild);
        EXPECT_EQ(left.Slots[0].Image, reds[0].Image);
        EXPECT_FALSE(w.Ended());

        // A fifth is more than the column holds.
        EXPECT_THROW(w.Act(LeftSeat, ActionCode::AddedGang, {0x23, 0x23, 0x23}), ProgramEnded);
        EXPECT_TRUE(w.Ended());
    }
}

TEST(ShowWatchedAction, EachSeatsSetAsideColumnsStandWhereItsViewPutsThem) {
    struct Case {
        int seat;
        QPointF red, wild;  // the second tile's, from the hand origin, at scale 1
    };
    const Case cases[] = {
        {OwnSeat, {0, -18}, {45 - 2, -18}},
        {LeftSeat, {0, -18}, {-5, 35 - 17 - 18}},
        {TopSeat, {0, -18}, {-34, -18}},
        {RightSeat, {-10, -18}, {-15, -(35 - 17) - 18}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        Watching w;
        TableState& t = w.client.table;
        t.WildTile = 0x23;
        const SeatState& s = w.Seat(k.seat);
        std::array<int, 2> second{};
        for (int kind = 0; kind < 2; ++kind)
            for (int n = 0; n < 2; ++n) {
                // Overwritten on the second pass, so it ends up with the second tile of each kind.
                // The second is the one compared because its place shows both the column's origin
                // and the step of 18.
                second[static_cast<std::size_t>(kind)] =
                    s.Slots[static_cast<std::size_t>(s.FirstConcealedSlot + s.ConcealedCount - 1)].Image;
                const std::int16_t code = kind == 0 ? RedDragon : 0x23;
                w.Act(k.seat, ActionCode::AddedGang, {code, code, code});
            }
        const QPointF hand(s.HandX, s.HandY);
        EXPECT_EQ(w.Image(second[0]).Rect().topLeft(), hand + k.red);
        EXPECT_EQ(w.Image(second[1]).Rect().topLeft(), hand + k.wild);
        EXPECT_EQ(s.RedAsideCount, 2);
        EXPECT_EQ(s.WildAsideCount, 2);
        // The top seat's are placed and counted, not recorded.
        if (k.seat == TopSeat) {
            EXPECT_EQ(t.AsideImages[TopSeat], (std::array<std::int16_t, 8>{}));
        } else {
            // Entry 1 is the second Red dragon and entry 5 the second wild tile, as the wild
            // entries begin at 4.
            EXPECT_EQ(t.AsideImages[static_cast<std::size_t>(k.seat)][1], second[0]);
            EXPECT_EQ(t.AsideImages[static_cast<std::size_t>(k.seat)][5], second[1]);
        }
    }
}

TEST(ShowWatchedAction, AfterASetAsideTheSideColumnsAreStackedOverAndUnderTheRow) {
    // The left seat: three Red dragons and two wild tiles.
    Watching w;
    TableState& t = w.client.table;
    t.WildTile = 0x23;
    // The kinds arrive alternately, so a stacking order that merely followed arrival would fail
    // the checks below.
    for (std::int16_t code : {RedDragon, std::int16_t{0x23}, RedDragon, std::int16_t{0x23}, RedDragon})
        w.Act(LeftSeat, ActionCode::AddedGang, {code, code, code});
    const auto& left = t.AsideImages[LeftSeat];
    auto z = [&](int entry) { return w.Z(w.Image(left[static_cast<std::size_t>(entry)])); };
    const SeatState& s = w.Seat(LeftSeat);
    // Start values beyond any z order, so the first tile of the row replaces both.
    int rowLow = 1 << 20, rowHigh = -1;
    for (int i = s.FirstConcealedSlot; i < s.FirstConcealedSlot + s.ConcealedCount; ++i) {
        rowLow = std::min(rowLow, w.Z(w.SlotImage(LeftSeat, i)));
        rowHigh = std::max(rowHigh, w.Z(w.SlotImage(LeftSeat, i)));
    }
    // The third Red (above the wild column's height) on top, the second wild under it, the row, then the
    // first two Reds at the bottom, the second under the first.
    EXPECT_GT(z(2), z(5));
    EXPECT_GT(z(5), rowHigh);
    EXPECT_LT(z(0), rowLow);
    EXPECT_LT(z(1), z(0));

    // The right seat: two Red dragons and one wild tile, all over the row, the Reds over the wild one.
    Watching r;
    r.client.table.WildTile = 0x23;
    for (std::int16_t code : {std::int16_t{0x23}, RedDragon, RedDragon})
        r.Act(RightSeat, ActionCode::AddedGang, {code, code, code});
    const auto& right = r.client.table.AsideImages[RightSeat];
    auto zr = [&](int entry) { return r.Z(r.Image(right[static_cast<std::size_t>(entry)])); };
    const SeatState& rs = r.Seat(RightSeat);
    for (int i = rs.FirstConcealedSlot; i < rs.FirstConcealedSlot + rs.ConcealedCount; ++i)
        EXPECT_LT(r.Z(r.SlotImage(RightSeat, i)), zr(4)) << i;
    // The right seat's Reds are stacked the other way round from the left seat's lowest two: here
    // the second lies over the first.
    EXPECT_LT(zr(4), zr(0));
    EXPECT_LT(zr(0), zr(1));
}

TEST(ShowWatchedAction, OnlyTheHandsFirstHuColoursTheScoreSheetsNames) {
    Watching w;
    auto& sheet = static_cast<PlainResultWindows&>(*w.client.resultWindows);
    // A colour the hu doesn't use, so the check also proves that all four names were written and
    // not just the winner's.
    sheet.scoreNameColours = {ColourBlue, ColourBlue, ColourBlue, ColourBlue};
    const SeatState before = w.Seat(LeftSeat);
    w.Act(LeftSeat, ActionCode::Hu, {0, 0, 0});
    EXPECT_EQ(w.client.table.Winner, LeftSeat);
    EXPECT_EQ(sheet.scoreNameColours,
              (std::array<std::int32_t, 4>{ColourGreen, ColourRed, ColourGreen, ColourGreen}));
    // No tile moves.
    EXPECT_EQ(w.Seat(LeftSeat).ConcealedCount, before.ConcealedCount);
    EXPECT_EQ(w.Seat(LeftSeat).MeldWriteIndex, before.MeldWriteIndex);

    // A second hu in the same hand changes neither the winner nor the colours. Code that adds
    // further winners has to keep the first one in Winner.
    w.Act(TopSeat, ActionCode::Hu, {0, 0, 0});
    EXPECT_EQ(w.client.table.Winner, LeftSeat);
    EXPECT_EQ(sheet.scoreNameColours,
              (std::array<std::int32_t, 4>{ColourGreen, ColourRed, ColourGreen, ColourGreen}));
}

}  // namespace
}  // namespace tovrak
