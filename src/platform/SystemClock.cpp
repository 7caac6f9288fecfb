// The real clock: QElapsedTimer for time, QTimer for timers, a nested event loop for responsive waits.
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace tovrak {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTimer) OnTimer();
        });
    }
    void SetInterval(int ms) override {
        interval_ = ms < 0 ? 0 : ms;
        Apply();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool on) override {
        enabled_ = on;
        Apply();
    }
    bool Enabled() const override { return enabled_; }

private:
    void Apply() {
        if (enabled_ && interval_ > 0) {
            // Setting the interval of a running QTimer restarts it, as changing a form timer's interval did.
            timer_.start(interval_);
        } else {
            timer_.stop();
        }
    }

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

}  // namespace

SystemClock::SystemClock() {
    elapsed_.start();
}

std::int64_t SystemClock::NowMs() const {
    return elapsed_.elapsed();
}

void SystemClock::SleepBlocking(int ms) {
    if (BeforeBlockingSleep) BeforeBlockingSleep();
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void SystemClock::WaitResponsive(int ms) {
    if (!QCoreApplication::instance()) {
        if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    const std::int64_t end = NowMs() + (ms > 0 ? ms : 0);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!WaitsAborted) {
        // Read the clock once: time passing between a test and the timer's start must not hand the timer a
        // negative interval, which would never fire and leave the wait without an end.
        const std::int64_t left = end - NowMs();
        if (left <= 0) break;
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void SystemClock::ProcessEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::unique_ptr<Timer> SystemClock::CreateTimer() {
    return std::make_unique<QtTimer>();
}

}  // namespace tovrak
