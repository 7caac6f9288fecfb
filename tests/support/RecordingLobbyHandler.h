// A window procedure for the lobby's messages that records what reaches it and answers as told.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/LobbyMessageHandler.h"
#include "protocol/LobbyLink.h"

namespace tovrak::test {

class RecordingLobbyHandler final : public LobbyMessageHandler {
public:
    struct Call {
        std::uint32_t message, wParam, lParam;
        bool operator==(const Call&) const = default;
    };
    std::uint32_t LobbyWndProc(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) override {
        calls.push_back({message, wParam, lParam});
        return onMessage ? onMessage(calls.back()) : 0;
    }
    std::vector<Call> calls;
    std::function<std::uint32_t(const Call&)> onMessage;
};

}  // namespace tovrak::test
