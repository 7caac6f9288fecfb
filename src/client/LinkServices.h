// The game server link's procedures that the scheduler, the lobby's messages, the dialogs and the departures
// call: leaving the table, and the hidden reconnect form that brings a lost connection back. Tests put a
// recording one in place.
#pragma once

namespace tovrak {

class Client;

class LinkServices {
public:
    virtual ~LinkServices() = default;
    // Tells the server the player leaves (when the socket is connected), stops the scheduler's tasks and the
    // keep-alive, waits for the frame to go and puts the table window's transient widgets away.
    virtual void SendLeave(Client& c) = 0;
    // The leave-table reset. Callers run ResetSeats and ResetTableAndBuildWall themselves where they need
    // them.
    virtual void LeaveTable(Client& c) = 0;
    // Loads the reconnect form without showing it; its timers make the reconnect attempts.
    virtual void LoadReconnectForm(Client& c) = 0;
};

}  // namespace tovrak
