// The 50 ms scheduler's task switches: one enable flag and one tick counter per task, numbered 1 to 10 as
// the tasks run (1 send, 2 receive, 3 connect, 4 blink, 6 connection watch, 7 and 8 the count-downs, ...).
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tovrak {

namespace Task {
inline constexpr int Send = 1;
inline constexpr int Receive = 2;
inline constexpr int Connect = 3;
inline constexpr int Blink = 4;
inline constexpr int ConnectionWatch = 6;
inline constexpr int TurnCountdown = 7;
inline constexpr int ReadyCountdown = 8;
inline constexpr int Gate = 9;
inline constexpr int ActionBubbles = 10;
}  // namespace Task

struct SchedulerState {
    // Index 0 is unused, so the task numbers read as they are spoken of.
    std::array<std::int16_t, 11> TaskFlag{};  // 16-bit Booleans: -1 on, 0 off
    std::array<std::int16_t, 11> TaskTicks{};

    // A tick is running: one that falls due inside its waits is skipped, so ticks never overlap.
    bool TickRunning = false;
    // Runs of the receive task without a dispatched frame while a hand is in progress.
    std::int32_t WatchdogTicks = 0;
    // Consecutive turn time-outs; TimeoutLimit of them (from the login reply) start away mode, 0 never.
    std::int16_t TimeoutCount = 0;
    std::int16_t TimeoutLimit = 0;

    // The turn and ready count-downs: the seconds the label Number shows, and the clock time (milliseconds)
    // each last stepped at; they step on the clock, not on ticks.
    std::int16_t CountdownSeconds = 0;
    std::int64_t TurnStamp = 0;
    std::int64_t ReadyStamp = 0;
    // The own turn: below 1 waiting for the player, 1 decided, 2 acting, 3 timed out.
    std::int16_t ActionState = 0;
    // 16-bit Boolean: a claim or pass request went out for the current offer.
    std::int16_t RequestPending = 0;
    // 16-bit Boolean: a claim choice is open for the player; a time-out that discards closes it.
    std::int16_t ClaimPending = 0;
    // Blink steps left for the last discard once it lies in its river.
    std::int16_t RiverBlinkCount = 0;
    // An action bubble is up (16-bit Boolean); which seat's bubbles the bubble task hides.
    std::int16_t SpeechBubbleShown = 0;
    std::int16_t SpeechBubbleSeat = 0;
    // The four-second gate: when its measurement started and the time it last read, in clock milliseconds.
    std::int64_t GateStart = 0;
    std::int64_t GateElapsed = 0;

    // The re-seating banner: the text shown next, whether the next ready count-down shows it, and whether
    // it is up.
    std::int16_t ShuffleIndex = 0;
    std::int16_t ShuffleArmed = 0;
    std::int16_t ShuffleShown = 0;
    std::array<QString, 4> ShuffleTexts;

    // Switches the task on; its first run comes a whole period from now.
    void Arm(int task) {
        TaskFlag[task] = -1;
        TaskTicks[task] = 0;
    }
    // Switches the task on, but one that is on already keeps its count: events that come more often than
    // its period (bytes arriving at the socket) must not hold it back.
    void Wake(int task) {
        if (!TaskFlag[task]) TaskTicks[task] = 0;
        TaskFlag[task] = -1;
    }
};

}  // namespace tovrak
