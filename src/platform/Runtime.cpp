// What every subsystem needs of the machine besides time: the end of the program, message boxes, random
// numbers and the program folder.
#include "platform/Runtime.h"

#include <QDebug>
#include <QStandardPaths>
#include <utility>

namespace tovrak {

int Random::Below(int n) {
    if (n <= 0) return 0;
    const int v = static_cast<int>(Rnd() * static_cast<float>(n));
    return v < n ? v : n - 1;
}

Runtime::Runtime(Clock& clock_, ProgramExit& exit_, MessageBoxes& boxes_, Random& random_, QString folder)
    : clock(clock_),
      exit(exit_),
      boxes(boxes_),
      random(random_),
      programFolder(std::move(folder)),
      dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)) {}

void Runtime::EndProgram(int code) {
    if (!ended_) {
        ended_ = true;
        clock.WaitsAborted = true;
        for (auto& f : beforeEnd) {
            try {
                f();
            } catch (...) {
                // Ending must not fail half way; what could not be flushed is lost, as at a crash.
            }
        }
        exit.Exit(code);
    }
    throw ProgramEnded{code};
}

void Runtime::RunEntry(const std::function<void()>& handler) noexcept {
    if (ended_) return;
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const std::exception& e) {
        qCritical("tovrak: unhandled error: %s", e.what());
        try {
            EndProgram(1);
        } catch (const ProgramEnded&) {
        }
    } catch (...) {
        // A library's own exception type: never let it reach the event loop.
        qCritical("tovrak: unhandled error of an unknown type");
        try {
            EndProgram(1);
        } catch (const ProgramEnded&) {
        }
    }
}

}  // namespace tovrak
