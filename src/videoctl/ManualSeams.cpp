// The seams' manual forms for tests: a clock that moves only when told, with its timers, and a message
// sink that records instead of showing.
#include <algorithm>

#include "tembo/Seams.h"

namespace pellox {

class ManualTimer final : public IntervalTimer {
public:
    explicit ManualTimer(ManualClock* clock) : clock_(clock) { clock_->timers_.push_back(this); }
    ~ManualTimer() override {
        if (clock_) std::erase(clock_->timers_, this);
    }
    void SetInterval(int ms) override {
        interval_ = ms;
        Arm();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        Arm();
    }
    bool Enabled() const override { return enabled_; }

    bool Armed() const { return clock_ && enabled_ && interval_ > 0; }
    void Arm() {
        if (clock_) due = clock_->now_ + interval_;
    }

    std::int64_t due = 0;
    ManualClock* clock_;

private:
    int interval_ = 0;
    bool enabled_ = false;
};

ManualClock::~ManualClock() {
    for (ManualTimer* t : timers_) t->clock_ = nullptr;
}

std::unique_ptr<IntervalTimer> ManualClock::CreateTimer() {
    return std::make_unique<ManualTimer>(this);
}

void ManualClock::Advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    for (;;) {
        // The earliest armed timer due by the target; ties go to the one created first. The list is read
        // again after every shot, since a callback may have created or deleted timers.
        ManualTimer* next = nullptr;
        for (ManualTimer* t : timers_)
            if (t->Armed() && t->due <= target && (!next || t->due < next->due)) next = t;
        if (!next) break;
        now_ = std::max(now_, next->due);
        next->Arm();
        // A copy, so the callback may delete the timer that holds it.
        const std::function<void()> callback = next->OnTimer;
        if (callback) callback();
    }
    now_ = target;
}

void RecordingMessageSink::Show(const QString& text, const QString& caption, MessageIcon icon) {
    shown.push_back({text, caption, icon});
}

}  // namespace pellox
