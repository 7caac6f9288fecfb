// The two pauses of the client: a blocking sleep, in which nothing runs, and a wait that keeps the window
// handling its events. Both go through the runtime's clock, so tests step them on the manual clock.
#pragma once

#include "platform/Runtime.h"

namespace tovrak {

// Blocks the whole program for the time (the window is repainted first). Ends the caller if the program
// ended meanwhile.
void SleepSeconds(Runtime& rt, float seconds);

// Waits for the time while the window keeps handling its events; timers, socket events and clicks may run
// inside it. Ends the caller (ProgramEnded) when one of them ended the program.
void WaitSeconds(Runtime& rt, float seconds);
// The same wait in milliseconds.
void DelayMs(Runtime& rt, int ms);

}  // namespace tovrak
