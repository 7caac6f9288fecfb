// The discard display: the sounds, the last-discard record, another seat's tile at the centre with its
// announcement bubble, and the seen-tile count.
#include "actions/DiscardDisplay.h"

#include "actions/SeatBubbles.h"
#include "actions/SeenTiles.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "protocol/LobbyLink.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Long enough for the discard sound to be heard before the spoken call replaces it in the one buffer.
constexpr float DiscardPauseSeconds = 0.05f;

// The announcement bubble beside the opponent r (1 to 3) who discarded, and no other bubble.
void ShowAnnouncementBubble(Client& c, int r) {
    TableControls& w = c.controls;
    const float sx = c.table.ScaleX;
    const float sy = c.table.ScaleY;
    Sprite& bubble = w.tsSpeak[r - 1];
    float left = 0, top = 0;
    switch (r) {
        case LeftSeat:
            left = 8 * sx;
            top = 280 * sy;
            break;
        case TopSeat: {
            const Sprite& avatar = w.Tou[TopSeat];
            left = avatar.Left() + 0.8f * avatar.Width() - 60 * sy;
            top = avatar.Top() + 0.8f * avatar.Height() + 65 * sy;
            break;
        }
        default:
            left = 936 * sx;
            top = 280 * sy;
            break;
    }
    LoadGifResource(*c.pictureSource, c.pictures.DiscardBubbleImageIds(r - 1), bubble);
    // The bubble stretches its picture to the size it was last given, and the flower word it also shows is
    // larger: it takes the size of the picture it now shows, which comes at the full table's size whatever
    // the scale. One that never had a picture keeps its size and shows nothing.
    float width = bubble.Width(), height = bubble.Height();
    if (bubble.HasPicture()) {
        width = static_cast<float>(bubble.Picture().width()) * sx;
        height = static_cast<float>(bubble.Picture().height()) * sy;
    }
    bubble.Move(left, top, width, height);
    RaiseSeatBubble(c, r);
}

}  // namespace

void SpeakDiscard(Client& c, int seat, std::int16_t tile) {
    if (!c.sound.SoundOn) return;
    const PlayerInfo& voice = c.link.PlayerInfo[static_cast<std::size_t>(seat)];
    const QString clip = DiscardClip(tile, DiscardSuitsExchangedFor(voice.DialectCode));
    PlaySoundFile(c.sound, SpokenCallName(c.sound.VoiceFolder, voice, clip), false);
}

void ShowDiscard(Client& c, std::uint8_t seat, std::int16_t tile) {
    TableState& t = c.table;
    t.LastDiscardTile = tile;
    if (tile == 0) return;

    SleepSeconds(c.rt, DiscardPauseSeconds);
    const int r = t.SeatOfWind(seat);
    SpeakDiscard(c, r, tile);
    // From here on a failure ends the program with the lobby restored, whoever called.
    TrappedToLobby(c, "the discard display", [&] {
        t.LastDiscardSeat = static_cast<std::uint8_t>(r);
        if (r == OwnSeat) return;

        // The centre tile has the size it keeps in the river, turned to face its seat.
        UseTileSize(t, r, RiverTileSizes[r]);
        SeatState& s = t.Seats[r];
        const int last =
            CheckedIndex(s.FirstConcealedSlot + s.ConcealedCount - 1, 0, SlotCount - 1, "concealed slot");
        t.LastDiscardImage = s.Slots[static_cast<std::size_t>(last)].Image;
        // The control itself, so a slot without an image (-1) fails here rather than showing nothing.
        Sprite& image = c.controls.MJ_Image[t.LastDiscardImage];
        SetTileImage(c.View(), t.LastDiscardImage, TilePicture(r, tile));

        const float width = t.TileWidth[r];
        const float height = t.TileHeight[r];
        image.Move((c.controls.Pic1.Width() - width) / 2, (c.controls.Pic1.Height() - height) / 2, width,
                   height);
        // The right seat's tiles lie behind the ones before them in its view; the others' in front.
        if (r == RightSeat)
            image.SendToBack();
        else
            image.BringToFront();
        --s.ConcealedCount;
    });
}

void ReceiveDiscard(Client& c, const DiscardReport& discard) {
    const std::uint8_t seat = discard.seat;
    const std::int16_t tile = discard.tile;
    PlayEffect(c.sound, Sound::Discard);
    ShowDiscard(c, seat, tile);

    if (discard.announced) {
        const int r = c.table.SeatOfWind(seat);
        if (r != OwnSeat) ShowAnnouncementBubble(c, r);
    }
    BringBubblesToFront(c.controls);
    CountSeenDiscard(c.table, tile);
}

}  // namespace tovrak
