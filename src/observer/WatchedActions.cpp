// The watched table's actions: the announcement beside the acting seat, the melds, gangs and set-aside tiles
// laid from its concealed row and the claimed discard, the hu's winner, and the side rows stacked again.
#include "actions/ActionAnnouncement.h"
#include "actions/OwnMelds.h"
#include "client/Client.h"
#include "client/ResultWindows.h"
#include "client/Traps.h"
#include "client/Waits.h"
#include "observer/WatchedTable.h"
#include "platform/Runtime.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// The seconds an announcement holds the table.
constexpr float AnnouncementSeconds = 2.0f;

// The short clip of an action, none for an action outside the six.
QString WatchedClip(std::int16_t action, std::int16_t third, std::int16_t wildTile) {
    switch (action) {
        case ActionCode::Chi:
            return ClaimClip(Call::Chi, ClipSet::Short);
        case ActionCode::Peng:
            return ClaimClip(Call::Peng, ClipSet::Short);
        case ActionCode::ExposedGang:
        case ActionCode::ConcealedGang:
            return ClaimClip(Call::Gang, ClipSet::Short);
        case ActionCode::AddedGang:
            return AddedGangClip(third, wildTile);
        case ActionCode::Hu:
            return ClaimClip(Call::Hu, ClipSet::Short);
        default:
            return {};
    }
}

// Opponent r's word, voice and pause. The bubble is hidden again here: no scheduler task runs while the
// program sleeps, so nothing else would.
void Announce(Client& c, int r, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    Sprite& bubble = c.controls.Speak[r - 1];
    if (action > ActionCode::Pass) PlaceActionBubble(c, r);
    const int entry = ActionBubbleEntry(action, r);
    QString name;
    if (entry >= 0) {
        LoadGifResource(*c.pictureSource, c.pictures.ActionBubbleImageIds(entry), bubble);
        bubble.SetVisible(true);
        bubble.BringToFront();
        if (c.sound.SoundOn)
            name = SpokenCallName(c.sound.VoiceFolder, c.link.PlayerInfo[static_cast<std::size_t>(r)],
                                  WatchedClip(action, tiles[2], c.table.WildTile));
    }
    // An empty name only stops the sound that is playing. A sound that cannot play leaves the pause as it is.
    if (c.sound.SoundOn) {
        IgnoringErrors([&] { PlaySoundFile(c.sound, name, false); });
        IgnoringErrors([&] { SetSoundVolume(c.sound, FullSoundVolume); });
    }
    SleepSeconds(c.rt, AnnouncementSeconds);
    bubble.SetVisible(false);
}

// The claimed discard leaves its river: the discarder's cursor goes back to where it lay, so its next
// discard takes the place. A table snapshot may leave no last discard to take back; the rivers stay then.
void TakeBackFromRiver(TableState& t) {
    if (t.LastDiscardSeat > RightSeat || t.LastDiscardImage == -1) {
        qWarning("tovrak: a watched claim found no last discard in a river; the rivers stay as they are");
        return;
    }
    SeatState& discarder = t.Seats[t.LastDiscardSeat];
    discarder.DiscardX = t.RiverTileX;
    discarder.DiscardY = t.RiverTileY;
    if (t.LastDiscardSeat == RightSeat) --t.RightRiverCount;
}

// Where meld slot s of relative seat r lies at the meld sizes in force: the watched meld runs right with
// the tiles 2 design pixels into each other, the top one left tile beside tile, the side ones down (left)
// and up (right), each tile 17 design pixels over the one before and 5 to the left.
QPointF MeldPlaceOf(const TableState& t, int r, int s) {
    const SeatState& seat = t.Seats[static_cast<std::size_t>(r)];
    const float sx = t.ScaleX;
    const float sy = t.ScaleY;
    const float w = t.TileWidth[static_cast<std::size_t>(r)];
    const float h = t.TileHeight[static_cast<std::size_t>(r)];
    const auto k = static_cast<float>(s);
    switch (r) {
        case OwnSeat:
            return {seat.HandX + k * (w - 2 * sx), static_cast<qreal>(seat.HandY)};
        case LeftSeat:
            return {seat.HandX - 5 * sx * k, seat.HandY + k * (h - 17 * sy)};
        case TopSeat:
            return {seat.HandX - k * w, static_cast<qreal>(seat.HandY)};
        default:
            return {seat.HandX - 5 * sx * k - 10 * sx, seat.HandY - k * (h - 17 * sy)};
    }
}

