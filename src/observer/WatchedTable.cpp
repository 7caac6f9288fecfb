// The watched table of an observer: its seats set up from the four profiles, and the tiles its seats
// receive, all standing as backs in wall order.
#include "observer/WatchedTable.h"

#include "actions/DiscardDisplay.h"
#include "actions/HandStartAnimations.h"
#include "actions/PlayerSeats.h"
#include "actions/Rivers.h"
#include "actions/WallPointers.h"
#include "client/Client.h"
#include "client/ResultWindows.h"
#include "client/Traps.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "platform/Runtime.h"
#include "sound/SoundPlayback.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// The slot must lie between 0 and SlotCount - 1; it is checked before the array is touched, so a
// bad first slot or count cannot reach a neighbouring record.
TileSlot& Slot(SeatState& s, int slot) {
    return s.Slots[static_cast<std::size_t>(CheckedIndex(slot, 0, SlotCount - 1, "watched hand slot"))];
}

// A slot that records no image holds a negative number, which this check refuses. Callers that
// tolerate a missing image test the range themselves, as ShowWatchedDiscard does.
Sprite& TileImage(Client& c, int image) {
    return c.controls.MJ_Image[CheckedIndex(image, 0, TileCount - 1, "watched tile image")];
}

// One seat's record from its profile; the account goes into the seat as its name.
void AssignSeat(Client& c, int r, std::uint8_t wind, const PlayerInfo& profile) {
    // Both the seat and the link's player record are filled, because painting later reads the
    // nickname from the link.
    SeatState& seat = c.table.Seats[static_cast<std::size_t>(r)];
    seat.Wind = wind;
    seat.Name = profile.Account;
    c.link.PlayerInfo[static_cast<std::size_t>(r)] = profile;
}

// Marks the first seat with the dealer's wind and sets the wall pointers from it; no such seat changes
// nothing.
void MarkDealer(Client& c) {
    // Runs only after the winds are assigned, as the dealer is found by comparing them. The dice
    // are checked only once a dealer is found.
    TableState& t = c.table;
    for (int i = 0; i < 4; ++i) {
        if (t.Seats[static_cast<std::size_t>(i)].Wind != t.Dealer) continue;
        t.Seats[static_cast<std::size_t>(i)].IsDealer = -1;
        t.WallFront = WatchedWallFront(i, t.Dice);
        // The back pointer starts two places before the front. Adding TileCount - 2 instead of
        // subtracting 2 keeps the remainder from going negative: front 0 gives TileCount - 2.
        t.WallBack = static_cast<std::int16_t>((t.WallFront + TileCount - 2) % TileCount);
        return;
    }
}

// The watched table draws every seat the same way, whether a profile was assigned to it or not.
void PaintWatchedSeat(Client& c, int r) {
    // The seat is painted first because that yields the avatar id the score sheet needs.
    const int avatarId = PaintSeat(c, r);
    c.resultWindows->SetScorePlayer(r, c.link.PlayerInfo[static_cast<std::size_t>(r)].Nickname, avatarId);
    c.resultWindows->ShowHeroAvatar(r);
}

// The seat's river stacking: the bottom and right rows lie behind the tiles before them, the others in front.
void StackRiverTile(Sprite& tile, int r) {
    if (r == OwnSeat || r == RightSeat)
        tile.SendToBack();
    else
        tile.BringToFront();
}

// The seconds a watched discard stays enlarged at the centre.
constexpr float CentreSeconds = 1.0f;
constexpr float CentreScale = 1.2f;

}  // namespace

// Places slot s of a row; `apart` counts for the watched seat only. Side rows advance by half of w
// vertically and 5 design pixels sideways: on the left, with w 20 and scale 1, slot 4 stands 20
// pixels left of and 40 below the hand's origin. Slots must be placed in rising order, as each
// call restacks a side tile against those before it.
void PlaceRowTile(Client& c, int r, int s, int image, float w, float apart) {
    const SeatState& seat = c.table.Seats[static_cast<std::size_t>(r)];
    const float sx = c.table.ScaleX;
    Sprite& tile = TileImage(c, image);
    switch (r) {
        case OwnSeat:
            tile.Move(seat.HandX + w * s + apart, seat.HandY);
            break;
        case LeftSeat:
            tile.Move(seat.HandX - 5 * sx * s, seat.HandY + w / 2 * s);
            tile.BringToFront();
            break;
        case TopSeat:
            tile.Move(seat.HandX - w * s, seat.HandY);
            break;
        default:
            // The right seat counts from s + 1, so even slot 0 stands one step away from the
            // hand's origin.
            tile.Move(seat.HandX - 5 * sx * (s + 1), seat.HandY - w / 2 * (s + 1));
            tile.SendToBack();
            break;
    }
}

