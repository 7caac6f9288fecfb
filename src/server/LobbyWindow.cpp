// Restoring and minimising the lobby window, which also checks that the lobby is still there.
#include "server/LobbyWindow.h"

#include <QDebug>

#include "client/Client.h"

namespace tovrak {

namespace {

// Only blanks count, not other white space.
bool IsBlank(const QString& text) {
    for (QChar ch : text)
        if (ch != QLatin1Char(' ')) return false;
    return true;
}

void SendLobbySysCommand(Client& c, std::uint32_t command) {
    const QString& title = c.lobby.LobbyTitle;
    if (IsBlank(title)) return;
    const WindowLink::SendResult r = c.lobby.windows.SendMessage(title, {MsgSysCommand, command, 0});
    if (r.status == WindowLink::SendStatus::NoWindow) c.rt.EndProgram(0);
    // A lobby that exists but does not answer is taken as handled, so that a hung lobby costs one bounded
    // wait and not the game.
    if (r.status == WindowLink::SendStatus::NoAnswer)
        qWarning("lobby window \"%s\" did not answer", qPrintable(title));
}

}  // namespace

void RestoreLobbyWindow(Client& c) {
    SendLobbySysCommand(c, SysRestore);
}

void MinimizeLobbyWindow(Client& c) {
    SendLobbySysCommand(c, SysMinimize);
}

}  // namespace tovrak
