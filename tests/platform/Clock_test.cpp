/*
 * Exercises timers under a hand-driven clock and a real one, then the ending of a runtime and
 * seeded random numbers. The manual clock moves by Advance, which fires the timers that fall due
 * on the way. The real clock has two waits: the responsive one lets queued events and timers run,
 * the blocking one leaves them for the next processEvents.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "platform/SystemClock.h"
#include "support/ManualClock.h"
#include "support/TestRuntime.h"

namespace tovrak {
namespace {

TEST(ManualClock, TimersFireInTimeOrderAndIntervalZeroNeverFires) {
    test::ManualClock clock;
    std::vector<char> order;
    auto a = clock.CreateTimer();
    auto b = clock.CreateTimer();
    auto never = clock.CreateTimer();
    a->OnTimer = [&] { order.push_back('a'); };
    b->OnTimer = [&] { order.push_back('b'); };
    never->OnTimer = [&] { order.push_back('0'); };
    a->SetInterval(50);
    b->SetInterval(120);
    never->SetInterval(0);
    a->SetEnabled(true);
    b->SetEnabled(true);
    never->SetEnabled(true);
    // a is due at 50, 100, 150, 200 and 250, b at 120 and 240; a timer due at the very end of the
    // advance still fires.
    clock.Advance(250);
    EXPECT_EQ(order, (std::vector<char>{'a', 'a', 'b', 'a', 'a', 'b', 'a'}));

    // A timer that switches itself off on entry and on again restarts its interval from then.
    order.clear();
    a->OnTimer = [&] {
        a->SetEnabled(false);
        order.push_back('a');
        a->SetEnabled(true);
    };
    b->SetEnabled(false);
    // From 250, a fires at 300, restarts there and fires again at 350.
    clock.Advance(100);
    EXPECT_EQ(order, (std::vector<char>{'a', 'a'}));
}

TEST(ManualClock, TickCountWrapsLikeTheSystemCounter) {
    test::ManualClock clock(0xFFFFFFF0LL);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, and the 32-bit count keeps the low part, 0x10.
    clock.Advance(0x20);
    EXPECT_EQ(clock.TickCount(), 0x10u);
}

TEST(SystemClock, ResponsiveWaitRunsEventsAndTimers) {
    SystemClock clock;
    auto timer = clock.CreateTimer();
    int fired = 0;
    timer->OnTimer = [&] { ++fired; };
    timer->SetInterval(5);
    timer->SetEnabled(true);
    bool queued = false;
    QTimer::singleShot(0, [&] { queued = true; });
    const auto start = clock.NowMs();
    clock.WaitResponsive(40);
    EXPECT_GE(clock.NowMs() - start, 40);
    EXPECT_TRUE(queued);
    EXPECT_GE(fired, 2);

    // The timer stays enabled; interval 0 alone silences it.
    timer->SetInterval(0);
    fired = 0;
    clock.WaitResponsive(20);
    EXPECT_EQ(fired, 0);
}

TEST(SystemClock, BlockingSleepRepaintsFirstAndRunsNothing) {
    SystemClock clock;
    bool painted = false, ran = false;
    clock.BeforeBlockingSleep = [&] { painted = true; };
    QTimer::singleShot(0, [&] { ran = true; });
    clock.SleepBlocking(10);
    EXPECT_TRUE(painted);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(Runtime, EndProgramFlushesOnceAndUnwinds) {
    test::TestRuntime t;
    int flushed = 0;
    t.rt.beforeEnd.push_back([&] { ++flushed; });
    EXPECT_THROW(t.rt.EndProgram(3), ProgramEnded);
    // A second end still throws, but flushes nothing and records no exit code.
    EXPECT_THROW(t.rt.EndProgram(4), ProgramEnded);
    EXPECT_EQ(flushed, 1);
    EXPECT_EQ(t.exit.codes, std::vector<int>{3});
    EXPECT_TRUE(t.clock.WaitsAborted);
}

TEST(Runtime, EntryPointsAbsorbTheEndAndEndOnStrayErrors) {
    test::TestRuntime t;
    // RunEntry catches the error and ends the program with code 1; entries after that are not run.
    t.rt.RunEntry([] { throw RuntimeError("index out of range"); });
    EXPECT_TRUE(t.Ended());
    EXPECT_EQ(t.exit.codes, std::vector<int>{1});
    bool ran = false;
    t.rt.RunEntry([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(Random, SeededSequencesRepeat) {
    Random a(7), b(7);
    for (int i = 0; i < 20; ++i) {
        const float x = a.Rnd();
        EXPECT_EQ(x, b.Rnd());
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
    }
    for (int i = 0; i < 200; ++i) {
        const int v = a.Below(6);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
    }
}

}  // namespace
}  // namespace tovrak
