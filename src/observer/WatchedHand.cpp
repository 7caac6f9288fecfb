// What the watched table's frames do, built from the player's table's steps where the two agree.
#include "observer/WatchedHand.h"

#include "actions/Announcements.h"
#include "actions/HandEnd.h"
#include "actions/HandReveal.h"
#include "actions/HandStart.h"
#include "actions/NewHandReset.h"
#include "actions/OwnMelds.h"
#include "actions/PlayerSeats.h"
#include "actions/ScoreSheet.h"
#include "actions/SeatBubbles.h"
#include "actions/TableDepartures.h"
#include "client/Client.h"
#include "client/ObserverServices.h"
#include "sound/SoundPlayback.h"
#include "table/HandSort.h"
#include "table/Helpers.h"

namespace tovrak {

// The name is stored under its wind first, so the seating by name that follows already has it to
// work with.
void ReceiveWatchedPlayerName(Client& c, const PlayerNameReport& name) {
    StorePlayerName(c.table, name.wind, name.name);
    SeatPlayersByName(c);
}

// The reset stands between the two shared steps: run after PlayHandStart, it could wipe what the
// report had just set.
void StartWatchedHand(Client& c, const HandStartReport& start) {
    BeginHand(c);
    ResetTableForWatchedHand(c);
    PlayHandStart(c, start);
}

// Handed as the delivery step to both DealTilesBy and DrawTileBy, so every tile of a watched hand
// ends in ReceiveWatchedTiles, which tells a draw from a deal by the count alone.
void DeliverToWatchedTable(Client& c, std::uint8_t seat, std::uint8_t count,
                           std::array<std::int16_t, 4>& tiles) {
    c.observer->ReceiveWatchedTiles(c, seat, count, tiles);
}

void DealWatchedTiles(Client& c, const DealReport& deal) {
    DealTilesBy(c, deal, DeliverToWatchedTable);
}

void DrawWatchedTile(Client& c, const DrawReport& draw) {
    DrawTileBy(c, draw, DeliverToWatchedTable);
}

// The image passed here is still the previous discard's. ShowWatchedDiscard ignores that argument
// and records the new image itself.
void ReceiveWatchedDiscard(Client& c, const DiscardReport& discard) {
    PlayEffect(c.sound, Sound::Discard);
    c.observer->ShowWatchedDiscard(c, discard.seat, discard.tile, c.table.LastDiscardImage);
}

// The report is const while ShowWatchedAction takes its tiles by mutable reference, hence the
// local copy. The bubbles are raised last because laying melds brings tile sprites to the front.
void AnnounceWatchedAction(Client& c, const ActionResultReport& action) {
    std::array<std::int16_t, 3> tiles = action.tiles;
    c.observer->ShowWatchedAction(c, action.action, action.seat, tiles);
    BringBubblesToFront(c.controls);
}

void LayWatchedOwnRowOpen(Client& c) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    SortHand(c.View(), OwnSeat, own.ConcealedCount);
    // The sort comes first, so the slots are read in their final order. With first slot 3 and 11
    // tiles, k runs from 3 to 13; an empty row runs no pass.
    for (int k = own.FirstConcealedSlot; k <= own.FirstConcealedSlot + own.ConcealedCount - 1; ++k) {
        const TileSlot& slot = SlotAt(own, k);
        // Once a wild tile is named the sort repaints only the tiles that moved, as a player's face-up row
        // needs; the watched row still stands as backs, so every tile is given its face.
        if (slot.Tile != 0) SetTileImage(c.View(), slot.Image, RowPicture(OwnSeat, slot.Tile));
        Sprite& image = c.controls.MJ_Image[slot.Image];
        image.SetWidth(t.TileWidth[OwnSeat]);
        image.SetHeight(t.TileHeight[OwnSeat]);
    }
}

void LayWatchedHandOpen(Client& c, const RevealHandReport& reveal) {
    LayHandOpenBy(c, reveal, LayWatchedOwnRowOpen);
}

// Profiles are kept in order of arrival, not by seat; LoadWatchedTable later places them by wind.
// The counter is a reference into the link, so it carries over from one frame to the next.
void ReceiveWatchedProfile(Client& c, const DecodedProfile& profile) {
    OpenProfile(c, profile);
    // The watched table is set up from its four profiles together, once the fourth is in.
    int& k = c.link.ObserverProfileCount;
    if (k == 4) throw RuntimeError("a fifth profile of the watched table");
    c.link.ObserverProfiles[static_cast<std::size_t>(k)] = {profile.Seat, profile.Info};
    // The first three calls raise the count to 1, 2 and 3 and stop here. The fourth makes it 4 and
    // goes on, and the count stays at 4, which is what the check above refuses.
    if (++k < 4) return;
    c.observer->LoadWatchedTable(c);
    SeatProfile(c, profile, ResetTableForWatchedHand);
}

// Fills the countdown argument that SettleHandOver and LayOutScoreSheet require, so both run in
// full and start nothing.
void NoNextHandCountdown(Client&, std::int16_t) {}

void SettleWatchedSeat(Client& c, const HandOverReport& handOver) {
    SettleHandOver(c, handOver, NoNextHandCountdown);
}

void ShowWatchedScoreSheet(Client& c) {
    LayOutScoreSheet(c, NoNextHandCountdown);
}

void TakeWatchedResultLine(Client& c, const HandResultReport& line) {
    TakeResultLineBy(c, line, ShowWatchedScoreSheet);
}

// The wait comes before the status is looked at, so it applies to all of them. Any value other
// than 0, 1 or 2 takes the short-of-coins path and ends the program.
void ShowWatchedTableStatus(Client& c, const TableStatusReport& report) {
    WaitForStatus(c);
    switch (report.status) {
        case 0:
            TakeStatusTail(c);
            return ShowStatusWealth(c, report);
        case 1:
            // A status that names nobody ends nothing.
            if (PlayersLeft(c, report)) EndWatching(c);
            return;
        case 2:
            return NewSeating(c, report);
        default:
            ShortOfCoins(c, report);
            return EndWatching(c);
    }
}

// EndWatching has to come last, since it ends the program.
void WatchedPlayerLeaves(Client& c, const PlayerLeftReport& left) {
    LeaveSeat(c, left);
    RearmStatusTail(c);
    EndWatching(c);
}

void EndWatching(Client& c) {
    c.rt.boxes.Show(DepartureText::ObserverEnds, QStringLiteral("Tolvan麻将"), MessageBoxes::Icon::None);
    c.rt.EndProgram(0);
}

}  // namespace tovrak
