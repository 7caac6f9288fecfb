// The client's end of the lobby link: posting to the lobby, restoring and minimising its window, and
// listening under the table window's titles.
#include "protocol/LobbyLink.h"

#include <unistd.h>

#include <QDebug>

#include "platform/Runtime.h"

namespace tovrak {

namespace {

// Only blanks count, not other white space.
bool IsBlank(const QString& text) {
    for (QChar ch : text)
        if (ch != QLatin1Char(' ')) return false;
    return true;
}

void SendLobbySysCommand(const LobbyLinkState& lobby, Runtime& rt, std::uint32_t command) {
    const QString& title = lobby.LobbyTitle;
    if (IsBlank(title)) return;
    const WindowLink::SendResult r = lobby.windows.SendMessage(title, {MsgSysCommand, command, 0});
    if (r.status == WindowLink::SendStatus::NoWindow) rt.EndProgram(0);
    // A lobby that exists but does not answer is taken as handled, so that a hung lobby costs one bounded
    // wait and not the game.
    if (r.status == WindowLink::SendStatus::NoAnswer)
        qWarning("lobby window \"%s\" did not answer", qPrintable(title));
}

}  // namespace

void PostToLobby(const LobbyLinkState& lobby, std::uint32_t message) {
    // A lobby that is gone is not this message's concern; the connection watch and the lobby checks act
    // on that.
    (void)lobby.windows.PostMessage(lobby.LobbyTitle, {message, 0, 0});
}

QString OwnWindowTitle() {
    return QStringLiteral("tovrak-%1").arg(::getpid());
}

bool ListenForLobby(LobbyLinkState& lobby, const WindowProc& proc, const QString& caption, QString* error) {
    lobby.pidListener = lobby.windows.Listen(OwnWindowTitle(), proc, error);
    const bool ok = lobby.pidListener != nullptr;
    return SetListenCaption(lobby, proc, caption, ok ? error : nullptr) && ok;
}

bool SetListenCaption(LobbyLinkState& lobby, const WindowProc& proc, const QString& caption, QString* error) {
    if (lobby.captionListener && lobby.captionListener->Title() == caption) return true;
    lobby.captionListener.reset();
    if (caption.isEmpty()) return true;
    lobby.captionListener = lobby.windows.Listen(caption, proc, error);
    return lobby.captionListener != nullptr;
}

void StopListeningForLobby(LobbyLinkState& lobby) {
    lobby.captionListener.reset();
    lobby.pidListener.reset();
}

void RestoreLobbyWindow(const LobbyLinkState& lobby, Runtime& rt) {
    SendLobbySysCommand(lobby, rt, SysRestore);
}

void MinimizeLobbyWindow(const LobbyLinkState& lobby, Runtime& rt) {
    SendLobbySysCommand(lobby, rt, SysMinimize);
}

}  // namespace tovrak
