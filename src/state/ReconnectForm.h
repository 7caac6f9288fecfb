// The hidden reconnect form as state: its two timers and its counts.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Clock.h"

namespace tovrak {

// The reconnect form is never shown: it is its two timers and its counts.
struct ReconnectFormState {
    bool Loaded = false;
    std::int16_t ReconnectCountdown = 1;
    std::int16_t ReconnectAttempts = 0;
    std::unique_ptr<Timer> TimerReconnect;
    std::unique_ptr<Timer> TimerCount;
};

}  // namespace tovrak