// Gives a bit mask of the seats that wind p takes when seen from wind w, for codes that double
// from seat to seat. With w 2, p 4 is right, 8 is top and 1 is left. Equal nonzero winds give no
// bits, so the watched player's own profile lands on no other seat; two zeros satisfy all three
// tests, which a single seat number could not express.
unsigned WatchedSeatsOf(std::uint8_t w, std::uint8_t p) {
    unsigned seats = 0;
    if (p == 2 * w || (w == Wind::East && p == Wind::North)) seats |= 1u << RightSeat;
    if (p == 4 * w || w == 4 * p) seats |= 1u << TopSeat;
    if (w == 2 * p || (w == Wind::North && p == Wind::East)) seats |= 1u << LeftSeat;
    return seats;
}

// The first die picks a block of 17 and both dice add the offset into it. Dealer seat 0 with dice
// 3 and 4 gives (13 - 3) % 4 = 2, then (2 * 17 + 7) * 2 = 82 before the last remainder. Since a
// die is at most 6, 13 - d0 never goes negative.
std::int16_t WatchedWallFront(int dealerSeat, const std::array<std::int16_t, 2>& dice) {
    const int d0 = CheckedIndex<int>(dice[0], 1, 6, "die");
    const int d1 = CheckedIndex<int>(dice[1], 1, 6, "die");
    return static_cast<std::int16_t>(((dealerSeat + 13 - d0) % 4 * 17 + d0 + d1) * 2 % TileCount);
}

void WatchedTable::LoadWatchedTable(Client& c) {
    const auto& rows = c.link.ObserverProfiles;
    std::array<PlayerInfo, 4> profiles{};
    for (std::size_t k = 0; k < 4; ++k) profiles[k] = rows[k].Info;

    // The watched player is known by the user id already in PlayerInfo[0]. The search must finish
    // before that entry is replaced below; the first match wins.
    int watched = -1;
    for (int k = 0; k < 4 && watched < 0; ++k)
        if (profiles[static_cast<std::size_t>(k)].UserId == c.link.PlayerInfo[0].UserId) watched = k;

    if (watched >= 0) {
        const std::uint8_t w = rows[static_cast<std::size_t>(watched)].Seat;
        c.table.Own().Wind = w;
        c.table.Own().Name = profiles[static_cast<std::size_t>(watched)].Account;
        ShowCompass(c);
        c.link.PlayerInfo[0] = profiles[static_cast<std::size_t>(watched)];
        for (std::size_t j = 0; j < 4; ++j) {
            const std::uint8_t p = rows[j].Seat;
            const unsigned seats = WatchedSeatsOf(w, p);
            for (int r : {RightSeat, TopSeat, LeftSeat})
                if (seats & (1u << r)) AssignSeat(c, r, p, profiles[j]);
        }
    } else {
        qWarning("tovrak: the watched player is in none of the table's profiles");
    }

    // The winds and player records must be in place by now: the dealer is found by wind and the
    // painting reads the records. Both steps also run when no profile matched, on what the seats
    // already hold.
    MarkDealer(c);
    for (int r = 0; r < 4; ++r) PaintWatchedSeat(c, r);
    // An observer sends nothing the server waits for.
    c.timers.TimerKeepAlive->SetEnabled(false);
}

void WatchedTable::ReceiveWatchedTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                                       std::array<std::int16_t, 4>& tiles) {
    TableState& t = c.table;
    const int r = RelativeSeat(t.Own().Wind, seat);
    for (int k = 0; k < 4; ++k) UseTileSize(t, k, HandTileSizes[static_cast<std::size_t>(k)]);

    TrappedToLobby(c, "a watched delivery", [&] {
        SeatState& s = t.Seats[static_cast<std::size_t>(r)];
        const float w = t.TileWidth[static_cast<std::size_t>(r)];
        const float h = t.TileHeight[static_cast<std::size_t>(r)];
        // The first free slot is worked out before the count grows: first slot 3 with 10 tiles
        // gives slot 13. The realignment below relies on the raised count, 11, and so ends at slot
        // 12, just before the new tile.
        int slot = s.FirstConcealedSlot + s.ConcealedCount;
        s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount + count);

        const bool single = count == 1;
        // Once a wild tile is named the drawn tile stands apart, so the row before it comes back into line.
        if (r == OwnSeat && single && t.WildTile > 0)
            for (int j = s.FirstConcealedSlot; j <= s.FirstConcealedSlot + s.ConcealedCount - 2; ++j)
                TileImage(c, Slot(s, j).Image).Move(s.HandX + w * j, s.HandY);

        // A gang or set-aside action leaves ReplacementDraw at 0, which sends the next single tile
        // to the back of the wall. A delivery of several tiles comes from the front regardless.
        const bool fromBack = single && t.ReplacementDraw == 0;
        const int taken = single ? 1 : (r == OwnSeat ? 4 : count);
        for (int k = 0; k < taken; ++k, ++slot) {
            TileSlot& record = Slot(s, slot);
            std::int16_t image;
            if (fromBack) {
                image = t.WallBack;
                StepWallBack(t);
            } else {
                image = TakeWallFrontPlain(t);
            }
            record.Image = image;
            record.State = SlotConcealed;
            // Codes are recorded for the watched seat alone. A single tile's code is in entry 3, a
            // deal's from entry 0 on, and only the low byte is kept.
            if (r == OwnSeat)
                record.Tile =
                    static_cast<std::int16_t>(tiles[single ? 3 : static_cast<std::size_t>(k)] & 0xFF);
            Sprite& tile = TileImage(c, image);
            tile.SetWidth(w);
            tile.SetHeight(h);
            SetTileImage(c.View(), image, StandingBackPicture(r));
            float apart = 0;
            if (r == OwnSeat && single && (fromBack || t.WildTile > 0)) apart = w / 2;
            PlaceRowTile(c, r, slot, image, w, apart);
        }

        // Placing the left row brought its tiles to the front, so the watched player's wild
        // set-aside tiles, entries 4 to 7, are raised over them again.
        if (r == LeftSeat)
            for (int k = 0; k < t.Own().WildAsideCount; ++k)
                TileImage(
                    c,
                    t.AsideImages[0][static_cast<std::size_t>(CheckedIndex(4 + k, 4, 7, "wild set-aside"))])
                    .BringToFront();

        // The replacement is used up, so the next draw comes from the front until another gang
        // asks for one.
        t.ReplacementDraw = -1;
    });
}

