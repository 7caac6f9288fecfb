// The 50 ms scheduler's task switches: one enable flag and one tick counter per task, numbered 1 to 10 as
// the tasks run (1 send, 2 receive, 3 connect, 4 blink, 6 connection watch, 7 and 8 the count-downs, ...).
#pragma once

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

    void Arm(int task) {
        TaskFlag[task] = -1;
        TaskTicks[task] = 0;
    }
};

}  // namespace tovrak
