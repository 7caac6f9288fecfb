// The real clock: QElapsedTimer for time, QTimer for timers, a nested event loop for responsive waits.
#pragma once

#include <QElapsedTimer>

#include "platform/Clock.h"

namespace tovrak {

class SystemClock final : public Clock {
public:
    SystemClock();
    std::int64_t NowMs() const override;
    QTime TimeOfDay() const override { return QTime::currentTime(); }
    void SleepBlocking(int ms) override;
    void WaitResponsive(int ms) override;
    void ProcessEvents() override;
    std::unique_ptr<Timer> CreateTimer() override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace tovrak