// Which meld a tile is laid for: the watched player's chi or peng comes out over whatever lay on its place,
// while a gang's tiles keep their place in the stack, as the top seat's always do.
enum class MeldKind : std::uint8_t { ChiOrPeng, Gang };

// The left seat's meld tiles each over the one before, the right seat's each under it; the watched player's
// chi or peng each over the one before.
void StackMeldTile(int r, MeldKind kind, Sprite& image) {
    if (r == LeftSeat || (r == OwnSeat && kind == MeldKind::ChiOrPeng))
        image.BringToFront();
    else if (r == RightSeat)
        image.SendToBack();
}

// Meld slot s of seat r at the meld size and place, showing `picture`.
void LayMeldTile(Client& c, int r, MeldKind kind, int s, int picture) {
    TableState& t = c.table;
    Sprite* image = SlotImage(c, SlotAt(t.Seats[static_cast<std::size_t>(r)], s), "watched meld tile");
    if (image == nullptr) return;
    image->SetHeight(t.TileHeight[static_cast<std::size_t>(r)]);
    image->SetWidth(t.TileWidth[static_cast<std::size_t>(r)]);
    const QPointF at = MeldPlaceOf(t, r, s);
    image->Move(static_cast<float>(at.x()), static_cast<float>(at.y()));
    SetTileImage(c.View(), image->Index(), picture);
    StackMeldTile(r, kind, *image);
}

// A chi or peng: the seat's first two concealed tiles and the last discard become the meld, shown face up;
// the first tile left in the row moves to the row's end.
void LayChiOrPeng(Client& c, int r, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const int m = s.MeldWriteIndex;
    const int f = s.FirstConcealedSlot;
    const int n = s.ConcealedCount;

    TakeBackFromRiver(t);
    SlotAt(s, m - 2) = SlotAt(s, f);
    SlotAt(s, m - 1) = SlotAt(s, f + 1);
    SlotAt(s, m).Image = t.LastDiscardImage;
    // A chi's slots keep the state and code they had in the row; nothing reads them as a chi.
    if (action == ActionCode::Peng)
        for (int j = 0; j < 3; ++j) {
            TileSlot& slot = SlotAt(s, m - 2 + j);
            slot.State = SlotPeng;
            slot.Tile = tiles[static_cast<std::size_t>(j)];
        }
    SlotAt(s, f + n) = SlotAt(s, f + 2);
    s.ConcealedCount = static_cast<std::int16_t>(n - 2);
    s.FirstConcealedSlot = static_cast<std::int16_t>(f + 3);

    for (int j = 0; j < 3; ++j)
        LayMeldTile(c, r, MeldKind::ChiOrPeng, m - 2 + j, TilePicture(r, tiles[static_cast<std::size_t>(j)]));
    s.MeldWriteIndex = static_cast<std::int16_t>(m + 3);

    // The moved tile stands at its new slot's place in the row, as a delivery to that slot lays it; the
    // watched seat's keeps its place, right before the rest of its row.
    if (r == OwnSeat) return;
    const int last = f + n;
    if (Sprite* moved = SlotImage(c, SlotAt(s, last), "watched row tile")) {
        const auto handWidth = static_cast<float>(
            CInt(static_cast<float>(HandTileSizes[static_cast<std::size_t>(r)].width) * t.ScaleX));
        PlaceRowTile(c, r, last, moved->Index(), handWidth, 0);
    }
}

