// A recording stand-in for the props plug-in: keeps every frame handed to it and counts the other calls.
#pragma once

#include <functional>
#include <vector>

#include "props/PropsPlugin.h"

namespace tovrak::test {

class RecordingPropsPlugin final : public PropsPlugin {
public:
    void Rec_MSG(ServerFrame& frame) override { received.push_back(frame); }
    void FixBuffPos() override { ++fixBuffPos; }
    void InitExit(std::int16_t& flag) override {
        initExit.push_back(flag);
        if (onInitExit) onInitExit(flag);
    }
    std::vector<ServerFrame> received;
    int fixBuffPos = 0;
    std::vector<std::int16_t> initExit;
    // Outlives the plug-in, which its owner may release right after the call.
    std::function<void(std::int16_t)> onInitExit;
};

}  // namespace tovrak::test
