// The one source of time for the client: monotonic milliseconds, the tick count, timers and the two kinds
// of wait. Production uses SystemClock; tests use ManualClock, under which nothing really sleeps.
#pragma once

#include <QTime>
#include <cstdint>
#include <functional>
#include <memory>

namespace tovrak {

// A repeating timer in the manner of a form timer: it fires every Interval milliseconds while enabled.
// An interval of 0 means it never fires (a zero-interval QTimer would fire on every loop pass instead).
class Timer {
public:
    virtual ~Timer() = default;
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;

    std::function<void()> OnTimer;
};

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; never goes back and never wraps at midnight.
    virtual std::int64_t NowMs() const = 0;
    // The wall clock's time of day, for what the player reads (the departure lines); never for measuring.
    virtual QTime TimeOfDay() const = 0;
    // NowMs as a 32-bit millisecond tick count; it wraps after 49.7 days.
    std::uint32_t TickCount() const { return static_cast<std::uint32_t>(NowMs()); }

    // Blocks: no event, timer or socket handler runs meanwhile.
    virtual void SleepBlocking(int ms) = 0;
    // Waits while the window keeps handling its events, timers and sockets.
    virtual void WaitResponsive(int ms) = 0;
    // Handles what is pending now and returns.
    virtual void ProcessEvents() = 0;

    virtual std::unique_ptr<Timer> CreateTimer() = 0;

    // Runs before every blocking sleep, so the player sees the state the pause is there to show.
    std::function<void()> BeforeBlockingSleep;
    // Set when the program ends: every wait then returns at once, so the stack can unwind.
    bool WaitsAborted = false;
};

}  // namespace tovrak