// A gang's tile raised over another stands this many design pixels higher.
constexpr float RaisedTile = 18;

// An exposed or concealed gang: the seat's first three concealed tiles become the meld and the fourth (the
// claimed discard, or the row's last tile) stands raised over the middle one. The next tile a seat receives
// is the replacement from the back of the wall.
void LayGang(Client& c, int r, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const bool concealed = action == ActionCode::ConcealedGang;
    const int m = s.MeldWriteIndex;
    const int f = s.FirstConcealedSlot;
    const int n = s.ConcealedCount;

    t.ReplacementDraw = 0;
    if (!concealed) TakeBackFromRiver(t);
    SlotAt(s, m) = SlotAt(s, f);
    SlotAt(s, m - 1) = SlotAt(s, f + 1);
    SlotAt(s, m - 2) = SlotAt(s, f + 2);
    if (concealed) t.LastDiscardImage = SlotAt(s, f + n - 1).Image;
    Sprite* fourth = SlotImage(c, TileSlot{0, 0, t.LastDiscardImage}, "watched gang tile");
    if (fourth != nullptr) fourth->BringToFront();
    s.ConcealedCount = static_cast<std::int16_t>(n - 3);
    s.FirstConcealedSlot = static_cast<std::int16_t>(f + 3);

    // Another seat's concealed gang lies face down; the watched player's shows the gang's tile throughout.
    const auto face = [&](int j) {
        if (concealed && r != OwnSeat) return LyingBackPicture(r);
        return TilePicture(r, r == OwnSeat ? tiles[2] : tiles[static_cast<std::size_t>(j)]);
    };
    for (int j = 0; j < 3; ++j) LayMeldTile(c, r, MeldKind::Gang, m - 2 + j, face(j));
    if (fourth != nullptr) {
        fourth->SetWidth(t.TileWidth[static_cast<std::size_t>(r)]);
        fourth->SetHeight(t.TileHeight[static_cast<std::size_t>(r)]);
        // Over the middle tile of the meld just laid; the top seat's is worked out from the slot alone.
        const QPointF middle = MeldPlaceOf(t, r, m - 1);
        fourth->Move(static_cast<float>(middle.x()), static_cast<float>(middle.y()) - RaisedTile * t.ScaleY);
        if (r == LeftSeat || r == RightSeat) fourth->BringToFront();
        SetTileImage(c.View(), fourth->Index(), face(2));
    }
    if (concealed) --s.ConcealedCount;
    s.MeldWriteIndex = static_cast<std::int16_t>(m + 3);
}

// A Red dragon (column 0) or wild tile (column 1) set aside above seat r's hand row, the column's n-th from
// the bottom, each 18 design pixels higher. The top seat's are placed and counted but not recorded, as
// nothing reads them; a column takes four tiles, a fifth recorded one is a RuntimeError.
void SetAside(Client& c, int r, Sprite* tile, std::int16_t image, bool wild, std::int16_t code) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    std::int16_t& count = wild ? s.WildAsideCount : s.RedAsideCount;
    const int n = count;
    if (r != TopSeat) {
        const int first = wild ? 4 : 0;
        auto& column = t.AsideImages[static_cast<std::size_t>(r)];
        column[static_cast<std::size_t>(CheckedIndex(first + n, first, first + 3, "set-aside column"))] =
            image;
    }
    ++count;
    if (tile == nullptr) return;

    const float sx = t.ScaleX;
    const float sy = t.ScaleY;
    const float w = t.TileWidth[static_cast<std::size_t>(r)];
    const float h = t.TileHeight[static_cast<std::size_t>(r)];
    const float up = RaisedTile * static_cast<float>(n) * sy;
    const float hx = s.HandX;
    const float hy = s.HandY;
    float left = hx;
    float top = hy - up;
    if (!wild && r == RightSeat) left = hx - 10 * sx;
    if (wild) {
        switch (r) {
            case OwnSeat:
                left = hx + w - 2;
                break;
            case LeftSeat:
                left = hx - 5 * sx;
                top = hy + h - 17 * sy - up;
                break;
            case TopSeat:
                left = hx - w;
                break;
            default:
                left = hx - 15 * sx;
                top = hy - (h - 17) - up;
                break;
        }
    }
    tile->Move(left, top);
    SetTileImage(c.View(), tile->Index(), TilePicture(r, code));
    if (r == LeftSeat)
        tile->SendToBack();
    else if (r == RightSeat)
        tile->BringToFront();
}

