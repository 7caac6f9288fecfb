// The error trap of the procedures that give up on the table: whatever fails, the lobby window comes back and
// the program ends, so no value from the server, a file or the plug-in takes the client further.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <exception>
#include <type_traits>

#include "platform/Runtime.h"

namespace tovrak {

class Client;

// Restores the lobby window (when one is named) and ends the program.
[[noreturn]] void RestoreLobbyAndEnd(Client& c);

namespace trap_detail {
// What failed, as the log line names it: a text, or a function that makes the text when a fault is logged.
template <typename What>
QByteArray WhatText(What&& what) {
    if constexpr (std::is_invocable_r_v<QByteArray, What>)
        return what();
    else
        return QByteArray(what);
}
}  // namespace trap_detail

// Runs body under that trap. A fault is logged by what failed and why, never by what a frame held. `what`
// is a text, or a function giving it, called only when a fault is logged.
template <typename What, typename F>
void TrappedToLobby(Client& c, What&& what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        qWarning("tovrak: %s failed: %s", trap_detail::WhatText(what).constData(), e.what());
        RestoreLobbyAndEnd(c);
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        // Something the plug-in threw that the client does not know: a run-time error all the same.
        qWarning("tovrak: %s failed: an unknown error", trap_detail::WhatText(what).constData());
        RestoreLobbyAndEnd(c);
    }
}

}  // namespace tovrak
