// LongTimer on the manual clock: the inner ticks and periods an interval gives, the count across Enabled,
// the refused intervals, and a host that deletes the timer from its own event.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "tembo/LongTimer.h"

namespace pellox {
namespace {

// One timer on a clock of its own, counting its Timer events.
struct TimerOnManualClock {
    // The handler captures this, so the fixture must stay where it was built: a copy or a move
    // would leave it counting into the old object.
    TimerOnManualClock() {
        QObject::connect(&timer, &LongTimer::Timer, [this] { ++events; });
    }
    // Member order matters. The scope takes the clock's address, and the timer is created only
    // once the scope exists; destruction runs backwards, so the timer goes while its clock is
    // still there.
    ManualClock clock;
    SeamsScope scope{{&clock, nullptr}};
    LongTimer timer;
    int events = 0;
};

// The expected values follow interval / 65'536 + 1 ticks, each of interval / ticks milliseconds,
// both divisions rounding down. No inner tick exceeds 65'535 ms.
TEST(LongTimer, PeriodsFollowTheIntervalInEqualInnerTicks) {
    struct Case {
        std::int32_t interval;
        std::int16_t ticks;
        int inner;
        std::int64_t period;
    };
    // Rounding can make a period shorter than its interval: 200'001 gives 4 ticks of 50'000, so
    // events come every 200'000 ms. In the last row the loss grows to 32'766 ms.
    const Case cases[] = {
        {200, 1, 200, 200},
        {30'000, 1, 30'000, 30'000},
        {65'535, 1, 65'535, 65'535},
        {65'536, 2, 32'768, 65'536},
        {100'000, 2, 50'000, 100'000},
        {200'001, 4, 50'000, 200'000},
        {2'147'418'111, 32'767, 65'535, 2'147'385'345},  // the longest interval taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        TimerOnManualClock t;
        t.timer.SetInterval(c.interval);
        t.timer.SetEnabled(true);
        EXPECT_EQ(t.timer.Interval(), c.interval);
        EXPECT_EQ(t.timer.TicksPerPeriod(), c.ticks);
        EXPECT_EQ(t.timer.InnerInterval(), c.inner);

        // One millisecond before the end, every tick but the last has been counted; the last one
        // raises the event and sets the count back to 0.
        t.clock.Advance(c.period - 1);
        EXPECT_EQ(t.events, 0);
        EXPECT_EQ(t.timer.TickCount(), c.ticks - 1);
        t.clock.Advance(1);
        EXPECT_EQ(t.events, 1);
        EXPECT_EQ(t.timer.TickCount(), 0);
        t.clock.Advance(c.period);
        EXPECT_EQ(t.events, 2);
    }
}

// By the same division 0 still gives one tick, but of length 0, and such a tick must never run.
// The clock moves ten days to show it.
TEST(LongTimer, IntervalZeroNeverFires) {
    TimerOnManualClock t;
    t.timer.SetInterval(0);
    t.timer.SetEnabled(true);
    EXPECT_EQ(t.timer.TicksPerPeriod(), 1);
    EXPECT_EQ(t.timer.InnerInterval(), 0);
    t.clock.Advance(10LL * 24 * 3600 * 1000);
    EXPECT_EQ(t.events, 0);
}

// Writing an interval starts the ticking although Enabled still reads false.
TEST(LongTimer, TicksOnceTheIntervalIsWrittenUntilDisabled) {
    TimerOnManualClock t;
    t.clock.Advance(1'000'000);
    EXPECT_EQ(t.events, 0);  // interval 0 at creation
    EXPECT_FALSE(t.timer.Enabled());

    t.timer.SetInterval(200);
    t.clock.Advance(200);
    EXPECT_EQ(t.events, 1);
    EXPECT_FALSE(t.timer.Enabled());

    // Enabled is false already, yet this write must take effect: it is what stops the ticking.
    t.timer.SetEnabled(false);
    t.clock.Advance(10'000);
    EXPECT_EQ(t.events, 1);
}

TEST(LongTimer, EnablingAgainKeepsTheCount) {
    TimerOnManualClock t;
    t.timer.SetInterval(65'536);
    t.timer.SetEnabled(true);
    t.clock.Advance(32'768);
    ASSERT_EQ(t.timer.TickCount(), 1);

    // Switching off halts the inner ticks but leaves the one already counted.
    t.timer.SetEnabled(false);
    t.clock.Advance(1'000'000);
    EXPECT_EQ(t.events, 0);
    EXPECT_EQ(t.timer.TickCount(), 1);

    // One inner tick after switching on again ends the period.
    t.timer.SetEnabled(true);
    t.clock.Advance(32'767);
    EXPECT_EQ(t.events, 0);
    t.clock.Advance(1);
    EXPECT_EQ(t.events, 1);
    // Then whole periods again.
    t.clock.Advance(65'535);
    EXPECT_EQ(t.events, 1);
    t.clock.Advance(1);
    EXPECT_EQ(t.events, 2);
}

TEST(LongTimer, WritingTheIntervalStartsANewPeriod) {
    TimerOnManualClock t;
    t.timer.SetInterval(65'536);
    t.timer.SetEnabled(true);
    t.clock.Advance(40'000);
    ASSERT_EQ(t.timer.TickCount(), 1);

    // At 40'000 ms one tick is counted and 7'232 ms of the second have run. The write drops both,
    // so the event comes 200 ms from here.
    t.timer.SetInterval(200);
    EXPECT_EQ(t.timer.TickCount(), 0);
    t.clock.Advance(199);
    EXPECT_EQ(t.events, 0);
    t.clock.Advance(1);
    EXPECT_EQ(t.events, 1);
}

TEST(LongTimer, RefusedIntervalsOnlyResetTheCount) {
    struct Case {
        std::int32_t interval;
        ErrorKind kind;
    };
    // 2'147'418'112 is 32'767 * 65'536, so it would need 32'768 ticks, one more than an int16_t
    // holds.
    const Case cases[] = {
        {2'147'418'112, ErrorKind::Overflow},
        {INT32_MAX, ErrorKind::Overflow},
        {-1, ErrorKind::InvalidValue},
        {INT32_MIN, ErrorKind::InvalidValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        TimerOnManualClock t;
        t.timer.SetInterval(65'536);
        t.timer.SetEnabled(true);
        // Stopping exactly on an inner tick lets the later steps of 32'768 ms meet the following
        // ticks.
        t.clock.Advance(32'768);
        ASSERT_EQ(t.timer.TickCount(), 1);

        try {
            t.timer.SetInterval(c.interval);
            ADD_FAILURE() << "accepted";
        } catch (const TemboError& e) {
            EXPECT_EQ(e.Kind(), c.kind);
        }
        EXPECT_EQ(t.timer.TickCount(), 0);
        EXPECT_EQ(t.timer.Interval(), 65'536);
        EXPECT_EQ(t.timer.TicksPerPeriod(), 2);
        EXPECT_EQ(t.timer.InnerInterval(), 32'768);
        EXPECT_TRUE(t.timer.Enabled());

        // The inner timer runs on undisturbed; only the lost count delays the event by one inner tick.
        t.clock.Advance(32'768);
        EXPECT_EQ(t.events, 0);
        t.clock.Advance(32'768);
        EXPECT_EQ(t.events, 1);
    }
}

TEST(LongTimer, AHostMayDeleteTheTimerFromItsEvent) {
    ManualClock clock;
    SeamsScope scope{{&clock, nullptr}};
    // The handler is the only owner: the timer is freed in its first event and nowhere else.
    auto* doomed = new LongTimer;
    int deleted = 0;
    QObject::connect(doomed, &LongTimer::Timer, [&] {
        ++deleted;
        delete doomed;
    });
    doomed->SetInterval(200);
    LongTimer other;
    int otherEvents = 0;
    QObject::connect(&other, &LongTimer::Timer, [&] { ++otherEvents; });
    other.SetInterval(200);

    // Both timers fall due at 200 ms. Deleting one in its handler must not cost the other any of
    // its 1'000 / 200 = 5 events.
    clock.Advance(1'000);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(otherEvents, 5);
}

}  // namespace
}  // namespace pellox
