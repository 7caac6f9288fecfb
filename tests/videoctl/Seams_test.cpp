// The library's seams: a system timer of interval 0 stays silent, the manual clock fires in time order and
// survives callbacks that delete timers, scopes choose the seams, and the message box is modal by default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "tembo/Seams.h"

namespace pellox {
namespace {

// Exercises the two services that CurrentSeams() hands out, a clock and a message sink. A clock's
// CreateTimer gives an owned timer, which a test arms by setting OnTimer, an interval and then
// enabled. System timers move on with the Qt event loop, manual ones inside Advance. The message
// box tests open real QMessageBox widgets, so a QApplication must exist.
TEST(Seams, ASystemTimerOfIntervalZeroNeverFires) {
    SystemClock clock;
    std::unique_ptr<IntervalTimer> timer = clock.CreateTimer();
    int fired = 0;
    timer->OnTimer = [&] { ++fired; };
    timer->SetInterval(0);
    timer->SetEnabled(true);
    // A zero-interval QTimer would fire on each of these passes.
    for (int pass = 0; pass < 50; ++pass) QCoreApplication::processEvents();
    EXPECT_EQ(fired, 0);
    // Still on: the silence comes from the interval, not from the timer being switched off.
    EXPECT_TRUE(timer->Enabled());
}

TEST(Seams, TheManualClockFiresInTimeOrderAndTiesInCreationOrder) {
    ManualClock clock;
    std::vector<std::string> log;
    std::unique_ptr<IntervalTimer> a = clock.CreateTimer();
    std::unique_ptr<IntervalTimer> b = clock.CreateTimer();
    std::unique_ptr<IntervalTimer> c = clock.CreateTimer();
    // The stamp shows that NowMs() reads the due time inside a callback, not the end of the step:
    // 1000200 during an advance to 1000600.
    a->OnTimer = [&] { log.push_back("a@" + std::to_string(clock.NowMs())); };
    b->OnTimer = [&] { log.push_back("b@" + std::to_string(clock.NowMs())); };
    c->OnTimer = [&] { log.push_back("c@" + std::to_string(clock.NowMs())); };
    b->SetInterval(300);
    a->SetInterval(200);
    c->SetInterval(0);
    a->SetEnabled(true);
    b->SetEnabled(true);
    c->SetEnabled(true);
    clock.Advance(600);
    // From 1000000, a is due every 200 ms and b every 300. Both fall due at 1000600, where a,
    // created first, goes first, although b's interval was set before a's. c has interval 0 and
    // never appears.
    const std::vector<std::string> expected = {"a@1000200", "b@1000300", "a@1000400", "a@1000600",
                                               "b@1000600"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(clock.NowMs(), 1'000'600);

    // Enabling a timer that is on keeps its schedule; writing its interval restarts it.
    log.clear();
    a->SetEnabled(true);
    clock.Advance(150);
    b->SetInterval(300);
    clock.Advance(100);
    // The first step ends at 1000750, before a is due at 1000800; the second ends at 1000850. b,
    // restarted at 1000750, is not due until 1001050.
    EXPECT_EQ(log, std::vector<std::string>{"a@1000800"});
}

TEST(Seams, AManualTimerCallbackMayDeleteTimers) {
    ManualClock clock;
    std::unique_ptr<IntervalTimer> first = clock.CreateTimer();
    std::unique_ptr<IntervalTimer> second = clock.CreateTimer();
    int secondFired = 0;
    // Both timers are due at the same moment and this one fires first, so it destroys itself and a
    // timer still waiting in the same step.
    first->OnTimer = [&] {
        first.reset();
        second.reset();
    };
    second->OnTimer = [&] { ++secondFired; };
    first->SetInterval(100);
    second->SetInterval(100);
    first->SetEnabled(true);
    second->SetEnabled(true);
    clock.Advance(1'000);
    EXPECT_EQ(secondFired, 0);
    // Shows that the callback ran; without it, a count of 0 would prove nothing.
    EXPECT_EQ(first, nullptr);
}

TEST(Seams, ScopesChooseTheSeamsOfNewControls) {
    const Seams system = CurrentSeams();
    ASSERT_NE(system.clock, nullptr);
    ASSERT_NE(system.messages, nullptr);
    ManualClock clock;
    RecordingMessageSink boxes;
    {
        SeamsScope outer{{&clock, nullptr}};
        EXPECT_EQ(CurrentSeams().clock, &clock);
        // A null member in a scope leaves that seam as it was.
        EXPECT_EQ(CurrentSeams().messages, system.messages);
        {
            SeamsScope inner{{nullptr, &boxes}};
            // The inner scope inherits from the enclosing one, not from the system defaults.
            EXPECT_EQ(CurrentSeams().clock, &clock);
            EXPECT_EQ(CurrentSeams().messages, &boxes);
        }
        EXPECT_EQ(CurrentSeams().messages, system.messages);
    }
    EXPECT_EQ(CurrentSeams().clock, system.clock);
}

TEST(Seams, TheMessageBoxIsModalByDefault) {
    QString seenText;
    QString seenCaption;
    bool seenModal = false;
    // Runs inside the box's own event loop, once it is up.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        seenCaption = box->windowTitle();
        seenModal = box->isModal();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    // Blocks until the queued callback accepts the box, so the callback has to be queued first and
    // copy out what it sees.
    BoxMessageSink().Show(QStringLiteral("Failed"), QStringLiteral("Pellox"), MessageIcon::Warning);
    EXPECT_EQ(seenText, QStringLiteral("Failed"));
    EXPECT_EQ(seenCaption, QStringLiteral("Pellox"));
    EXPECT_TRUE(seenModal);
}

TEST(Seams, AModelessMessageBoxReturnsAtOnce) {
    BoxMessageSink(false).Show(QStringLiteral("Later"), QStringLiteral("Pellox"), MessageIcon::Critical);
    QMessageBox* shown = nullptr;
    // The sink was a temporary and is already gone, so the box is looked up among the top-level
    // widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("Later"));
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->icon(), QMessageBox::Critical);
    shown->close();  // deletes itself
    // No event loop runs here, so the deferred delete is flushed by hand; otherwise the box would
    // linger into later tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace pellox
