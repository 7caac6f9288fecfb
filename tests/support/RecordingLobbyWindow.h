// A window in this process titled as the lobby that records the messages it gets: what tests listen with
// when they watch the client restore, minimise or notify the lobby.
#pragma once

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/WindowLink.h"

namespace tovrak::test {

// Listens as title on link and appends every message it gets, in order, to got (which outlives the
// listener); throws when the title cannot be had.
inline std::unique_ptr<WindowListener> ListenAsLobby(WindowLink& link, const QString& title,
                                                     std::vector<WindowMessage>& got) {
    QString why;
    auto lobby = link.Listen(
        title,
        [&got](const WindowMessage& m) {
            got.push_back(m);
            return 0u;
        },
        &why);
    if (!lobby) throw std::runtime_error("cannot open the lobby window: " + why.toStdString());
    return lobby;
}

}  // namespace tovrak::test
