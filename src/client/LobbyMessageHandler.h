// What the table window does with the lobby's messages, as the lobby link hands them over.
#pragma once

#include <cstdint>

namespace tovrak {

// What the table window does with the lobby's messages. The plain form below acts on none of them; a test
// puts a recording one in its place.
class LobbyMessageHandler {
public:
    virtual ~LobbyMessageHandler() = default;
    // Runs inside an entry point of the client; its result is the answer a waiting sender gets.
    virtual std::uint32_t LobbyWndProc(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) = 0;
};

// No message changes anything: each is taken and answered 0, as the default procedure answers a message
// it does not know.
class IgnoreLobbyMessages final : public LobbyMessageHandler {
public:
    std::uint32_t LobbyWndProc(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
};

}  // namespace tovrak
