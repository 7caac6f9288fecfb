// A clock that moves only when told: waits and sleeps return at once, timers fire in time order.
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <algorithm>

namespace tovrak::test {

class ManualTimer final : public Timer {
public:
    explicit ManualTimer(ManualClock* clock) : clock_(clock) { clock_->Register(this); }
    ~ManualTimer() override {
        if (clock_) clock_->Unregister(this);
    }
    void SetInterval(int ms) override {
        interval_ = ms < 0 ? 0 : ms;
        Restart();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        enabled_ = on;
        Restart();
    }
    bool Enabled() const override { return enabled_; }

    bool Armed() const { return clock_ && enabled_ && interval_ > 0; }
    std::int64_t due = 0;
    ManualClock* clock_;

private:
    void Restart() {
        if (clock_) due = clock_->NowMs() + interval_;
    }
    int interval_ = 0;
    bool enabled_ = false;
};

ManualClock::~ManualClock() {
    for (ManualTimer* t : timers_) t->clock_ = nullptr;
}

void ManualClock::Register(ManualTimer* t) {
    timers_.push_back(t);
}

void ManualClock::Unregister(ManualTimer* t) {
    std::erase(timers_, t);
}

void ManualClock::SleepBlocking(int ms) {
    if (BeforeBlockingSleep) BeforeBlockingSleep();
    if (ms > 0) {
        now_ += ms;
        sleptMs += ms;
    }
}

void ManualClock::WaitResponsive(int ms) {
    ++waits;
    if (WaitsAborted) return;
    waitedMs += ms > 0 ? ms : 0;
    if (onWait) onWait();
    ProcessEvents();
    Advance(ms > 0 ? ms : 0);
    ProcessEvents();
}

void ManualClock::ProcessEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

std::unique_ptr<Timer> ManualClock::CreateTimer() {
    return std::make_unique<ManualTimer>(this);
}

void ManualClock::Advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        // The earliest armed timer due by the target; ties go to the one created first.
        ManualTimer* next = nullptr;
        for (ManualTimer* t : timers_)
            if (t->Armed() && t->due <= target && (!next || t->due < next->due)) next = t;
        if (!next || WaitsAborted) break;
        now_ = std::max(now_, next->due);
        // Like a QTimer, the next shot is counted from when this one was handled.
        next->due = now_ + next->Interval();
        if (next->OnTimer) next->OnTimer();
    }
    now_ = std::max(now_, target);
}

}  // namespace tovrak::test
