// Leaving the table as the program does it, and loading the hidden reconnect form.
#pragma once

#include "client/LinkServices.h"

namespace tovrak {

// Leaving closes the connection in order, empties the seats, the result windows, the chat log and the
// bubbles, shuts the plug-in down and minimises the table window.
class PlainLinkServices final : public LinkServices {
public:
    void SendLeave(Client& c) override;
    void LeaveTable(Client& c) override;
    void LoadReconnectForm(Client& c) override;
};

}  // namespace tovrak
