// A clock that moves only when told: waits and sleeps return at once, timers fire in time order as the clock
// passes them, and queued Qt events still run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Clock.h"

namespace tovrak::test {

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1'000'000) : now_(startMs) {}
    ~ManualClock() override;

    std::int64_t NowMs() const override { return now_; }
    QTime TimeOfDay() const override { return timeOfDay; }
    // Time passes, but nothing runs.
    void SleepBlocking(int ms) override;
    // Time passes; timers due meanwhile fire and queued events run.
    void WaitResponsive(int ms) override;
    void ProcessEvents() override;
    std::unique_ptr<Timer> CreateTimer() override;

    // Moves the clock forward, firing every timer that falls due on the way.
    void Advance(std::int64_t ms);

    // What TimeOfDay reads; it does not move with the clock.
    QTime timeOfDay{9, 5, 7};

    // Runs inside every responsive wait, as an event that arrives meanwhile (a click, a lobby message).
    std::function<void()> onWait;

    std::int64_t sleptMs = 0;
    std::int64_t waitedMs = 0;
    int waits = 0;

private:
    friend class ManualTimer;
    void Register(class ManualTimer* t);
    void Unregister(class ManualTimer* t);

    std::int64_t now_;
    std::vector<class ManualTimer*> timers_;
};

}  // namespace tovrak::test
