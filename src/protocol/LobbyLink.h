// The client's end of the lobby link: the messages both ways, posting to the lobby, restoring and minimising
// its window (which also checks that the lobby is still there), and the table window's own listeners.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "state/LobbyLink.h"

namespace tovrak {

class Runtime;

// The messages of the lobby link, both ways. Two numbers mean one thing to the lobby and another to us.
namespace LobbyMessage {
inline constexpr std::uint32_t ConnectPoll = 0x16;  // to the lobby: every connect poll, and a refused login
inline constexpr std::uint32_t Connected =
    0x303;  // to the lobby: the socket is connected, the login accepted
inline constexpr std::uint32_t ConnectNow = 0x16;        // from the lobby: connect to the game server now
inline constexpr std::uint32_t LeaveUnlessBusy = 0x303;  // from the lobby
inline constexpr std::uint32_t HandInProgress = 0x465;   // from the lobby: is a hand running? to it: one is
inline constexpr std::uint32_t Connecting = 0x466;       // to the lobby: connected or connecting
inline constexpr std::uint32_t Leave = 0x400;  // from the lobby: leave; to it: free (no hand, or left)
}  // namespace LobbyMessage

// Posts the message (wParam and lParam 0) to the window titled LobbyTitle; nothing when there is none.
void PostToLobby(const LobbyLinkState& lobby, std::uint32_t message);

// The title the lobby that started us knows us by: "tovrak-" and our process id.
QString OwnWindowTitle();

// Makes the table window findable under OwnWindowTitle() and, when caption is not empty, under the caption;
// every message then goes to proc. False, with the reason, when a title could not be taken (the window is
// then not findable under it).
bool ListenForLobby(LobbyLinkState& lobby, const WindowProc& proc, const QString& caption,
                    QString* error = nullptr);
// Moves the caption listener to a new caption; an empty caption only stops it.
bool SetListenCaption(LobbyLinkState& lobby, const WindowProc& proc, const QString& caption,
                      QString* error = nullptr);
// The table window is no longer findable (it unloads).
void StopListeningForLobby(LobbyLinkState& lobby);

// Nothing when LobbyTitle is blank. Otherwise asks the window with exactly that title to restore itself and
// waits until it has (or until the link's bounded wait gives up on a hung lobby, and goes on); ends the
// program at once when no window has the title.
void RestoreLobbyWindow(const LobbyLinkState& lobby, Runtime& rt);
// The same with the request to minimise.
void MinimizeLobbyWindow(const LobbyLinkState& lobby, Runtime& rt);

}  // namespace tovrak
