// Every command number of the game-server protocol that the client knows, received and sent, named once.
#pragma once

#include <cstdint>

namespace tovrak {

enum class Command : std::int16_t {
    // From the game server. Numbers not named here (0, 10-13, 25-28, 30-39, 42, 43, 47-90, 93 and above)
    // are the props plug-in's traffic.
    Deal = 1,
    Discard = 2,
    PlayerName = 3,
    HandStart = 4,
    Draw = 5,
    ClaimOptions = 6,
    ActionResult = 7,
    FlowerReplacement = 8,
    HandOver = 9,
    WildTile = 14,
    RevealHand = 15,
    TableStatus = 16,
    HandResult = 17,
    LoginReply = 18,
    Chat = 19,
    PlayerProfile = 20,
    PlayerLeft = 21,
    KickOrNotice = 22,
    ReadyMark = 23,
    ReconnectReply = 29,
    TableSnapshot = 40,
    DealerAndState = 41,
    PluginTraffic = 44,
    PluginFrame = 45,
    PluginScoreTraffic = 46,
    OwnCoins = 91,
    OtherCoins = 92,

    // To the game server. A number that travels both ways names one exchange, seen from the client's side.
    DiscardRequest = Discard,
    ActionRequest = ActionResult,
    Ready = TableStatus,
    Leave = TableStatus,
    Login = LoginReply,
    ChatLine = Chat,
    KeepAlive = 24,
    Reconnect = 28,
    PluginRequest = PluginFrame,
};

// The command number as the low byte of a frame's command field and as CommandRecord::Code carry it.
constexpr std::int16_t CodeOf(Command command) {
    return static_cast<std::int16_t>(command);
}
constexpr std::uint8_t ByteOf(Command command) {
    return static_cast<std::uint8_t>(command);
}

// The name of a received command as it reads here ("Deal", "Discard", ...); "PluginTraffic" for every
// number without a name of its own.
const char* CommandName(Command command);

}  // namespace tovrak
