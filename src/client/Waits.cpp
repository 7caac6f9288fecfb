// The blocking sleep and the responsive wait.
#include "client/Waits.h"

#include <cmath>

#include "platform/Arith.h"

namespace tovrak {

void SleepSeconds(Runtime& rt, float seconds) {
    rt.clock.SleepBlocking(static_cast<int>(RoundHalfEven(static_cast<double>(seconds) * 1000.0)));
    if (rt.Ended()) throw ProgramEnded{};
}

void WaitSeconds(Runtime& rt, float seconds) {
    // A clock of seconds since midnight would never see a wait across midnight end; the monotonic clock has
    // no midnight.
    const double ms = static_cast<double>(seconds) * 1000.0;
    rt.clock.WaitResponsive(ms > 0 ? static_cast<int>(std::ceil(ms)) : 0);
    if (rt.Ended()) throw ProgramEnded{};
}

void DelayMs(Runtime& rt, int ms) {
    rt.clock.WaitResponsive(ms > 0 ? ms : 0);
    if (rt.Ended()) throw ProgramEnded{};
}

}  // namespace tovrak
