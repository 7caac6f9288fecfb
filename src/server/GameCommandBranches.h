// The game branches of a player's table.
#pragma once

#include "client/CommandBranches.h"

namespace tovrak {

class GameCommandBranches final : public CommandBranches {
public:
    void Handle(Command command, Client& c, CommandRecord& record) override;
};

}  // namespace tovrak
