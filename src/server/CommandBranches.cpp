// The game branches of the command dispatcher that are not built yet: each takes its frame and does
// nothing. The work that builds a branch moves its method into a file of its own.
#include "server/CommandBranches.h"

namespace tovrak {

void GameCommandBranches::HandOver(Client&, CommandRecord&) {}
void GameCommandBranches::HandResult(Client&, CommandRecord&) {}
void GameCommandBranches::ReadyMark(Client&, CommandRecord&) {}
void GameCommandBranches::TableStatus(Client&, CommandRecord&) {}
void GameCommandBranches::PlayerLeft(Client&, CommandRecord&) {}
void GameCommandBranches::KickOrNotice(Client&, CommandRecord&) {}
void GameCommandBranches::TableSnapshot(Client&, CommandRecord&) {}

}  // namespace tovrak
