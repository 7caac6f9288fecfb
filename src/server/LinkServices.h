// The game server link's procedures that the scheduler, the lobby's messages, the dialogs and the departures
// call: leaving the table, and the hidden reconnect form that brings a lost connection back. Tests put a
// recording one in place.
#pragma once

#include <cstdint>

#include "server/ServerFrame.h"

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

// Leaving closes the connection in order, empties the seats, the result windows, the chat log and the
// bubbles, shuts the plug-in down and minimises the table window.
class PlainLinkServices final : public LinkServices {
public:
    void SendLeave(Client& c) override;
    void LeaveTable(Client& c) override;
    void LoadReconnectForm(Client& c) override;
};

// The leave frame: 272 zero bytes but the command's low byte (16) and the own wind at [6]. It carries no
// session bytes, unlike the ready frame of the same command.
ServerFrame LeaveFrame(std::uint8_t ownWind);

}  // namespace tovrak
