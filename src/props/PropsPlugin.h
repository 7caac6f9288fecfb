// The props plug-in as the client calls it: the members, their arguments and the results the client uses.
// The props subsystem loads it; every call is made only while PropsState > 0.
#pragma once

#include <cstdint>

#include "server/ServerFrame.h"

namespace tovrak {

class PropsPlugin {
public:
    virtual ~PropsPlugin() = default;
    // A whole received frame of the plug-in's own traffic; the plug-in may read and change it.
    virtual void Rec_MSG(ServerFrame& frame) = 0;
    // The table window was restored.
    virtual void FixBuffPos() {}
    // The plug-in shuts down: 0 when the table is left, 1 when the program ends.
    virtual void InitExit(std::int16_t& flag) {}
};

}  // namespace tovrak
