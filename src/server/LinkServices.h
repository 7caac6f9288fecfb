// The game server link's procedures that the scheduler calls: leaving the table, and the hidden reconnect
// form that brings a lost connection back. Tests put a recording one in place.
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

// Leaving stops the scheduler, the timers and the connection and empties the rings; the seat widgets, result
// windows and hand-history file stay as they were.
class PlainLinkServices final : public LinkServices {
public:
    void LeaveTable(Client& c) override;
    void LoadReconnectForm(Client& c) override;
};

}  // namespace tovrak
