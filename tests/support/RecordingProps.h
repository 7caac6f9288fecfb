// A recording stand-in for the props plug-in: keeps every frame handed to it.
#pragma once

#include <vector>

#include "props/PropsPlugin.h"

namespace tovrak::test {

class RecordingPropsPlugin final : public PropsPlugin {
public:
    void Rec_MSG(ServerFrame& frame) override { received.push_back(frame); }
    std::vector<ServerFrame> received;
};

}  // namespace tovrak::test
