// The blocking sleep and the responsive wait on the manual clock.
#include "client/Waits.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "support/TestRuntime.h"

namespace tovrak {
namespace {

TEST(Waits, RunOnTheManualClockWithoutRealTime) {
    test::TestRuntime t;
    const auto start = t.clock.NowMs();

    SleepSeconds(t.rt, 0.5f);
    EXPECT_EQ(t.clock.NowMs() - start, 500);

    // A responsive wait lets due timers fire; a blocking sleep does not.
    auto timer = t.clock.CreateTimer();
    int fired = 0;
    timer->OnTimer = [&] { ++fired; };
    timer->SetInterval(100);
    timer->SetEnabled(true);
    SleepSeconds(t.rt, 1.0f);
    EXPECT_EQ(fired, 0);
    WaitSeconds(t.rt, 0.35f);
    EXPECT_GE(fired, 1);

    // Queued events run inside a wait, even one of zero seconds.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    WaitSeconds(t.rt, 0);
    EXPECT_TRUE(ran);
}

TEST(Waits, AWaitAcrossMidnightStillEnds) {
    // 23:59:59.6 on a seconds-since-midnight clock; the monotonic clock has no midnight to trip over.
    test::TestRuntime t;
    test::ManualClock late(86'399'600);
    Runtime rt(late, t.exit, t.boxes, t.random, t.rt.programFolder);
    WaitSeconds(rt, 1.0f);
    EXPECT_EQ(late.NowMs(), 86'400'600);
}

TEST(Waits, AProgramEndInsideAWaitUnwindsTheCaller) {
    test::TestRuntime t;
    auto timer = t.clock.CreateTimer();
    timer->OnTimer = [&] { t.rt.RunEntry([&] { t.rt.EndProgram(); }); };
    timer->SetInterval(50);
    timer->SetEnabled(true);
    EXPECT_THROW(WaitSeconds(t.rt, 2.0f), ProgramEnded);
    EXPECT_EQ(t.exit.codes, std::vector<int>{0});
}

}  // namespace
}  // namespace tovrak
