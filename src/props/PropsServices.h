// The props subsystem's procedures that the table window calls. Until the props work brings the rest, the
// plain form below shuts a running plug-in down and nothing more.
#pragma once

#include <cstdint>

#include "props/PropsData.h"

namespace tovrak {

class PropsServices {
public:
    virtual ~PropsServices() = default;
    // Shuts a running plug-in down: 0 from the leave paths, 1 when the table window unloads. Nothing while
    // PropsState < 1.
    virtual void PropsShutdown(PropsData& props, std::int16_t& flag) = 0;
};

class PlainPropsServices final : public PropsServices {
public:
    void PropsShutdown(PropsData& props, std::int16_t& flag) override {
        if (props.PropsState < 1) return;
        if (props.PropsPlugin) props.PropsPlugin->InitExit(flag);
        props.PropsState = PropsStates::NotRunning;
    }
};

}  // namespace tovrak
