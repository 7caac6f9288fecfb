// The game branches of an observer: the dispatcher runs these instead of a player's when the client starts
// watching another player's table. The watched table shares the player's decoding; what it draws differently
// goes through ObserverServices.
#pragma once

#include "client/CommandBranches.h"
#include "server/GameCommandBranches.h"

namespace tovrak {

class WatchedCommandBranches final : public CommandBranches {
public:
    void Handle(Command command, Client& c, CommandRecord& record) override;

private:
    GameCommandBranches player_;
};

}  // namespace tovrak
