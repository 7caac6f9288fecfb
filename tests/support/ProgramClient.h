// A client whose seams are the program's own from the moment it is made, as the composition root gives them;
// tests put their fakes in place of what they watch.
#pragma once

#include "app/ProgramServices.h"
#include "client/Client.h"

namespace tovrak::test {

struct ProgramClient : Client {
    explicit ProgramClient(Runtime& runtime) : Client(runtime) { UseProgramServices(*this); }
};

}  // namespace tovrak::test
