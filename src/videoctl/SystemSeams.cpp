// The seams' system forms, a steady clock with QTimers and QMessageBox, and the per-thread choice of seams
// that new controls take.
#include <QMessageBox>
#include <QTimer>
#include <chrono>

#include "tembo/Seams.h"

namespace pellox {

namespace {

std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Keeps the interval and the enabled flag apart from the QTimer, so they can be set in either
// order. Enabled with an interval of 0 or less, it reports itself enabled but does not fire.
class QtIntervalTimer final : public IntervalTimer {
public:
    QtIntervalTimer() {
        // Qt's default coarse timers may be off by about 5 percent of the interval.
        timer_.setTimerType(Qt::PreciseTimer);
        // The handler may delete this timer: nothing of it is touched after OnTimer returns.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTimer) OnTimer();
        });
    }
    void SetInterval(int ms) override {
        interval_ = ms;
        Apply();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        // Enabling a timer that is already enabled must not reach Apply, which would start its
        // countdown afresh.
        if (on == enabled_) return;
        enabled_ = on;
        Apply();
    }
    bool Enabled() const override { return enabled_; }

private:
    void Apply() {
        // start() on a running QTimer restarts it, as writing a window timer's interval does.
        if (enabled_ && interval_ > 0)
            timer_.start(interval_);
        else
            timer_.stop();
    }

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Each thread has its own chain of scopes, linked through outer_. Null means no scope is active,
// and currentSeams is then not consulted.
thread_local const SeamsScope* innermostScope = nullptr;
thread_local Seams currentSeams{nullptr, nullptr};

}  // namespace

IntervalTimer::~IntervalTimer() = default;
Clock::~Clock() = default;
MessageSink::~MessageSink() = default;

SystemClock::SystemClock() : startNs_(SteadyNs()) {}

SystemClock::~SystemClock() = default;

std::int64_t SystemClock::NowMs() const {
    // Milliseconds since this clock was constructed, rounded down, so readings from two
    // SystemClock objects do not share a zero point.
    return (SteadyNs() - startNs_) / 1'000'000;
}

std::unique_ptr<IntervalTimer> SystemClock::CreateTimer() {
    return std::make_unique<QtIntervalTimer>();
}

void BoxMessageSink::Show(const QString& text, const QString& caption, MessageIcon icon) {
    if (modal_) {
        QMessageBox box(QtIcon(icon), caption, text, QMessageBox::Ok);
        // Blocks the caller until the box is dismissed, while a nested event loop keeps delivering
        // timers and other events.
        box.exec();
        return;
    }
    auto* box = new QMessageBox(QtIcon(icon), caption, text, QMessageBox::Ok);
    // Nothing keeps a pointer to this box, so closing it has to delete it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

Seams CurrentSeams() {
    if (innermostScope) return currentSeams;
    // Built on the first call that gets here and shared by all threads, so its time counts from
    // that call.
    static SystemClock systemClock;
    static BoxMessageSink modalBoxes;
    return {&systemClock, &modalBoxes};
}

SeamsScope::SeamsScope(Seams seams) : outer_(innermostScope) {
    // Read before innermostScope changes, so a null member is filled from the enclosing scope or
    // the system defaults: a scope given only a clock keeps the message sink around it.
    const Seams around = CurrentSeams();
    seams_ = {seams.clock ? seams.clock : around.clock, seams.messages ? seams.messages : around.messages};
    innermostScope = this;
    currentSeams = seams_;
}

SeamsScope::~SeamsScope() {
    // Scopes must end in the reverse order of their creation, on the thread that made them. With
    // no outer scope, currentSeams keeps its old pointers, but CurrentSeams ignores them once
    // innermostScope is null.
    innermostScope = outer_;
    if (outer_) currentSeams = outer_->seams_;
}

}  // namespace pellox
