// Waiting for datagrams on 127.0.0.1: the one place where the library's tests let real time pass, since a
// socket takes part; the controls' own timers still run on the manual clock.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace pellox::test {

// Handles events until the condition holds or ms of real time have passed; whether it held.
inline bool PumpUntil(const std::function<bool()>& condition, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

}  // namespace pellox::test
