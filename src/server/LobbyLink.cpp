// The client's end of the lobby link: listening under the table window's titles and routing what arrives to
// the window procedure.
#include "server/LobbyLink.h"

#include <unistd.h>

#include "client/Client.h"

namespace tovrak {

namespace {

std::unique_ptr<WindowListener> ListenAs(Client& c, const QString& title, QString* error) {
    return c.lobby.windows.Listen(
        title,
        [&c](const WindowMessage& m) {
            std::uint32_t result = 0;
            c.rt.RunEntry([&] { result = c.lobbyMessages->LobbyWndProc(m.message, m.wParam, m.lParam); });
            return result;
        },
        error);
}

}  // namespace

void PostToLobby(Client& c, std::uint32_t message) {
    // A lobby that is gone is not this message's concern; the connection watch and the lobby checks act
    // on that.
    (void)c.lobby.windows.PostMessage(c.lobby.LobbyTitle, {message, 0, 0});
}

QString OwnWindowTitle() {
    return QStringLiteral("tovrak-%1").arg(::getpid());
}

bool ListenForLobby(Client& c, const QString& caption, QString* error) {
    c.lobby.pidListener = ListenAs(c, OwnWindowTitle(), error);
    const bool ok = c.lobby.pidListener != nullptr;
    return SetListenCaption(c, caption, ok ? error : nullptr) && ok;
}

bool SetListenCaption(Client& c, const QString& caption, QString* error) {
    if (c.lobby.captionListener && c.lobby.captionListener->Title() == caption) return true;
    c.lobby.captionListener.reset();
    if (caption.isEmpty()) return true;
    c.lobby.captionListener = ListenAs(c, caption, error);
    return c.lobby.captionListener != nullptr;
}

void StopListeningForLobby(Client& c) {
    c.lobby.captionListener.reset();
    c.lobby.pidListener.reset();
}

}  // namespace tovrak
