// The discard display: the spoken call, the last-discard record and another seat's tile at the centre.
#include "actions/DiscardDisplay.h"

#include "client/Traps.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "server/LobbyWindow.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "table/Helpers.h"
#include "client/Client.h"

namespace tovrak {

namespace {

// Long enough for the discard sound to be heard before the spoken call replaces it in the one buffer.
constexpr float DiscardPauseSeconds = 0.05f;

void SpeakDiscard(Client& c, int seat, std::int16_t tile) {
    if (!c.sound.SoundOn) return;
    const PlayerInfo& voice = c.link.PlayerInfo[static_cast<std::size_t>(seat)];
    const QString clip = DiscardClip(tile, DiscardSuitsExchangedFor(voice.DialectCode));
    PlaySoundFile(c.sound, SpokenCallName(c.sound.VoiceFolder, voice, clip), false);
}

}  // namespace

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
        SetTileImage(c, t.LastDiscardImage, TilePicture(r, tile));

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

}  // namespace tovrak
