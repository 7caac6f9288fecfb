// The connection to the game server: started by connection mode as start-up and the lobby's connect-now
// message do it, and brought back after a loss by the hidden reconnect form, whose timers make the attempts.
#pragma once

#include <cstdint>

#include "state/ReconnectForm.h"
#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The attempts a loaded form makes before it gives up, and its timers' intervals.
inline constexpr int ReconnectAttemptLimit = 21;
inline constexpr int ReconnectCountdownMs = 1000;
inline constexpr int ReconnectAttemptMs = 3000;

// Mode 0 connects the socket to GameServer and starts the scheduler with its connect task, which sends the
// login frame once the socket is up; mode 5 stops the connect task and hands the socket to the proxy; any
// other mode connects nowhere.
void StartConnection(Client& c);

// Connects by ConnectionMode: directly to GameServer with the connect task on (it writes LoginFrame once
// connected), or through the proxy (the handshake writes it once the tunnel is open); any other mode
// connects nowhere.
void OpenGameConnection(Client& c);

// Turns the login frame into the reconnect request (command 28, the session stamp, the table number) and
// connects anew.
void Reconnect(Client& c, ServerFrame& frame);

// Loads the form (hidden) and starts its count-down; a loaded form stays as it is.
void LoadReconnectForm(Client& c);
void UnloadReconnectForm(Client& c);

void TimerReconnect_Timer(Client& c);
void TimerCount_Timer(Client& c);

}  // namespace tovrak
