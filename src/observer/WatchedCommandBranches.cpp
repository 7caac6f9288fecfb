// The observer's game branches.
#include "observer/WatchedCommandBranches.h"

namespace tovrak {

void WatchedCommandBranches::Handle(Command command, Client& c, CommandRecord& record) {
    player_.Handle(command, c, record);
}

}  // namespace tovrak
