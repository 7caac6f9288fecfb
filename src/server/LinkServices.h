// The game server link's procedures that the scheduler calls and later work completes: leaving the table,
// and the hidden reconnect form that brings a lost connection back. Tests put a recording one in place.
#pragma once

namespace tovrak {

class Client;

class LinkServices {
public:
    virtual ~LinkServices() = default;
    // The leave-table reset. Callers run ResetSeats and ResetTableAndBuildWall themselves where they need
    // them.
    virtual void LeaveTable(Client& c) = 0;
    // Loads the reconnect form without showing it; its timers make the reconnect attempts.
    virtual void LoadReconnectForm(Client& c) = 0;
};

// What exists of them so far: leaving stops the scheduler, the timers and the connection and empties the
// rings (the seat widgets, result windows and hand-history file are left to the lobby link's leave work);
// there is no reconnect form yet, so a lost connection stays lost.
class PlainLinkServices final : public LinkServices {
public:
    void LeaveTable(Client& c) override;
    void LoadReconnectForm(Client& c) override;
};

}  // namespace tovrak
