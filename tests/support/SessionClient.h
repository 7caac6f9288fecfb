// A laid-out client with its scheduler hooked up, on the manual clock, with a recording socket, recording
// stand-ins for the services behind interfaces and a lobby folder of its own, so tests can tick the
// scheduler and hand it frames as if the server sent them.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "client/Client.h"
#include "client/WindowServices.h"
#include "platform/SocketControl.h"
#include "platform/WindowLink.h"
#include "state/ServerFrame.h"
#include "support/FakeBrowserPane.h"
#include "support/FakePictureSource.h"
#include "support/ProgramClient.h"
#include "support/RecordingChat.h"
#include "support/RecordingCommands.h"
#include "support/RecordingLaterWork.h"
#include "support/RecordingProps.h"
#include "support/RecordingSocket.h"
#include "support/TestRuntime.h"

namespace tovrak::test {

class SessionClient {
public:
    enum class Socket { Recording, Real };
    // Fake: FakePictureSource boxes (`pictures`); Artwork: the program's own, for a screenshot to look at
    // (`pictures` is null).
    enum class Pictures { Fake, Artwork };
    // With a real socket, `socket` is null and the client talks TCP (to tablesim, say).
    explicit SessionClient(Socket kind = Socket::Recording, Pictures source = Pictures::Fake);
    ~SessionClient();

    // The scheduler runs: TimerBong on, as start-up leaves it.
    void StartScheduler();
    // n ticks of 50 ms (the clock moves; whatever else falls due fires too).
    void Tick(int n = 1);

    // The socket connects, or is lost.
    void Connect() { socket->state = SocketState::Connected; }
    // The bytes arrive at the socket and its arrival event runs.
    void Arrive(QByteArrayView bytes);
    void Arrive(const ServerFrame& frame);
    // The props plug-in runs (state 1) with a recording plug-in.
    RecordingPropsPlugin& StartProps(std::int16_t state = 1);

    // A window in this process titled as the lobby, recording what it gets.
    void OpenLobby(const QString& title = QStringLiteral("Darno山庄"));
    void CloseLobby() { lobby.reset(); }
    // The lobby's messages (posted and sent) in order.
    std::vector<WindowMessage> lobbyGot;
    // Whether the lobby gets that message within two seconds; it arrives on the event loop.
    bool LobbyGot(std::uint32_t message, std::uint32_t wParam = 0);

    // The frames the client wrote to the socket, in order.
    std::vector<ServerFrame> SentFrames() const;

    QTemporaryDir runtimeDir;
    TestRuntime trt;
    CallLog log;
    // The player's table with its game rows recorded, as c.commands until a test puts the program's in place.
    RecordingCommands recording;
    ProgramClient c;
    RecordingSocket* socket = nullptr;
    RecordingChat* chat = nullptr;
    PlainWindowServices* window = nullptr;
    // `recording` while c.commands is its table; tests that give the client the program's table set this to
    // null.
    RecordingCommands* recorder = nullptr;
    FakePictureSource* pictures = nullptr;
    FakeBrowserPane* browser1 = nullptr;
    FakeBrowserPane* browser2 = nullptr;
    std::unique_ptr<WindowListener> lobby;
};

}  // namespace tovrak::test
