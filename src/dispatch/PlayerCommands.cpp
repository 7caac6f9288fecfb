// The game's rows at a player's table.
#include "actions/Announcements.h"
#include "actions/ClaimOffers.h"
#include "actions/DiscardDisplay.h"
#include "actions/HandEnd.h"
#include "actions/HandReveal.h"
#include "actions/HandStart.h"
#include "actions/NewHandReset.h"
#include "actions/PlayerSeats.h"
#include "actions/TableDepartures.h"
#include "actions/TableSnapshot.h"
#include "dispatch/CommandTables.h"
#include "protocol/DepartureCommands.h"
#include "protocol/HandEndCommands.h"
#include "protocol/HandStartCommands.h"
#include "protocol/ProfileDecoder.h"
#include "protocol/SnapshotCommands.h"
#include "protocol/TurnCommands.h"

namespace tovrak {

// Lists the player's table as pairs of decoder and effect: a Deal frame, for example, is read by
// DecodeDeal and the result goes to DealTiles. The order of rows does not matter, since the table
// is indexed by command byte. A command named here must not also stand in SessionRows, because
// ModeTable joins the two lists and the constructor throws on a repeat. Removing a row does not
// silence its command; those frames then go to PassPluginTraffic.
std::vector<CommandRow> PlayerGameRows() {
    return {
        // A hand starts.
        Row<DecodePlayerName, ReceivePlayerName>(Command::PlayerName),
        Row<DecodeHandStart, StartHand>(Command::HandStart),
        Row<DecodeDeal, DealTiles>(Command::Deal),
        Row<DecodeDraw, DrawTile>(Command::Draw),
        Row<DecodeWildTile, NameWildTile>(Command::WildTile),
        Row<DecodeDealerAndState, SetDealerAndState>(Command::DealerAndState),
        Row<DecodeTableSnapshot, LaySnapshotSeat>(Command::TableSnapshot),
        // Turns.
        Row<DecodeDiscard, ReceiveDiscard>(Command::Discard),
        Row<DecodeClaimOptions, OfferTurn>(Command::ClaimOptions),
        Row<DecodeActionResult, AnnounceAction>(Command::ActionResult),
        Row<DecodeFlowerReplacement, AnnounceFlowerReplacement>(Command::FlowerReplacement),
        Row<DecodeRevealHand, LayHandOpen>(Command::RevealHand),
        // Player profiles.
        Row<DecodePlayerProfile, ReceivePlayerProfile>(Command::PlayerProfile),
        // The end of a hand.
        Row<DecodeHandOver, SettleSeat>(Command::HandOver),
        Row<DecodeHandResult, TakeResultLine>(Command::HandResult),
        Row<DecodeReadyMark, ShowReadyMark>(Command::ReadyMark),
        // The table's status, departures and the server's notice.
        Row<DecodeTableStatus, ShowTableStatus>(Command::TableStatus),
        Row<DecodePlayerLeft, PlayerLeavesTable>(Command::PlayerLeft),
        Row<DecodeKickOrNotice, ShowServerNotice>(Command::KickOrNotice),
    };
}

const CommandTable& PlayerCommands() {
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    // A repeated command therefore shows up as a std::logic_error from that first call.
    // ResetHandData is the player's reset, where the observer's table passes ResetHandRecords.
    static const CommandTable table = ModeTable(PlayerGameRows(), ResetHandData);
    return table;
}

}  // namespace tovrak
