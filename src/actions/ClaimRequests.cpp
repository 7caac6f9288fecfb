// The own seat's claim requests and the own spoken call.
#include "actions/ClaimRequests.h"

#include "client/Client.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"

namespace tovrak {

namespace {

// The peng's marker at frame byte 17; every other claim leaves the byte 0.
constexpr std::uint8_t PengExtra = 2;

// Bits above the low twelve are dropped before the marker goes in, so 0x1023 is sent as 0x2023.
std::int16_t ClaimWord(int tile) {
    return static_cast<std::int16_t>((tile & 0xFFF) | ClaimMarker);
}

TileSlot& OwnSlot(Client& c, int slot) {
    return c.table.Own().Slots[CheckedIndex(slot, 0, SlotCount - 1, "own slot")];
}

// The next meld's last slot, v; its first slot v - 2 must be a slot too.
int NextMeldEnd(const Client& c) {
    // The index names the meld's end, not its start: 5 means slots 3, 4 and 5. Both ends are
    // checked before the caller writes a slot, so an index below 2 fails with the table untouched.
    const int v = c.table.Own().MeldWriteIndex;
    CheckedIndex(v - 2, 0, SlotCount - 1, "own meld slot");
    return CheckedIndex(v, 0, SlotCount - 1, "own meld slot");
}

// Slot `to` takes slot `from` whole, then the meld's state.
void CopySlot(Client& c, int from, int to, std::int16_t state) {
    TileSlot& target = OwnSlot(c, to);
    // The assignment brings the source's state along, so the meld's state has to be set after it.
    // The source slot keeps its own tile and state.
    target = OwnSlot(c, from);
    target.State = state;
}

// The claimed discard itself in slot v.
void PutDiscard(Client& c, int v, int tile, std::int16_t state) {
    TileSlot& target = OwnSlot(c, v);
    target.Tile = static_cast<std::int16_t>(tile);
    target.State = state;
    target.Image = c.table.LastDiscardImage;
}

void SendClaim(Client& c, std::int16_t action, int tile1, int tile2, int tile3, std::uint8_t extra) {
    CommandRecord claim{CodeOf(Command::ActionRequest),
                        0,
                        c.table.Own().Wind,
                        0,
                        {action, ClaimWord(tile1), ClaimWord(tile2), ClaimWord(tile3)}};
    SendCmd(c.link, c.scheduler, claim, extra);
}

void SendMeld(Client& c, std::int16_t action, int tile1, int tile2, int tile3, std::uint8_t extra = 0) {
    SendClaim(c, action, tile1, tile2, tile3, extra);
    // Set only once SendClaim has returned, so a throw there leaves the offer unanswered.
    // OwnClaimOptions clears it at the next own offer.
    c.scheduler.RequestPending = -1;
}

}  // namespace

void SendChi(Client& c, int a, int b) {
    const int v = NextMeldEnd(c);
    CopySlot(c, a, v - 2, SlotChi);
    CopySlot(c, b, v - 1, SlotChi);
    PutDiscard(c, v, c.table.LastDiscardTile, SlotChi);
    const auto& meld = c.table.Own().Slots;
    // The claimed tile goes last even when it is the middle of the sequence: with 4 and 6 in hand
    // and a 5 claimed, the words are 4, 6, 5.
    SendMeld(c, ActionCode::Chi, meld[v - 2].Tile, meld[v - 1].Tile, meld[v].Tile);
}

void SendPeng(Client& c, int tile) {
    tile &= 0xFF;
    const SeatState& own = c.table.Own();
    const int first = own.FirstConcealedSlot;
    const int end = first + own.ConcealedCount;
    int pair = -1;
    // The search ends at the first slot holding the tile and tests only its right neighbour, so
    // equal tiles must lie side by side in the row. The bound on k + 1 keeps a slot past the row
    // from completing a pair.
    for (int k = first; k < end; ++k) {
        if (OwnSlot(c, k).Tile != tile) continue;
        if (k + 1 < end && OwnSlot(c, k + 1).Tile == tile) pair = k;
        break;
    }
    if (pair >= 0) {
        const int v = NextMeldEnd(c);
        CopySlot(c, pair, v - 2, SlotPeng);
        CopySlot(c, pair + 1, v - 1, SlotPeng);
        PutDiscard(c, v, tile, SlotPeng);
    }
    SendMeld(c, ActionCode::Peng, tile, tile, tile, PengExtra);
}

void SendExposedGang(Client& c, int s) {
    const int v = NextMeldEnd(c);
    for (int i = 0; i < 3; ++i) CopySlot(c, s + i, v - 2 + i, SlotExposedGang);
    const int tile = c.table.LastDiscardTile;
    SendMeld(c, ActionCode::ExposedGang, tile, tile, tile);
}

void SendAddedGang(Client& c, int s) {
    const int v = NextMeldEnd(c);
    CopySlot(c, s, v - 2, SlotAddedGang);
    // Read back from the copy just made; slots v - 1 and v keep what they held.
    const int tile = c.table.Own().Slots[v - 2].Tile;
    SendMeld(c, ActionCode::AddedGang, tile, tile, tile);
}

void SendConcealedGang(Client& c, int s) {
    const int v = NextMeldEnd(c);
    // Three slots stand for four tiles, and the row itself is not shortened here: ConcealedCount
    // stays as it was.
    for (int i = 0; i < 3; ++i) CopySlot(c, s + i, v - 2 + i, SlotConcealedGang);
    const int tile = OwnSlot(c, s).Tile;
    SendMeld(c, ActionCode::ConcealedGang, tile, tile, tile);
}

void SendHu(Client& c) {
    // Built directly rather than through SendClaim, because ClaimWord would turn the three zero
    // words into bare markers.
    CommandRecord hu{CodeOf(Command::ActionRequest), 0, c.table.Own().Wind, 0, {ActionCode::Hu, 0, 0, 0}};
    SendCmd(c.link, c.scheduler, hu);
}

void SpeakOwnCall(Client& c, Call call, ClipSet set) {
    if (!c.sound.SoundOn) return;
    const QString clip = ClaimClip(call, set);
    PlaySoundFile(c.sound, SpokenCallName(c.sound.VoiceFolder, c.link.PlayerInfo[OwnSeat], clip), false);
    SetSoundVolume(c.sound, FullSoundVolume);
}

}  // namespace tovrak
