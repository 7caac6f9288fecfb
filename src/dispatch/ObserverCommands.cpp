// The game's rows at a watched table: where it differs from a player's, the watched table's own effects.
#include "actions/Announcements.h"
#include "actions/ClaimOffers.h"
#include "actions/HandEnd.h"
#include "actions/HandStart.h"
#include "actions/NewHandReset.h"
#include "actions/TableDepartures.h"
#include "actions/TableSnapshot.h"
#include "dispatch/CommandTables.h"
#include "observer/WatchedHand.h"
#include "protocol/DepartureCommands.h"
#include "protocol/HandEndCommands.h"
#include "protocol/HandStartCommands.h"
#include "protocol/ProfileDecoder.h"
#include "protocol/SnapshotCommands.h"
#include "protocol/TurnCommands.h"

namespace tovrak {

std::vector<CommandRow> ObserverGameRows() {
    return {
        // A hand starts.
        Row<DecodePlayerName, ReceiveWatchedPlayerName>(Command::PlayerName),
        Row<DecodeHandStart, StartWatchedHand>(Command::HandStart),
        Row<DecodeDeal, DealWatchedTiles>(Command::Deal),
        Row<DecodeDraw, DrawWatchedTile>(Command::Draw),
        Row<DecodeWildTile, NameWildTile>(Command::WildTile),
        Row<DecodeDealerAndState, SetDealerAndState>(Command::DealerAndState),
        Row<DecodeTableSnapshot, LaySnapshotSeat>(Command::TableSnapshot),
        // Turns.
        Row<DecodeDiscard, ReceiveWatchedDiscard>(Command::Discard),
        Row<DecodeClaimOptions, OfferTurn>(Command::ClaimOptions),
        Row<DecodeActionResult, AnnounceWatchedAction>(Command::ActionResult),
        Row<DecodeFlowerReplacement, AnnounceFlowerReplacement>(Command::FlowerReplacement),
        Row<DecodeRevealHand, LayWatchedHandOpen>(Command::RevealHand),
        // Player profiles.
        Row<DecodePlayerProfile, ReceiveWatchedProfile>(Command::PlayerProfile),
        // The end of a hand.
        Row<DecodeHandOver, SettleWatchedSeat>(Command::HandOver),
        Row<DecodeHandResult, TakeWatchedResultLine>(Command::HandResult),
        Row<DecodeReadyMark, ShowReadyMark>(Command::ReadyMark),
        // The table's status, departures and the server's notice.
        Row<DecodeTableStatus, ShowWatchedTableStatus>(Command::TableStatus),
        Row<DecodePlayerLeft, WatchedPlayerLeaves>(Command::PlayerLeft),
        Row<DecodeKickOrNotice, ShowServerNotice>(Command::KickOrNotice),
    };
}

const CommandTable& ObserverCommands() {
    // The watched table's dealer caption stays through the start button's reset, as through its hand start's.
    static const CommandTable table = ModeTable(ObserverGameRows(), ResetHandRecords);
    return table;
}

}  // namespace tovrak
