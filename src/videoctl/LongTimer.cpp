// LongTimer: a timer for intervals beyond the 65,535 ms a window's timer takes, counted in equal inner ticks
// of one inner timer.
#include "tembo/LongTimer.h"

namespace pellox {

namespace {
// One inner tick lasts at most this long.
constexpr std::int32_t LongestInnerTick = 65'536;
}  // namespace

LongTimer::LongTimer(QObject* parent) : QObject(parent), timer1_(CurrentSeams().clock->CreateTimer()) {
    timer1_->OnTimer = [this] { OnInnerTick(); };
    // A window's timer is on from the start; with interval 0 it stays silent until Interval is written.
    timer1_->SetEnabled(true);
}

LongTimer::~LongTimer() = default;

void LongTimer::SetInterval(std::int32_t vNewValue) {
    tickCount_ = 0;
    if (vNewValue < 0)
        throw TemboError(ErrorKind::InvalidValue,
                         QStringLiteral("LongTimer.Interval: %1 ms is negative").arg(vNewValue));
    const std::int32_t ticks = vNewValue / LongestInnerTick + 1;
    if (ticks > INT16_MAX)
        throw TemboError(
            ErrorKind::Overflow,
            QStringLiteral("LongTimer.Interval: %1 ms needs more than 32,767 ticks").arg(vNewValue));
    ticksPerPeriod_ = static_cast<std::int16_t>(ticks);
    timer1_->SetInterval(vNewValue / ticks);
    interval_ = vNewValue;
}

void LongTimer::SetEnabled(bool vNewValue) {
    timer1_->SetEnabled(vNewValue);
    enabled_ = vNewValue;
}

int LongTimer::InnerInterval() const {
    return timer1_->Interval();
}

void LongTimer::OnInnerTick() {
    if (++tickCount_ < ticksPerPeriod_) return;
    // The count goes back before the event, so a handler that deletes the timer leaves nothing to do.
    tickCount_ = 0;
    emit Timer();
}

}  // namespace pellox
