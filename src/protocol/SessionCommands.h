// The frames of the session rather than the game, decoded: the login reply (18), a chat line (19), the
// reconnect reply (29), the props plug-in's traffic (44, 45, 46 and every number without a name) and the
// coin updates (91, 92); and what every received frame tells the dispatcher.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "protocol/Commands.h"
#include "state/LinkState.h"
#include "state/ServerFrame.h"

namespace tovrak {

// The login's answer: 1 accepted, 2 the game could not start, anything else refused; the turn limit's bits,
// the number of time-outs that start away mode, and the small browser pane's page.
struct LoginReplyReport {
    std::int16_t result = 0;
    std::int16_t turnLimit = 0;
    std::int16_t timeoutLimit = 0;
    QString adPage;
};

// A chat line as the server sends it.
struct ReceivedChatLine {
    std::uint8_t senderWind = 0;  // the sender's wind bit
    int phraseList = 0;           // 1 or 2: a quick phrase of that list; anything else a typed line
    int phraseNumber = 0;         // the phrase's number in its list, from 1
    QString text;                 // the line as the chat log shows it, before the filter
};

// A frame the props plug-in gets whole, as it came.
struct PluginTrafficReport {
    ServerFrame frame{};
};

// A command-19 frame: a chat line, or, marked at [236] as 272 or 260, the plug-in's own traffic.
struct ChatReport {
    bool pluginTraffic = false;
    ReceivedChatLine line;
    PluginTrafficReport traffic;
};

// The reconnect's answer: accepted when word 3 is 1.
struct ReconnectReplyReport {
    bool accepted = false;
};

// A change of coins: the amount, negative when the sign byte [16] is set; for another player the account
// name as raw bytes, from [25] to the first zero byte (a lead byte at [41] takes its trail byte with it).
struct CoinsReport {
    double change = 0;
    QByteArray account;
};

LoginReplyReport DecodeLoginReply(const ServerFrame& frame);
ChatReport DecodeChat(const ServerFrame& frame);
ReconnectReplyReport DecodeReconnectReply(const ServerFrame& frame);
PluginTrafficReport DecodePluginTraffic(const ServerFrame& frame);
CoinsReport DecodeCoins(const ServerFrame& frame);

// The command a received frame carries: byte [3] alone.
Command CommandOf(const ServerFrame& frame);

// Every frame but the reconnect reply brings the server's stamp, which the client echoes from then on.
void KeepSessionStamp(LinkState& link, const ServerFrame& frame);

}  // namespace tovrak
