// LongTimer: a timer for intervals beyond the 65,535 ms a window's timer takes, counted in equal inner ticks.
// The transport control uses it for its retries and keep-alives; hosts do not create it by name.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

#include "tembo/Pellox.h"
#include "tembo/Seams.h"

namespace pellox {

// Splits Interval() into TicksPerPeriod() inner ticks of Interval() \ TicksPerPeriod() ms each and raises
// Timer once every TicksPerPeriod() inner ticks, so a period can be up to TicksPerPeriod() - 1 ms shorter
// than asked. The inner timer is on from creation with interval 0: it starts ticking as soon as Interval is
// written, whatever Enabled() says, until SetEnabled(false) stops it.
class TEMBO_EXPORT LongTimer : public QObject {
    Q_OBJECT
public:
    // Takes its clock from CurrentSeams().
    explicit LongTimer(QObject* parent = nullptr);
    ~LongTimer() override;

    // Starts a new period: the count goes to 0, the inner timer restarts with its new sub-interval. A value
    // of 2,147,418,112 ms or more (more than 32,767 inner ticks) throws TemboError(Overflow), and a negative
    // one TemboError(InvalidValue); either way only the count has been set to 0.
    void SetInterval(std::int32_t vNewValue);
    std::int32_t Interval() const { return interval_; }

    // Switches the inner timer on or off; the count stays where it stood, so the first period after
    // switching on again can end early.
    void SetEnabled(bool vNewValue);
    bool Enabled() const { return enabled_; }

    // What the timer counts: inner ticks per period, inner ticks so far in this period, and the inner
    // timer's interval in ms.
    std::int16_t TicksPerPeriod() const { return ticksPerPeriod_; }
    std::int16_t TickCount() const { return tickCount_; }
    int InnerInterval() const;

signals:
    void Timer();

private:
    void OnInnerTick();

    std::int16_t ticksPerPeriod_ = 0;
    std::int16_t tickCount_ = 0;
    bool enabled_ = false;
    std::int32_t interval_ = 0;
    std::unique_ptr<IntervalTimer> timer1_;
};

}  // namespace pellox