// An added gang: the tile stands raised over the middle tile of the seat's peng of it. Without such a peng
// it stays where it is.
void AddToPeng(Client& c, int r, Sprite* tile, std::int16_t code) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const int last = s.MeldWriteIndex - 5;
    for (int i = r == OwnSeat ? 1 : 2; i <= last; i += 3) {
        const TileSlot& slot = SlotAt(s, i);
        if (slot.State != SlotPeng || slot.Tile != code) continue;
        if (tile == nullptr) return;
        const int j = i + 1;
        const float sy = t.ScaleY;
        const float w = t.TileWidth[static_cast<std::size_t>(r)];
        const float h = t.TileHeight[static_cast<std::size_t>(r)];
        const auto k = static_cast<float>(j);
        switch (r) {
            case OwnSeat:
                tile->Move(s.HandX + k * (w - 2 * t.ScaleX), s.HandY - RaisedTile * sy);
                break;
            case LeftSeat:
                tile->Move(s.HandX - 5 * t.ScaleX * k, s.HandY + k * (h - 17 * sy) - 17 * sy);
                break;
            case TopSeat:
                tile->Move(s.HandX - k * w, s.HandY - RaisedTile * sy);
                break;
            default: {
                const Sprite* middle = SlotImage(c, SlotAt(s, j), "watched meld tile");
                const float left =
                    middle != nullptr ? middle->Left() : static_cast<float>(MeldPlaceOf(t, r, j).x());
                tile->Move(left, s.HandY - k * (h - 17 * sy) - 17 * sy);
                break;
            }
        }
        SetTileImage(c.View(), tile->Index(), TilePicture(r, code));
        return;
    }
}

// Action 64: the seat's last concealed tile is a Red dragon or a wild tile set aside above its row, or the
// tile that turns a peng into a gang. Its record is parked in the next meld's first slot, which the next
// meld overwrites; the first Red dragon's also in slot 0. The next tile a seat receives is the replacement.
void SetAsideOrAddGang(Client& c, int r, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    t.ReplacementDraw = 0;
    TileSlot& parked = SlotAt(s, s.MeldWriteIndex - 2);
    parked = SlotAt(s, s.FirstConcealedSlot + s.ConcealedCount - 1);
    Sprite* tile = SlotImage(c, parked, "watched set-aside tile");
    if (tile != nullptr) {
        tile->BringToFront();
        tile->SetHeight(t.TileHeight[static_cast<std::size_t>(r)]);
        tile->SetWidth(t.TileWidth[static_cast<std::size_t>(r)]);
    }
    --s.ConcealedCount;

    const std::int16_t code = tiles[2];
    if (code == RedDragon && s.RedAsideCount == 0) SlotAt(s, 0) = parked;
    // A Red dragon that is the wild tile too goes with the Red dragons.
    if (code == RedDragon)
        SetAside(c, r, tile, parked.Image, false, code);
    else if (code != t.WildTile)
        AddToPeng(c, r, tile, code);
    else
        SetAside(c, r, tile, parked.Image, true, code);
}

// The hand's first hu: every name on the score sheet green, the winner's red. A later hu changes nothing.
void MarkWinner(Client& c, int r) {
    TableState& t = c.table;
    if (t.Winner != -1) return;
    for (int k = 0; k < 4; ++k) c.resultWindows->SetScoreNameColour(k, ColourGreen);
    t.Winner = static_cast<std::int16_t>(r);
    c.resultWindows->SetScoreNameColour(r, ColourRed);
}

