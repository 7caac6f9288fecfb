// The error traps of the procedures that give up on the table: whatever fails, the program ends (mostly with
// the lobby window brought back), so no value from the server, a file or the plug-in takes the client
// further.
#pragma once

#include <QtGlobal>
#include <exception>

#include "platform/Runtime.h"

namespace tovrak {

class Client;

// Restores the lobby window (when one is named) and ends the program.
[[noreturn]] void RestoreLobbyAndEnd(Client& c);

// Ends the program without restoring the lobby window.
[[noreturn]] void EndQuietly(Client& c);

// Runs body under that trap. A fault is logged by what failed and why, never by what a frame held.
template <typename F>
void TrappedToLobby(Client& c, const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        qWarning("tovrak: %s failed: %s", what, e.what());
        RestoreLobbyAndEnd(c);
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        // Something the plug-in threw that the client does not know: a run-time error all the same.
        qWarning("tovrak: %s failed: an unknown error", what);
        RestoreLobbyAndEnd(c);
    }
}

// Runs body under the quiet trap: whatever fails ends the program at once, with no message and the lobby
// window left as it is. Only for steps that valid game traffic never fails.
template <typename F>
void TrappedToEnd(Client& c, const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        qWarning("tovrak: %s failed: %s", what, e.what());
        EndQuietly(c);
    }
}

}  // namespace tovrak
