// The table window's heartbeat: the 50 ms scheduler tick with its tasks in their fixed order, the keep-alive
// and re-seating banner timers, and the hook-up of the timers and the socket's events to the client.
#pragma once

namespace tovrak {

class Client;

// Tick periods of the scheduler's tasks, in 50 ms ticks; the two count-downs step on the clock instead and
// only clear their counters at this period.
namespace TaskPeriod {
inline constexpr int Send = 1;
inline constexpr int Receive = 2;
inline constexpr int Connect = 4;
inline constexpr int Blink = 8;
inline constexpr int ConnectionWatch = 1;
inline constexpr int Countdown = 20;
inline constexpr int ActionBubbles = 40;
}  // namespace TaskPeriod

// Runs of the receive task without a frame during a hand after which the connection counts as lost.
inline constexpr int WatchdogLimit = 5000;

// One tick of TimerBong: send, receive, connect and log in, blink, the turn and ready count-downs, the
// connection watch, the action bubbles, then the props plug-in's services. Ticks never overlap; the timer
// stays on however a tick ends, unless the tick itself stopped the scheduler or ended the program.
void TimerBong_Timer(Client& c);

// Queues the keep-alive (command 24) while the client waits for a full table.
void TimerKeepAlive_Timer(Client& c);

// The re-seating banner shows its next text.
void TimerShuffle_Timer(Client& c);

// Connects TimerBong, TimerKeepAlive, TimerShuffle, the socket's arrival and close events and the mouse
// events of the player's tiles to the client, each run as an entry point. Start-up calls it once, before it
// connects; the socket must not change after.
void InstallTableEvents(Client& c);

}  // namespace tovrak