// The image a set-aside entry records, none for -1.
Sprite* AsideImage(Client& c, int r, int entry) {
    const std::int16_t image =
        c.table.AsideImages[static_cast<std::size_t>(r)]
                           [static_cast<std::size_t>(CheckedIndex(entry, 0, 7, "set-aside entry"))];
    return SlotImage(c, TileSlot{0, 0, image}, "watched set-aside tile");
}

// After an action 64 the side seats' set-aside columns come back over or under their rows: on the left the
// wild column over the row, the Red column under it where the wild column is as high, over it above; on the
// right both columns over the row.
void RestackSetAside(Client& c, int r) {
    SeatState& s = c.table.Seats[static_cast<std::size_t>(r)];
    const auto toFront = [&](int entry) {
        if (Sprite* image = AsideImage(c, r, entry)) image->BringToFront();
    };
    const auto toBack = [&](int entry) {
        if (Sprite* image = AsideImage(c, r, entry)) image->SendToBack();
    };
    if (r == LeftSeat) {
        if (SlotAt(s, 1).Image >= 0) SlotImage(c, SlotAt(s, 1), "watched slot 1")->SendToBack();
        for (int k = 1; k <= s.WildAsideCount - 1; ++k) toFront(4 + k);
        if (SlotAt(s, 0).Image >= 0) {
            for (int k = 0; k <= s.RedAsideCount - 1; ++k) toBack(k);
            if (s.RedAsideCount > s.WildAsideCount)
                for (int k = s.WildAsideCount; k <= s.RedAsideCount - 1; ++k) toFront(k);
        }
    } else if (r == RightSeat) {
        for (int k = 0; k <= s.WildAsideCount - 1; ++k) toFront(4 + k);
        for (int k = 0; k <= s.RedAsideCount - 1; ++k) toFront(k);
    }
}

// The side rows as their view overlaps them: on the left each later tile over the one before, on the right
// each under it.
void RestackSideRow(Client& c, int r) {
    if (r != LeftSeat && r != RightSeat) return;
    SeatState& s = c.table.Seats[static_cast<std::size_t>(r)];
    const int first = s.FirstConcealedSlot;
    const int end = first + s.ConcealedCount;
    for (int i = first; i < end; ++i)
        if (Sprite* image = SlotImage(c, SlotAt(s, i), "watched row tile")) image->SetVisible(false);
    for (int i = first; i < end; ++i) {
        Sprite* image = SlotImage(c, SlotAt(s, i), "watched row tile");
        if (image == nullptr) continue;
        image->SetVisible(true);
        if (r == LeftSeat)
            image->BringToFront();
        else
            image->SendToBack();
    }
}

}  // namespace

void WatchedTable::ShowWatchedAction(Client& c, std::int16_t action, std::uint8_t seat,
                                     std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    for (int r = 0; r < 4; ++r) UseTileSize(t, r, WatchedMeldSizes[static_cast<std::size_t>(r)]);

    TrappedToLobby(c, "a watched action", [&] {
        const int r = RelativeSeat(t.Own().Wind, seat);
        // The watched player's own actions go unannounced, and nothing is announced before the first table
        // snapshot of the run.
        if (r != OwnSeat && t.WallTileShown != 0) Announce(c, r, action, tiles);

        switch (action) {
            case ActionCode::Chi:
            case ActionCode::Peng:
                LayChiOrPeng(c, r, action, tiles);
                break;
            case ActionCode::ExposedGang:
            case ActionCode::ConcealedGang:
                LayGang(c, r, action, tiles);
                break;
            case ActionCode::AddedGang:
                SetAsideOrAddGang(c, r, tiles);
                break;
            case ActionCode::Hu:
                MarkWinner(c, r);
                break;
            default:
                break;
        }
        RestackSideRow(c, r);
        if (action == ActionCode::AddedGang) RestackSetAside(c, r);
    });
}

}  // namespace tovrak
