// The player's hand on the table: the discard click with its frames and the row closed up behind it, the
// right-click pass, the raised hovered tile, the bare table lowering it again, and the reveal clicks after
// a hu.
#include "window/OwnTiles.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "client/WindowServices.h"
#include "support/OwnHandTable.h"
#include "window/Countdowns.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

// Fourteen tiles in sorted order: dots 1-5, characters 2-4, bamboo 7-9, East, Red, White.
constexpr std::array<int, 14> kHand = {0x81, 0x82, 0x83, 0x84, 0x85, 0x42, 0x43,
                                       0x44, 0x27, 0x28, 0x29, 0x11, 0x15, 0x17};
constexpr int kFirst = 4;  // the own row's first slot after the seat reset

// The vector is taken by value, so the caller's row stays as it was and can still be compared.
// `index` counts from the start of the row, not from slot 0, and must lie inside the vector.
std::vector<int> Without(std::vector<int> tiles, int index) {
    tiles.erase(tiles.begin() + index);
    return tiles;
}

struct DiscardCase {
    const char* name;
    int at;  // position in the row
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const DiscardCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscardClick : public ::testing::TestWithParam<DiscardCase> {};

TEST_P(DiscardClick, SendsPassThenDiscardAndClosesTheRowUp) {
    OwnHandTable h;
    h.DealOwn(kHand);
    // The offer leaves RequestPending at 0 and the turn count-down running (flag -1) with 6
    // seconds on it, and it shows the pass button. The checks after the click are measured against
    // that state.
    h.OfferOwnTurn();
    const std::vector<int> before = h.RowTiles();
    const int slot = kFirst + GetParam().at;
    // Image and tile are read before the click, because closing up the row rewrites the slots.
    // Afterwards this slot holds the next tile's image, or lies past the end of the row.
    const int image = h.Own().Slots[slot].Image;
    const int tile = h.Own().Slots[slot].Tile;

    MJ_Image_MouseDown(h.c, image, MouseButton::Left);

    // The pass goes out ahead of the discard because the offer is still unanswered. The discard
    // frame carries the tile with 0x4000 set: position 2 holds 0x83, so 0x4083 is expected.
    EXPECT_EQ(h.TakeSent(),
              (std::vector<ServerFrame>{OwnHandTable::Pass(), OwnHandTable::Discard(0x4000 | tile)}));
    EXPECT_EQ(h.Own().ConcealedCount, 13);
    // The tiles behind the gap move up one place in unchanged order. With position 2 taken out,
    // 0x84 moves from position 3 to 2; with position 13 taken out, no tile has to move.
    EXPECT_EQ(h.RowTiles(), Without(before, GetParam().at));
    // The thirteen tiles left must stand without a gap from slot 4 at x = 19 + 48 * 4 = 211 to
    // slot 16 at x = 787.
    for (int i = kFirst; i < kFirst + 13; ++i) {
        const Sprite& s = h.SlotImage(i);
        EXPECT_EQ(s.Left(), 19 + 48 * i) << i;
        EXPECT_EQ(s.Top(), 564) << i;
        EXPECT_EQ(s.Width(), 48) << i;
        // The discarded sprite now belongs to the table centre. A slot still naming it would drag
        // it back into the row at the next layout and let it be clicked again.
        EXPECT_NE(h.Own().Slots[i].Image, image) << i;
    }
    // The tile lies face up at the centre, beneath everything else on the table.
    const Sprite& centre = h.Image(image);
    // The corner is worked out from the hand tile's 48 x 78, not from the 36 x 50 the tile shrinks
    // to: left 488, top 345.
    EXPECT_EQ(centre.Rect(), QRectF((1024 - 48) / 2.0, (768 - 78) / 2.0, 36, 50));
    EXPECT_EQ(h.c.controls.Pic1.ZOrderOf(centre), 0);
    EXPECT_EQ(centre.PictureId(), h.c.pictures.TileImageIds(TilePicture(OwnSeat, tile)));
    EXPECT_EQ(h.c.table.LastDiscardImage, image);
    EXPECT_EQ(h.c.table.LastDiscardSeat, OwnSeat);
    // The seat's tile size stays that of the hand tiles, although the discarded sprite itself is
    // now 36 x 50.
    EXPECT_EQ(h.c.table.TileWidth[OwnSeat], 48);
    EXPECT_EQ(h.c.table.TileHeight[OwnSeat], 78);

    // The turn is over: no second discard, no count-down, no claim buttons.
    EXPECT_EQ(h.c.table.DiscardDue, 0);
    // A discard by click ends in state 2. State 3 is the mark of a turn the time-out has played,
    // which RefusedClick sets up in its first case.
    EXPECT_EQ(h.c.scheduler.ActionState, 2);
    // -1 means the offer has been answered; it was 0 while the offer was open. A later discard
    // reads this to know that no pass is owed.
    EXPECT_EQ(h.c.scheduler.RequestPending, -1);
    EXPECT_EQ(h.c.scheduler.TaskFlag[Task::TurnCountdown], 0);
    // Stopping the count-down puts the seconds back to 8, whatever was left of the offer's 6.
    EXPECT_EQ(h.c.scheduler.CountdownSeconds, 8);
    EXPECT_FALSE(h.c.controls.Time_Img.Visible());
    EXPECT_FALSE(h.c.controls.Number.Visible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(h.c.controls.Operation[i].Visible()) << i;
        EXPECT_FALSE(h.c.controls.Operation[i].Enabled()) << i;
        // Each button's pictures start three entries after those of the button before, so the
        // expected entries are 0, 3, 6, 9 and 12.
        EXPECT_EQ(h.c.controls.Operation[i].PictureId(), h.c.pictures.ClaimButtonImageIds(3 * i)) << i;
    }

    // The row is read again after the first discard, since the second click must leave this
    // shorter row alone, not the one that was dealt.
    const std::vector<int> after = h.RowTiles();
    MJ_Image_MouseDown(h.c, h.Own().Slots[kFirst].Image, MouseButton::Left);
    EXPECT_TRUE(h.TakeSent().empty());
    EXPECT_EQ(h.RowTiles(), after);
}

// The two ends of the row are the edge cases: behind the first tile all the others shift, behind
// the last one none do.
INSTANTIATE_TEST_SUITE_P(FromTheRow, DiscardClick,
                         ::testing::Values(DiscardCase{"First", 0}, DiscardCase{"Middle", 2},
                                           DiscardCase{"Last", 13}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(DiscardClickFrames, WithARequestPendingOnlyTheDiscardGoesOut) {
    OwnHandTable h;
    h.DealOwn(kHand);
    h.OfferOwnTurn();
    // With the offer marked as answered, the click must not send a second pass.
    h.c.scheduler.RequestPending = -1;
    // A count other than zero makes the reset visible: a discard made by hand wipes out the
    // time-outs counted so far.
    h.c.scheduler.TimeoutCount = 2;
    // While a discard is due, the right button discards a tile that may go, just as the left one
    // does. It passes instead on a barred tile, as RightClickPass shows.
    MJ_Image_MouseDown(h.c, h.Own().Slots[kFirst + 4].Image, MouseButton::Right);  // the 5 of dots
    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Discard(0x4085)});
    EXPECT_EQ(h.c.scheduler.TimeoutCount, 0);
}

TEST(DiscardClickFrames, OnTheSmallScreenTheTileLiesAtTheCentreInTheSmallSize) {
    OwnHandTable h(true);
    h.DealOwn(kHand);
    h.OfferOwnTurn();
    // The image is kept from before the click, since slot 4 holds the following tile once the row
    // has closed up.
    const int image = h.Own().Slots[kFirst].Image;
    MJ_Image_MouseDown(h.c, image, MouseButton::Left);
    // Pic1 is 800 x 600 and the hand tile 38 x 61 before the move.
    EXPECT_EQ(h.Image(image).Rect(), QRectF((800 - 38) / 2.0, (600 - 61) / 2.0, 28, 39));
    EXPECT_EQ(h.c.table.TileWidth[OwnSeat], 38);
    EXPECT_EQ(h.c.table.TileHeight[OwnSeat], 61);
    // The row closes up with the small tile width as its step: slot 4 stands 4 * 38 = 152 pixels
    // right of HandX.
    EXPECT_EQ(h.SlotImage(kFirst).Left(), h.Own().HandX + kFirst * 38);
}

struct RefusedCase {
    const char* name;
    // A plain function pointer is enough because the cases' lambdas capture nothing; whatever they
    // change, they reach through the table passed in.
    void (*set)(OwnHandTable&);
    std::vector<ServerFrame> timeout;  // what the turn count-down's time-out sends afterwards
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedClick : public ::testing::TestWithParam<RefusedCase> {};

// A click that may not discard sends nothing and leaves the hand, the turn and the count-down as they were,
// so the turn is left to the time-out as if the click had never come.
TEST_P(RefusedClick, ChangesNothing) {
    OwnHandTable h;
    h.DealOwn(kHand);
    h.OfferOwnTurn();
    // The change is made after the offer, so it overrides one condition of an otherwise playable
    // turn and the offer cannot set it back.
    GetParam().set(h);
    const std::vector<int> before = h.RowTiles();
    const QRectF place = h.SlotImage(kFirst + 13).Rect();
    // These are read after the case's change, because some cases alter these very fields. The
    // click is held to the values it met, not to fixed ones.
    const std::int16_t due = h.c.table.DiscardDue, state = h.c.scheduler.ActionState;

    // The click lands on the White, 0x17, at the end of the row. The Barred case bars that same
    // tile.
    MJ_Image_MouseDown(h.c, h.Own().Slots[kFirst + 13].Image, MouseButton::Left);

    EXPECT_TRUE(h.TakeSent().empty());
    EXPECT_EQ(h.RowTiles(), before);
    EXPECT_EQ(h.Own().ConcealedCount, 14);
    EXPECT_EQ(h.SlotImage(kFirst + 13).Rect(), place);
    EXPECT_EQ(h.c.table.DiscardDue, due);
    EXPECT_EQ(h.c.scheduler.ActionState, state);
    // A refused click must not count as an answer. If it set this to -1, the time-out would leave
    // out the pass the server is still owed.
    EXPECT_EQ(h.c.scheduler.RequestPending, 0);
    EXPECT_EQ(h.c.scheduler.TaskFlag[Task::TurnCountdown], -1);
    EXPECT_EQ(h.c.scheduler.CountdownSeconds, 6);
    EXPECT_TRUE(h.c.controls.Operation[4].Visible());

    // The offer's 6 seconds, the time-out, and a second more in which nothing else happens.
    for (int second = 0; second < 8; ++second) {
        // The clock is moved on by a second before each direct call of the task, so the count-down
        // runs without real waiting.
        h.tc.t.clock.Advance(1000);
        TurnCountdownTask(h.c);
    }
    // Here the cases part. A turn already played or an inactive table sends nothing, while
    // NoDiscardDue still gets a pass and the last tile, 0x4017, because the time-out does not go
    // by DiscardDue.
    EXPECT_EQ(h.TakeSent(), GetParam().timeout);
}

// Each case spoils one condition. Without its change this is the click of DiscardClick's Last
// case, which does discard, so a refusal can be put down to that change alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedClick,
    ::testing::Values(
        // A time-out already played the turn, and an inactive table holds the count-down.
        RefusedCase{"TimedOut", [](OwnHandTable& h) { h.c.scheduler.ActionState = 3; }, {}},
        RefusedCase{"TableInactive", [](OwnHandTable& h) { h.c.connection.TableActive = 0; }, {}},
        RefusedCase{"NoDiscardDue",
                    [](OwnHandTable& h) { h.c.table.DiscardDue = 0; },
                    {OwnHandTable::Pass(), OwnHandTable::Discard(0x4017)}},
        RefusedCase{"Barred",
                    [](OwnHandTable& h) {
                        // With the White barred, the time-out takes the tile before it in the row,
                        // the Red, 0x15, and so sends 0x4015.
                        h.c.table.BarredTiles = {1, 0x17, 0};
                    },
                    {OwnHandTable::Pass(), OwnHandTable::Discard(0x4015)}},
        // The row does not hold 3n + 2 tiles once the empty discard is counted: the server expects no
        // discard, so the click sends none, not even the pass, and the time-out answers the turn with the
        // pass alone.
        RefusedCase{"DiscardTestFails",
                    [](OwnHandTable& h) { h.c.table.ConsumedSpecial[OwnSeat] = 1; },
                    {OwnHandTable::Pass()}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(RightClickPass, OnAWallTileForAnotherSeatsDiscardStopsTheCountdownAndPasses) {
    OwnHandTable h;
    h.DealOwn({0x81, 0x82, 0x83, 0x84, 0x85, 0x42, 0x43, 0x44, 0x27, 0x28, 0x29, 0x11, 0x15});
    h.OfferOwnTurn();
    // Clearing DiscardDue turns the offered own turn into a claim on another seat's discard, which
    // fits a hand of thirteen tiles.
    h.c.table.DiscardDue = 0;
    // The ticks start at a value other than zero so that the check below can tell a reset from a
    // counter that never moved.
    h.c.scheduler.TaskTicks[Task::TurnCountdown] = 7;

    MJ_Image_MouseDown(h.c, 100, MouseButton::Right);

    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
    EXPECT_EQ(h.c.scheduler.RequestPending, -1);
    EXPECT_EQ(h.c.scheduler.TaskFlag[Task::TurnCountdown], 0);
    EXPECT_EQ(h.c.scheduler.TaskTicks[Task::TurnCountdown], 0);
    EXPECT_EQ(h.c.scheduler.CountdownSeconds, 8);
    EXPECT_FALSE(h.c.controls.Number.Visible());
    EXPECT_FALSE(h.c.controls.Time_Img.Visible());
    // A pass on another seat's discard leaves state 0, unlike the 2 after an own discard: the
    // player has not played a turn.
    EXPECT_EQ(h.c.scheduler.ActionState, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(h.c.controls.Operation[i].Visible()) << i;
        EXPECT_FALSE(h.c.controls.Operation[i].Enabled()) << i;
    }
    EXPECT_EQ(h.Own().ConcealedCount, 13);

    // A second right click finds no pass button.
    MJ_Image_MouseDown(h.c, 100, MouseButton::Right);
    EXPECT_TRUE(h.TakeSent().empty());
}

TEST(RightClickPass, DuringTheOwnTurnPassesAndKeepsTheCountdown) {
    OwnHandTable h;
    h.DealOwn(kHand);
    h.OfferOwnTurn();
    // Barring the White is what makes the right click a pass. On a tile that may go, the same
    // click would discard it.
    h.c.table.BarredTiles = {1, 0x17, 0};

    MJ_Image_MouseDown(h.c, h.Own().Slots[kFirst + 13].Image, MouseButton::Right);  // barred

    EXPECT_EQ(h.TakeSent(), std::vector<ServerFrame>{OwnHandTable::Pass()});
    // The pass answers the claim offer but not the turn. A discard is still due, so the count-down
    // must go on, or a player who then does nothing would hold up the table.
    EXPECT_EQ(h.c.scheduler.TaskFlag[Task::TurnCountdown], -1);
    EXPECT_EQ(h.c.scheduler.CountdownSeconds, 6);
    EXPECT_TRUE(h.c.controls.Number.Visible());
    EXPECT_EQ(h.c.table.DiscardDue, -1);
    EXPECT_FALSE(h.c.controls.Operation[4].Visible());
}

TEST(RightClickPass, NeitherOnATileThatMayGoNorWithoutThePassButtonNorByLeftClick) {
    OwnHandTable h;
    h.DealOwn(kHand);
    h.OfferOwnTurn();
    h.c.table.DiscardDue = 0;  // a claim on another seat's discard is open
    // The tile is one of the player's own and not barred, so a right click on it is no pass, even
    // though it cannot be discarded now either.
    MJ_Image_MouseDown(h.c, h.Own().Slots[kFirst].Image, MouseButton::Right);
    MJ_Image_MouseDown(h.c, 100, MouseButton::Left);
    h.c.controls.Operation[4].SetVisible(false);
    MJ_Image_MouseDown(h.c, 100, MouseButton::Right);
    EXPECT_TRUE(h.TakeSent().empty());
    // After three clicks without effect the offer is still open, so the player can yet claim or
    // pass.
    EXPECT_EQ(h.c.scheduler.RequestPending, 0);
}

// --- Hover

TEST(TileHover, RaisesOneTileAtATimeWithTheHandPointer) {
    OwnHandTable h;
    h.DealOwn(kHand);
    const int a = h.Own().Slots[kFirst + 2].Image, b = h.Own().Slots[kFirst + 3].Image;

    // No turn has been offered here: a tile rises under the pointer whether or not the player may
    // discard.
    MJ_Image_MouseMove(h.c, a);
    EXPECT_EQ(h.Image(a).Top(), 554);
    EXPECT_EQ(h.Image(a).MousePointer(), Pointer::Hand);
    // The rectangle is kept so that a second move over the same tile can be shown not to lift it
    // by another ten pixels.
    const QRectF raised = h.Image(a).Rect();
    MJ_Image_MouseMove(h.c, a);  // again over the raised tile: nothing moves
    EXPECT_EQ(h.Image(a).Rect(), raised);

    // Going straight from one tile to its neighbour must lower the first, because the pointer
    // never touches the bare table in between.
    MJ_Image_MouseMove(h.c, b);
    EXPECT_EQ(h.Image(a).Rect(), raised.translated(0, 10));
    EXPECT_EQ(h.Image(b).Top(), 554);
    int up = 0;
    // Each comparison adds 0 or 1, so the sum is the number of raised tiles in the whole row.
    for (int i = kFirst; i < kFirst + 14; ++i) up += h.SlotImage(i).Top() == 554;
    EXPECT_EQ(up, 1);
}

TEST(TileHover, OnTheSmallScreenTheRiseIsStillTenPixels) {
    OwnHandTable h(true);
    h.DealOwn(kHand);
    const int a = h.Own().Slots[kFirst].Image;
    MJ_Image_MouseMove(h.c, a);
    // The rise is a fixed ten pixels and does not shrink with the tiles.
    EXPECT_EQ(h.Image(a).Top(), h.Own().HandY - 10);
}

struct NoHoverCase {
    const char* name;
    void (*set)(OwnHandTable&);
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const NoHoverCase& c, std::ostream* os) {
    *os << c.name;
}

class NoHover : public ::testing::TestWithParam<NoHoverCase> {};

TEST_P(NoHover, LeavesTheTileDownWithTheDefaultPointer) {
    OwnHandTable h;
    h.DealOwn(kHand);
    const int image = h.Own().Slots[kFirst + 13].Image;
    // The pointer starts as the hand, so the default pointer at the end proves that the move set
    // it back.
    h.Image(image).SetMousePointer(Pointer::Hand);
    GetParam().set(h);
    MJ_Image_MouseMove(h.c, image);
    EXPECT_EQ(h.Image(image).Top(), 564);
    EXPECT_EQ(h.Image(image).MousePointer(), Pointer::Default);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoHover,
    ::testing::Values(NoHoverCase{"ObserverMode", [](OwnHandTable& h) { h.c.modes.ObserverMode = -1; }},
                      NoHoverCase{"BeforeTheHandRuns", [](OwnHandTable& h) { h.c.form.ButtonFlags[2] = 0; }},
                      NoHoverCase{"Barred",
                                  [](OwnHandTable& h) {
                                      // The tile stands in the third entry here and in the second
                                      // in RefusedClick: either place bars it.
                                      h.c.table.BarredTiles = {1, 0, 0x17};
                                  }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(TileHover, OverAnotherSeatsTileShowsTheDefaultPointer) {
    OwnHandTable h;
    h.DealOwn(kHand);
    // Top 600 lies within the height of the own row, 564 to 642. The tile must still not rise, so
    // its height on the table is not enough to make it the player's.
    h.Image(130).Move(h.Image(130).Left(), 600);
    h.Image(130).SetMousePointer(Pointer::Hand);
    MJ_Image_MouseMove(h.c, 130);
    EXPECT_EQ(h.Image(130).MousePointer(), Pointer::Default);
    EXPECT_EQ(h.Image(130).Top(), 600);
}

TEST(BareTable, LowersTheRaisedTileOnlyOutsideItAndTheStripBelowIt) {
    OwnHandTable h;
    h.DealOwn(kHand);
    const int a = h.Own().Slots[kFirst + 5].Image;
    MJ_Image_MouseMove(h.c, a);
    const float x = h.Image(a).Left() + 20;

    // The raised tile covers 554 to 632, and y = 637 is in the strip it left. If the tile fell
    // here, it would slip back under the pointer, rise again and flicker.
    Pic1_MouseMove(h.c, 0, 0, x, 554 + 78 + 5);  // in the 10 pixels the tile left
    EXPECT_EQ(h.Image(a).Top(), 554);
    // y = 642 is where the lying tile ends, so from here on the pointer is off the tile in either
    // position and it can go down.
    Pic1_MouseMove(h.c, 0, 0, x, 554 + 78 + 10);
    EXPECT_EQ(h.Image(a).Top(), 564);
}

TEST(BareTable, NoTileMovesInObserverMode) {
    OwnHandTable h;
    h.DealOwn(kHand);
    const int a = h.Own().Slots[kFirst].Image;
    // The tile is raised before observer mode goes on, because no tile rises in that mode.
    MJ_Image_MouseMove(h.c, a);
    h.c.modes.ObserverMode = -1;
    Pic1_MouseMove(h.c, 0, 0, 5, 5);
    EXPECT_EQ(h.Image(a).Top(), 554);
}

TEST(BareTable, PutsTheHoverPicturesBackAndHidesThePlayerCard) {
    OwnHandTable h;
    // The cast is unchecked and relies on the test table having been built with
    // PlainWindowServices.
    auto& window = static_cast<PlainWindowServices&>(*h.c.window);
    window.information.SetVisible(true);
    h.c.form.ButtonHover = {-1, 0, -1, -1, 0, 0, 0, 0, -1};
    h.c.form.StartPictureMode = -1;
    h.c.table.HandCounter = 0;
    // The pictures cleared are those of the four buttons flagged as hovered above, so a picture
    // found afterwards was put there by the move.
    for (int k : {0, 2, 3, 8}) h.c.controls.AnNiu[k].ClearPicture();
    h.c.form.BankHover = -1;
    h.c.controls.Bank.ClearPicture();
    h.c.controls.imgKoupai[0].SetVisible(true);
    h.c.form.KoupaiHover = {-1, -1};

    Pic1_MouseMove(h.c, 0, 0, 5, 5);

    const PictureTables& p = h.c.pictures;
    EXPECT_EQ(h.c.controls.AnNiu[0].PictureId(), p.ButtonImageIds(0));
    EXPECT_EQ(h.c.controls.AnNiu[2].PictureId(), p.ButtonImageIds(4));
    // Button 2 has two pairs of pictures, at 4 and 6, so the buttons after it sit one pair further
    // on: button 3 at 8 and button 8 at 18.
    EXPECT_EQ(h.c.controls.AnNiu[3].PictureId(), p.ButtonImageIds(8));
    EXPECT_EQ(h.c.controls.AnNiu[8].PictureId(), p.ButtonImageIds(18));
    EXPECT_EQ(h.c.form.ButtonHover, (std::array<std::int16_t, 9>{}));
    EXPECT_EQ(h.c.controls.Bank.PictureId(), WarehouseButtonId);
    EXPECT_EQ(h.c.form.BankHover, 0);
    EXPECT_EQ(h.c.form.KoupaiHover, (std::array<std::int16_t, 2>{}));
    EXPECT_FALSE(window.information.Visible());

    // Once a hand has been played the start button shows its second pair.
    h.c.table.HandCounter = 1;
    // The move before cleared this flag, so it is set again for the start button to have a hover
    // to undo.
    h.c.form.ButtonHover[2] = -1;
    Pic1_MouseMove(h.c, 0, 0, 5, 5);
    EXPECT_EQ(h.c.controls.AnNiu[2].PictureId(), p.ButtonImageIds(6));
}

// --- Reveal clicks after a hu

TEST(RevealClick, TurnsAFaceDownGangTileOfTheLeftSeatUpOnce) {
    OwnHandTable h;
    TableState& t = h.c.table;
    t.FaceDownImages[0] = 90;
    t.FaceDownTiles[0] = 0x43;
    t.FaceDownSeats[0] = LeftSeat;
    // The clicked image is the second entry, so the handler has to search the list by image. The
    // three arrays share one index.
    t.FaceDownImages[1] = 91;
    t.FaceDownTiles[1] = 0x43;
    t.FaceDownSeats[1] = LeftSeat;
    t.FaceDownCount = 2;
    h.Image(91).ClearPicture();

    MJ_Image_MouseDown(h.c, 91, MouseButton::Left);  // no hu yet
    EXPECT_EQ(h.Image(91).PictureId(), 0);

    t.Winner = 2;
    const QRectF place = h.Image(91).Rect();
    MJ_Image_MouseDown(h.c, 91, MouseButton::Left);
    EXPECT_EQ(h.Image(91).PictureId(), h.c.pictures.TileImageIds(TilePicture(LeftSeat, 0x43)));
    EXPECT_EQ(h.Image(91).Rect(), place);
    // The entry is set to -1 rather than taken out, so its neighbour keeps its place and a later
    // click on image 91 finds no match.
    EXPECT_EQ(t.FaceDownImages[1], -1);
    EXPECT_EQ(t.FaceDownImages[0], 90);

    // The picture is wiped again so that a second reveal, if one happened, would show.
    h.Image(91).ClearPicture();
    MJ_Image_MouseDown(h.c, 91, MouseButton::Left);
    EXPECT_EQ(h.Image(91).PictureId(), 0);
}

TEST(RevealClick, LiftsTheNextWallTilesIntoTheRevealRow) {
    OwnHandTable h;
    TableState& t = h.c.table;
    t.Winner = 0;
    t.WallBack = 8;
    t.WallFront = 60;
    t.IndicatorImage = 30;
    t.RevealTiles = {0x81, 0x22, 0x13, 0, 0};
    t.RevealCount = 3;
    t.RevealImages = {8, 9, 60, 0, 0};
    // The places are noted first, because each click moves the tile away and sets the indicator
    // down where it stood.
    const QRectF at8 = h.Image(8).Rect(), at9 = h.Image(9).Rect();

    MJ_Image_MouseDown(h.c, 8, MouseButton::Left);
    EXPECT_EQ(h.Image(30).Rect().topLeft(), at8.topLeft());
    EXPECT_EQ(h.Image(8).Rect(), QRectF(400, 340, 45, 60));
    EXPECT_EQ(h.Image(8).PictureId(), h.c.pictures.TileImageIds(TilePicture(OwnSeat, 0x81)));
    EXPECT_EQ(t.RevealImages[0], -1);

    MJ_Image_MouseDown(h.c, 9, MouseButton::Left);
    EXPECT_EQ(h.Image(30).Rect().topLeft(), at9.topLeft());
    // The place in the reveal row follows from the tile's index in RevealImages: 400 + 45 * 1 =
    // 445 here, and 490 for index 2.
    EXPECT_EQ(h.Image(9).Rect(), QRectF(445, 340, 45, 60));
    EXPECT_EQ(t.RevealImages[1], -1);

    MJ_Image_MouseDown(h.c, 60, MouseButton::Left);
    EXPECT_EQ(h.Image(60).Rect(), QRectF(490, 340, 45, 60));

    // Each tile turns up once.
    h.Image(8).Move(0, 0);
    MJ_Image_MouseDown(h.c, 8, MouseButton::Left);
    EXPECT_EQ(h.Image(8).Rect().topLeft(), QPointF(0, 0));
}

TEST(RevealClick, AnOddBackTileOnTheTopSideClosesTheWallBehindIt) {
    OwnHandTable h;
    TableState& t = h.c.table;
    t.Winner = 1;
    t.WallBack = 81;  // odd, on the top side (72..107)
    t.IndicatorImage = 30;
    t.RevealTiles = {0x81, 0x22, 0, 0, 0};
    t.RevealCount = 2;
    t.RevealImages = {81, 78, 0, 0, 0};
    const QRectF at81 = h.Image(81).Rect();

    MJ_Image_MouseDown(h.c, 81, MouseButton::Left);
    EXPECT_EQ(h.Image(30).Rect().topLeft(), at81.topLeft());
    // The indicator goes to the bottom of the drawing order, so that tiles overlapping its new
    // place are drawn over it.
    EXPECT_EQ(h.c.controls.Pic1.ZOrderOf(h.Image(30)), 0);
}

// --- The events of the table picture reach the handlers

// A point of the table that no sprite covers.
QPointF BarePoint(const SpriteLayer& table) {
    // The table is probed every ten pixels, row by row from the top left, and the first free point
    // is taken.
    for (int y = 5; y < 768; y += 10)
        for (int x = 5; x < 1024; x += 10)
            if (!table.HitTest(QPointF(x, y))) return QPointF(x, y);
    // Throwing makes the test fail here instead of going on with a point that lies on a tile.
    throw std::runtime_error("the table is covered");
}

TEST(OwnTileEvents, APressOnATileDiscardsItAndAMoveOverTheTableLowersIt) {
    OwnHandTable h;
    // The other tests call the handlers directly; this one goes through the table picture, so the
    // handlers must first be attached to it.
    InstallOwnTileEvents(h.c);
    h.DealOwn(kHand);
    h.OfferOwnTurn();
    SpriteLayer& table = h.c.controls.Pic1;
    const int image = h.Own().Slots[kFirst + 1].Image;
    // The centre, at y = 603, is covered by the tile both lying (564 to 642) and raised (554 to
    // 632), so one point serves for the hover and for the later press.
    const QPointF over = h.Image(image).Rect().center();

    table.MouseMove(over, 0, 0);
    EXPECT_EQ(h.Image(image).Top(), 554);
    table.MouseMove(BarePoint(table), 0, 0);
    EXPECT_EQ(h.Image(image).Top(), 564);

    table.MouseDown(over, MouseButton::Left, 0);
    table.MouseUp(over, MouseButton::Left, 0);
    EXPECT_EQ(h.TakeSent(), (std::vector<ServerFrame>{OwnHandTable::Pass(), OwnHandTable::Discard(0x4082)}));
}

}  // namespace
}  // namespace tovrak
