// What every subsystem needs of the machine besides time: the end of the program, message boxes, random
// numbers and the program folder. One Runtime per client; tests build theirs from fakes.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/Clock.h"

namespace tovrak {

// Thrown by Runtime::EndProgram to unwind out of whatever procedure ended the program; every entry point
// (timer, socket or input handler) catches it before control returns to the event loop.
struct ProgramEnded {
    int code = 0;
};

// A run-time error (a bad index, an overflow, a value outside a table). Error traps catch it; nothing may
// be undefined behaviour on the way there.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws RuntimeError unless lo <= value <= hi; for indexes that come from the server, a file or the plug-in.
template <typename T, typename U>
inline T CheckedIndex(T value, U lo, U hi, const char* what) {
    if (value < static_cast<T>(lo) || value > static_cast<T>(hi))
        throw RuntimeError(std::string("index out of range: ") + what);
    return value;
}

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void Exit(int code) = 0;
};

class MessageBoxes {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    virtual ~MessageBoxes() = default;
    // Modal: the window's events, timers and sockets go on while it is open.
    virtual void Show(const QString& text, const QString& title, Icon icon) = 0;
};

// Seedable random source, so tests can repeat a draw: Rnd is single precision in [0, 1).
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    float Rnd() { return std::generate_canonical<float, 24>(engine_); }
    // Int(Rnd * n): 0 to n - 1.
    int Below(int n);

private:
    std::mt19937 engine_;
};

class Runtime {
public:
    Runtime(Clock& clock, ProgramExit& exit, MessageBoxes& boxes, Random& random, QString programFolder);

    Clock& clock;
    ProgramExit& exit;
    MessageBoxes& boxes;
    Random& random;
    // The folder of the executable; the data folders beside it are found from here.
    QString programFolder;
    // The user's own folder for what the client keeps during a run (the hand history): the program folder
    // is shared by every user and usually not writable. The platform's per-application data folder.
    QString dataFolder;

    // Runs before the program ends (the game socket flushes what it has written).
    std::vector<std::function<void()>> beforeEnd;

    bool Ended() const { return ended_; }
    // Ends the program at once: flushes, exits and unwinds the caller through ProgramEnded.
    [[noreturn]] void EndProgram(int code = 0);

    // Runs an entry point (timer tick, socket or input event) so that nothing thrown escapes into Qt's
    // event loop: ProgramEnded is absorbed, anything else is a fault that ends the program.
    void RunEntry(const std::function<void()>& handler) noexcept;

private:
    bool ended_ = false;
};

// Runs one step of a handler that passes over its own run-time errors (logged); the end of the program
// still unwinds.
template <typename F>
void IgnoringErrors(F&& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        qWarning("tovrak: ignored: %s", e.what());
    }
}

}  // namespace tovrak
