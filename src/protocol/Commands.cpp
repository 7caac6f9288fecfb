// The names of the received commands, for the dispatch table's mistakes and for tests that record rows.
#include "protocol/Commands.h"

namespace tovrak {

// Maps a command value to the fixed text used for it in messages and test records. One switch
// covers it, and each branch returns a string literal, so the result is never null, needs no
// freeing and stays valid for the whole run. Sent aliases share a number with a received command,
// so they come out under the received name: Leave and Ready are both 16 and give "TableStatus".
const char* CommandName(Command command) {
    switch (command) {
        case Command::Deal:
            return "Deal";
        case Command::Discard:
            return "Discard";
        case Command::PlayerName:
            return "PlayerName";
        case Command::HandStart:
            return "HandStart";
        case Command::Draw:
            return "Draw";
        case Command::ClaimOptions:
            return "ClaimOptions";
        case Command::ActionResult:
            return "ActionResult";
        case Command::FlowerReplacement:
            return "FlowerReplacement";
        case Command::HandOver:
            return "HandOver";
        case Command::WildTile:
            return "WildTile";
        case Command::RevealHand:
            return "RevealHand";
        case Command::TableStatus:
            return "TableStatus";
        case Command::HandResult:
            return "HandResult";
        case Command::LoginReply:
            return "LoginReply";
        case Command::Chat:
            return "Chat";
        case Command::PlayerProfile:
            return "PlayerProfile";
        case Command::PlayerLeft:
            return "PlayerLeft";
        case Command::KickOrNotice:
            return "KickOrNotice";
        case Command::ReadyMark:
            return "ReadyMark";
        case Command::KeepAlive:
            return "KeepAlive";
        // 28 is declared among the sent commands but has its own label here, so it does not fall
        // to the default.
        case Command::Reconnect:
            return "Reconnect";
        case Command::ReconnectReply:
            return "ReconnectReply";
        case Command::TableSnapshot:
            return "TableSnapshot";
        case Command::DealerAndState:
            return "DealerAndState";
        case Command::PluginFrame:
            return "PluginFrame";
        case Command::PluginScoreTraffic:
            return "PluginScoreTraffic";
        case Command::OwnCoins:
            return "OwnCoins";
        case Command::OtherCoins:
            return "OtherCoins";
        // Takes 44 and any number without an enumerator, such as 50 cast to Command.
        default:
            return "PluginTraffic";
    }
}

}  // namespace tovrak
