// The client's end of the lobby link as state: the lobby's title, the link to other windows, and the table
// window's own listeners under its titles.
#pragma once

#include <QString>
#include <memory>

#include "platform/WindowLink.h"

namespace tovrak {

struct LobbyLinkState {
    // The title by which the lobby window is found; empty until start-up reads it.
    QString LobbyTitle;
    WindowLink windows;
    // The table window can be found as "tovrak-<pid>" and, once it has one, under its caption.
    std::unique_ptr<WindowListener> pidListener;
    std::unique_ptr<WindowListener> captionListener;
};

}  // namespace tovrak
