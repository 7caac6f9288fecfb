// The table window's timers: the 50 ms scheduler, the 5-second keep-alive, the re-seating banner, the props
// plug-in's 50 ms box animation and floating text, and the chat box's 800 ms flood guard. All are
// off until code switches them on; InstallTableEvents connects their OnTimer.
#pragma once

#include <memory>

#include "platform/Clock.h"

namespace tovrak {

struct TableTimers {
    explicit TableTimers(Clock& clock)
        : TimerBong(clock.CreateTimer()),
          TimerKeepAlive(clock.CreateTimer()),
          TimerShuffle(clock.CreateTimer()),
          TimerProp(clock.CreateTimer()),
          TimerChat(clock.CreateTimer()) {
        TimerBong->SetInterval(50);
        TimerKeepAlive->SetInterval(5000);
        TimerShuffle->SetInterval(1000);
        TimerProp->SetInterval(50);
        TimerChat->SetInterval(800);
    }

    std::unique_ptr<Timer> TimerBong;
    std::unique_ptr<Timer> TimerKeepAlive;
    std::unique_ptr<Timer> TimerShuffle;
    std::unique_ptr<Timer> TimerProp;
    std::unique_ptr<Timer> TimerChat;
};

}  // namespace tovrak
