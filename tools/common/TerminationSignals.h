// SIGTERM and SIGINT (a kill, Ctrl+C, a closing terminal) end a tool through its event loop rather than on
// the spot, so that what it set up for its run (its private runtime folder) is taken down as on a normal end.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <functional>

namespace tovrak::tools {

namespace detail {
// The handler may only touch these: the number it caught, and the pipe that wakes the event loop.
inline volatile sig_atomic_t caughtSignal = 0;
inline int signalPipe[2] = {-1, -1};

inline void OnTerminationSignal(int number) {
    caughtSignal = number;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}
}  // namespace detail

// Made first in main, before anything that needs taking down: from then on the two signals are caught and
// only noted. `Watch` hands them to the event loop once there is one; `Caught` tells a loop of the tool's
// own to stop. Made last to go: once everything made after it is gone, a caught signal is raised again
// with its default action, so the tool still ends as killed by it, as its parent expects.
class TerminationSignals {
public:
    TerminationSignals() {
        if (pipe2(detail::signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        struct sigaction action {};
        action.sa_handler = detail::OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
    }
    ~TerminationSignals() {
        for (int number : {SIGTERM, SIGINT}) signal(number, SIG_DFL);
        if (detail::caughtSignal != 0) raise(detail::caughtSignal);
    }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // After the application object: `onSignal` runs in the event loop for a signal caught, also for one
    // that came before this call.
    static void Watch(std::function<void()> onSignal) {
        if (detail::signalPipe[0] < 0 || !QCoreApplication::instance()) return;
        auto* notifier =
            new QSocketNotifier(detail::signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [onSignal = std::move(onSignal)] {
            char bytes[16];
            while (read(detail::signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            onSignal();
        });
    }

    static bool Caught() { return detail::caughtSignal != 0; }
};

}  // namespace tovrak::tools
