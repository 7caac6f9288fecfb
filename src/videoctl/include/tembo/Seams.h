// The library's own seams: a monotonic clock with its timers and a sink for message boxes, each in a system
// form and a manual form for tests, and the per-thread choice of which ones new controls take.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tembo/Pellox.h"

namespace pellox {

// A repeating timer as a window's timer behaves: it fires every Interval() ms while enabled. An interval
// of 0 (or a negative one) never fires, where a zero-interval QTimer would fire on every loop pass.
// Writing the interval of an enabled timer restarts it; enabling one that is already on does not.
class TEMBO_EXPORT IntervalTimer {
public:
    virtual ~IntervalTimer();
    virtual void SetInterval(int ms) = 0;
    virtual int Interval() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual bool Enabled() const = 0;

    std::function<void()> OnTimer;
};

class TEMBO_EXPORT Clock {
public:
    virtual ~Clock();
    // Milliseconds since an arbitrary start; never goes back and never wraps.
    virtual std::int64_t NowMs() const = 0;
    // A new timer, disabled, with interval 0.
    virtual std::unique_ptr<IntervalTimer> CreateTimer() = 0;
};

enum class MessageIcon { None, Warning, Critical };

class TEMBO_EXPORT MessageSink {
public:
    virtual ~MessageSink();
    // A message box with an OK button.
    virtual void Show(const QString& text, const QString& caption, MessageIcon icon) = 0;
};

// Real time from QElapsedTimer; timers are QTimers of the calling thread.
class TEMBO_EXPORT SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    std::int64_t NowMs() const override;
    std::unique_ptr<IntervalTimer> CreateTimer() override;

private:
    std::int64_t startNs_;
};

// QMessageBox. A modal box waits until the user closes it, running a nested event loop meanwhile; a
// modeless one is shown and the call returns at once.
class TEMBO_EXPORT BoxMessageSink final : public MessageSink {
public:
    explicit BoxMessageSink(bool modal = true) : modal_(modal) {}
    void Show(const QString& text, const QString& caption, MessageIcon icon) override;

private:
    bool modal_;
};

// A clock that moves only when told; its timers fire as Advance passes them.
class TEMBO_EXPORT ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1'000'000) : now_(startMs) {}
    ~ManualClock() override;
    std::int64_t NowMs() const override { return now_; }
    std::unique_ptr<IntervalTimer> CreateTimer() override;

    // Moves the clock forward by ms, firing every timer that falls due on the way in time order (ties in
    // the order the timers were created). A timer's next shot counts from when this one fired. A timer
    // callback may create, change or delete timers, its own included.
    void Advance(std::int64_t ms);

private:
    friend class ManualTimer;
    std::int64_t now_;
    std::vector<class ManualTimer*> timers_;
};

// Records every box instead of showing it.
class TEMBO_EXPORT RecordingMessageSink final : public MessageSink {
public:
    struct Box {
        QString text;
        QString caption;
        MessageIcon icon;
        friend bool operator==(const Box&, const Box&) = default;
    };
    void Show(const QString& text, const QString& caption, MessageIcon icon) override;

    std::vector<Box> shown;
};

// The seams a control takes when it is created; it keeps them for its life, so they must outlive it.
struct Seams {
    Clock* clock;
    MessageSink* messages;
};

// The seams of controls created now on this thread: the innermost SeamsScope's, else a SystemClock and a
// modal BoxMessageSink.
TEMBO_EXPORT Seams CurrentSeams();

// Makes controls created on this thread while it lives take the given seams; a field left null keeps the
// seam around the scope. Scopes end in the reverse order of their making.
class TEMBO_EXPORT SeamsScope {
public:
    explicit SeamsScope(Seams seams);
    ~SeamsScope();
    SeamsScope(const SeamsScope&) = delete;
    SeamsScope& operator=(const SeamsScope&) = delete;

private:
    Seams seams_;
    const SeamsScope* outer_;
};

}  // namespace pellox
