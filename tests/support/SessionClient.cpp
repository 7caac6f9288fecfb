// A laid-out client with its scheduler hooked up, on the manual clock, with recording stand-ins.
#include "support/SessionClient.h"

#include <unistd.h>

#include "client/AutoPlay.h"
#include "client/LinkServices.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "client/WindowServices.h"
#include "platform/PictureSource.h"
#include "platform/SocketControl.h"
#include "support/LobbySimProcess.h"
#include "support/RecordingLobbyWindow.h"
#include "table/TableLayout.h"
#include "window/Scheduler.h"
#include "window/StartUp.h"

namespace tovrak::test {

namespace {

template <typename T, typename Slot, typename... Args>
T* Install(Slot& slot, Args&&... args) {
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = p.get();
    slot = std::move(p);
    return raw;
}

}  // namespace

SessionClient::SessionClient(Socket kind, Pictures source) : c(trt.rt) {
    c.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    c.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    if (kind == Socket::Recording) socket = Install<RecordingSocket>(c.Winsock1);
    chat = Install<RecordingChat>(c.chat);
    window = Install<PlainWindowServices>(c.window);
    recorder = &recording;
    // The client holds a pointer into recording, which therefore has to outlive the client's use
    // of its commands.
    c.commands = &recording.table;
    Install<RecordingLinkServices>(c.linkServices, log);
    Install<RecordingTableActions>(c.tableActions, log);
    Install<RecordingObserverServices>(c.observer, log);
    Install<RecordingAutoPlay>(c.autoPlay, log);
    Install<RecordingTableInput>(c.input, log);
    Install<RecordingPropsServices>(c.propsServices, log);
    if (source == Pictures::Fake)
        pictures = Install<FakePictureSource>(c.pictureSource);
    else
        Install<ResourcePictureSource>(c.pictureSource);
    browser1 = Install<FakeBrowserPane>(c.controls.WebBrowser1Pane);
    browser2 = Install<FakeBrowserPane>(c.controls.WebBrowser2Pane);

    InitImageIds(c.pictures, c.table.ScaleX);
    // Dereferences the picture source, so one must be installed by now.
    LoadDesignPictures(c.controls, *c.pictureSource);
    StartLayout(c);
    LayoutTable2(c.View());
    c.connection.TunnelReady = -1;
    InstallTableEvents(c);
}

SessionClient::~SessionClient() {
    // The timers' handlers hold the client; nothing may fire once it is going.
    c.timers.TimerBong->SetEnabled(false);
    c.timers.TimerKeepAlive->SetEnabled(false);
    c.timers.TimerShuffle->SetEnabled(false);
    c.timers.TimerProp->SetEnabled(false);
}

void SessionClient::StartScheduler() {
    c.timers.TimerBong->SetEnabled(true);
}

void SessionClient::Tick(int n) {
    // A tick is 50 on the clock, so Tick(3) advances it by 150; the long long factor keeps a large
    // n from overflowing int.
    trt.clock.Advance(50LL * n);
}

void SessionClient::Arrive(QByteArrayView bytes) {
    socket->incoming.append(bytes);
    // The bytes are queued first so that the handler's GetData finds them. The size given is that
    // of this piece, while GetData takes everything waiting.
    if (socket->OnDataArrival) socket->OnDataArrival(bytes.size());
}

void SessionClient::Arrive(const ServerFrame& frame) {
    Arrive(QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize));
}

RecordingPropsPlugin& SessionClient::StartProps(std::int16_t state) {
    RecordingPropsPlugin* p = Install<RecordingPropsPlugin>(c.props.PropsPlugin);
    c.props.PropsState = state;
    return *p;
}

void SessionClient::OpenLobby(const QString& title) {
    lobby = ListenAsLobby(c.lobby.windows, title, lobbyGot);
}

bool SessionClient::LobbyGot(std::uint32_t message, std::uint32_t wParam) {
    return PumpUntil(
        [&] {
            // Searches the whole history on each pass, so a message that came before the call
            // counts as well; lParam is not compared.
            for (const WindowMessage& m : lobbyGot)
                if (m.message == message && m.wParam == wParam) return true;
            return false;
        },
        2000);
}

std::vector<ServerFrame> SessionClient::SentFrames() const {
    std::vector<ServerFrame> frames;
    // Takes whole frames only: two and a half frames sent give two. The sent bytes are not
    // consumed, so each call starts again from the first frame.
    for (qsizetype at = 0; at + FrameSize <= socket->sent.size(); at += FrameSize) {
        ServerFrame f;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(socket->sent.constData() + at), FrameSize,
                    f.begin());
        frames.push_back(f);
    }
    return frames;
}

}  // namespace tovrak::test
