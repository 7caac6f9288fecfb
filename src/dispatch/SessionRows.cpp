// The session's rows, the same at a player's table and at a watched one, and the tables the modes make of
// them.
#include "actions/Session.h"
#include "chat/ReceivedChat.h"
#include "dispatch/CommandTables.h"
#include "protocol/SessionCommands.h"

namespace tovrak {

std::vector<CommandRow> SessionRows() {
    return {
        Row<DecodeLoginReply, ReceiveLoginReply>(Command::LoginReply),
        Row<DecodeChat, ReceiveChat>(Command::Chat),
        Row<DecodeReconnectReply, ReceiveReconnectReply>(Command::ReconnectReply),
        Row<DecodePluginTraffic, PassPluginScores>(Command::PluginScoreTraffic),
        Row<DecodeCoins, AddOwnCoins>(Command::OwnCoins),
        Row<DecodeCoins, AddOtherCoins>(Command::OtherCoins),
    };
}

CommandTable ModeTable(const std::vector<CommandRow>& gameRows, HandDataReset resetHandData) {
    std::vector<CommandRow> rows = SessionRows();
    rows.insert(rows.end(), gameRows.begin(), gameRows.end());
    // 44, 45 and every number without a row.
    return CommandTable(rows, Row<DecodePluginTraffic, PassPluginTraffic>(Command::PluginTraffic).run,
                        resetHandData);
}

}  // namespace tovrak