void WatchedTable::ShowWatchedDiscard(Client& c, std::uint8_t seat, std::int16_t tile, std::int16_t) {
    TableState& t = c.table;
    int r = 0;
    int last = 0;
    TrappedToLobby(c, "a watched discard", [&] {
        t.LastDiscardTile = tile;
        r = RelativeSeat(t.Own().Wind, seat);
        const SeatState& s = t.Seats[static_cast<std::size_t>(r)];
        // The discard is always taken from the row's last slot, whatever its code, so no other
        // tile has to move. With first slot 3 and 11 tiles that is slot 13.
        last = CheckedIndex(s.FirstConcealedSlot + s.ConcealedCount - 1, 0, SlotCount - 1,
                            "watched discard slot");
    });
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const auto rel = static_cast<std::size_t>(r);

    if (c.sound.SoundOn) {
        IgnoringErrors([&] { SpeakDiscard(c, r, tile); });
        IgnoringErrors([&] { SetSoundVolume(c.sound, FullSoundVolume); });
    }
    // This is the relative seat, not the wind; a later claim uses it to index the seats when it
    // takes the discard back.
    t.LastDiscardSeat = static_cast<std::uint8_t>(r);

    // The river size must be in force before the width and height are read below.
    UseTileSize(t, r, RiverTileSizes[rel]);
    t.LastDiscardImage = s.Slots[static_cast<std::size_t>(last)].Image;
    // A slot without an image draws nothing; the cursor and the count still move.
    Sprite* image = t.LastDiscardImage >= 0 && t.LastDiscardImage < TileCount
                        ? &c.controls.MJ_Image[t.LastDiscardImage]
                        : nullptr;
    if (!image) qWarning("tovrak: a watched discard without an image, not drawn");
    const float w = t.TileWidth[rel];
    const float h = t.TileHeight[rel];
    if (image) {
        SetTileImage(c.View(), t.LastDiscardImage, TilePicture(r, tile));
        if (t.WallTileShown != 0) {
            const float cw = w * CentreScale;
            const float ch = h * CentreScale;
            const WindowedControl& pic = c.controls.Pic1Window;
            // The window's size is converted from twips to pixels before centring: 800 pixels wide
            // and a 30-pixel tile enlarged to 36 give a left edge of 382.
            image->Move((pic.Width() / TwipsPerPixel - cw) / 2, (pic.Height() / TwipsPerPixel - ch) / 2, cw,
                        ch);
            StackRiverTile(*image, r);
            // The enlarged tile is painted before the program blocks; no frame is dispatched meanwhile.
            SleepSeconds(c.rt, CentreSeconds);
        }
        image->Move(s.DiscardX, s.DiscardY, w, h);
        StackRiverTile(*image, r);
        if (r == RightSeat) RestackRightRiver(c, t.LastDiscardImage);
    }
    // The place is saved before the cursor advances, because TakeBackFromRiver puts the cursor
    // back here when the discard is claimed.
    t.RiverTileX = s.DiscardX;
    t.RiverTileY = s.DiscardY;
    AdvanceCursor(t, r);
    UseTileSize(t, r, DiscardReturnSizes[rel]);
    // Lowering the count is all that removes the tile from the row; its slot keeps the old record
    // until the next delivery writes over it.
    --s.ConcealedCount;
    // Raised last, since the stacking above may have put a river tile over the indicator. The
    // range test skips a table that has none.
    if (t.IndicatorImage >= 0 && t.IndicatorImage < TileCount)
        c.controls.MJ_Image[t.IndicatorImage].BringToFront();
}

}  // namespace tovrak
