// The watched table's actions: the announcement beside the acting seat, the melds laid from its concealed
// row and the claimed discard, and the side rows stacked again after every action.
#include "actions/ActionAnnouncement.h"
#include "actions/OwnMelds.h"
#include "client/Client.h"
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

// The left seat's meld tiles each over the one before, the right seat's each under it.
void StackMeldTile(int r, Sprite& image) {
    if (r == LeftSeat)
        image.BringToFront();
    else if (r == RightSeat)
        image.SendToBack();
}

// Meld slot s of seat r at the meld size and place, showing `picture`.
void LayMeldTile(Client& c, int r, int s, int picture) {
    TableState& t = c.table;
    Sprite* image = SlotImage(c, SlotAt(t.Seats[static_cast<std::size_t>(r)], s), "watched meld tile");
    if (image == nullptr) return;
    image->SetHeight(t.TileHeight[static_cast<std::size_t>(r)]);
    image->SetWidth(t.TileWidth[static_cast<std::size_t>(r)]);
    const QPointF at = MeldPlaceOf(t, r, s);
    image->Move(static_cast<float>(at.x()), static_cast<float>(at.y()));
    SetTileImage(c, image->Index(), picture);
    StackMeldTile(r, *image);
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
        LayMeldTile(c, r, m - 2 + j, TilePicture(r, tiles[static_cast<std::size_t>(j)]));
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
        if (r != OwnSeat && (c.modes.ObserverMode == 0 || t.WallTileShown != 0))
            Announce(c, r, action, tiles);

        switch (action) {
            case ActionCode::Chi:
            case ActionCode::Peng:
                LayChiOrPeng(c, r, action, tiles);
                break;
            default:
                break;
        }
        RestackSideRow(c, r);
    });
}

}  // namespace tovrak
