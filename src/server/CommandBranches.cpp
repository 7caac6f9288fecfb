// The routing of the game commands to the branches that decode them.
#include "server/GameCommandBranches.h"

#include "server/DepartureCommands.h"
#include "server/HandEndCommands.h"
#include "server/HandStartCommands.h"
#include "server/PlayerProfile.h"
#include "server/SnapshotCommands.h"
#include "server/TurnCommands.h"

namespace tovrak {

// Decides which received commands belong to the table's branches and hands each to the function
// that carries it out. The dispatcher's Route asks IsGameCommand first and calls Handle only on
// true; other commands go through its own switch, which ends in the plugin traffic branch. The two
// lists here must therefore agree: a command missing from the first never reaches Handle, and one
// missing from the second is dropped without a word.
bool IsGameCommand(Command command) {
    switch (command) {
        case Command::Deal:
        case Command::Discard:
        case Command::PlayerName:
        case Command::HandStart:
        case Command::Draw:
        case Command::ClaimOptions:
        case Command::ActionResult:
        case Command::FlowerReplacement:
        case Command::HandOver:
        case Command::WildTile:
        case Command::RevealHand:
        case Command::TableStatus:
        case Command::HandResult:
        case Command::PlayerProfile:
        case Command::PlayerLeft:
        case Command::KickOrNotice:
        case Command::ReadyMark:
        case Command::TableSnapshot:
        case Command::DealerAndState:
            return true;
        default:
            return false;
    }
}

// The record is passed on by reference, and some branches change it: OnHandOver, for one, masks
// Seat to its low four bits in place. Nothing is caught here, so an error such as the one
// OnPlayerLeft throws travels up to the trap in DoCommand.
void GameCommandBranches::Handle(Command command, Client& c, CommandRecord& r) {
    switch (command) {
        // A hand starts.
        case Command::Deal:
            return OnDeal(c, r);
        case Command::PlayerName:
            return OnPlayerName(c, r);
        case Command::HandStart:
            return OnHandStart(c, r);
        case Command::Draw:
            return OnDraw(c, r);
        case Command::WildTile:
            return OnWildTile(c, r);
        case Command::DealerAndState:
            return OnDealerAndState(c, r);
        case Command::TableSnapshot:
            return OnTableSnapshot(c, r);
        // Turns.
        case Command::Discard:
            return OnDiscard(c, r);
        case Command::ClaimOptions:
            return OnClaimOptions(c, r);
        case Command::ActionResult:
            return OnActionResult(c, r);
        case Command::FlowerReplacement:
            return OnFlowerReplacement(c, r);
        case Command::RevealHand:
            return OnRevealHand(c, r);
        // Player profiles.
        case Command::PlayerProfile:
            return OnPlayerProfile(c, r);
        // The end of a hand.
        case Command::HandOver:
            return OnHandOver(c, r);
        case Command::HandResult:
            return OnHandResult(c, r);
        case Command::ReadyMark:
            return OnReadyMark(c, r);
        // The table's status, departures and the server's notice.
        case Command::TableStatus:
            return OnTableStatus(c, r);
        case Command::PlayerLeft:
            return OnPlayerLeft(c, r);
        case Command::KickOrNotice:
            return OnKickOrNotice(c, r);
        // Reached only by a command that IsGameCommand does not list, or by one added there
        // without a case here.
        default:
            return;
    }
}

}  // namespace tovrak
