// The fuzz entry of the receive road: bytes through the socket's arrival, the scheduler's receive task and
// DoCommand with the mode's table, the client's own table actions, watched table and automatic play.
#include "support/DispatchFuzz.h"

#include <QByteArrayView>
#include <algorithm>
#include <memory>

#include "actions/PlainTableActions.h"
#include "autoplay/GameAutoPlay.h"
#include "client/ObserverServices.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "observer/WatchedTable.h"
#include "state/Modes.h"
#include "support/SessionClient.h"

namespace tovrak::test {

namespace {

// Every tick reads at most one frame: enough ticks to empty a full receive ring, and then some.
constexpr int DrainTicks = 2 * RingSize / FrameSize + 4;
constexpr int TicksPerSecond = 20;

// What the runtime says about an error that got past every trap; empty while none did.
QString escaped;

void KeepEscapes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg && escaped.isEmpty()) escaped = text;
}

}  // namespace

DispatchRun FuzzDispatch(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return {};
    escaped.clear();
    const QtMessageHandler before = qInstallMessageHandler(KeepEscapes);

    DispatchRun run;
    {
        SessionClient s;
        Client& c = s.c;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.autoPlay = std::make_unique<GameAutoPlay>();
        c.table.Own().Name = "alice";

        const std::uint8_t flags = data[0];
        if (flags & DispatchFlags::Observer) {
            c.modes.ObserverMode = -1;
            c.commands = &ObserverCommands();
            c.observer = std::make_unique<WatchedTable>();
            c.link.PlayerInfo[0].UserId = static_cast<double>(FuzzWatchedUserId);
        } else {
            c.commands = &PlayerCommands();
            c.observer = std::make_unique<PlainObserverServices>();
        }
        if (flags & DispatchFlags::AutoPlayLaunch) {
            c.modes.SpecialLaunchMode = -1;
            c.modes.AutoPlayMode = -1;
            c.modes.TurnLimit = LaunchModeTurnLimit;
        }
        if (flags & DispatchFlags::TableActive) c.connection.TableActive = -1;
        if (flags & DispatchFlags::HoldLeaveFrames) c.link.HoldLeaveFrames = -1;
        if (flags & DispatchFlags::PropsRunning) s.StartProps();
        s.window->minimized = (flags & DispatchFlags::Minimised) != 0;
        if (!(flags & DispatchFlags::SocketClosed)) s.Connect();
        const std::size_t arrival = data[1] ? data[1] : FrameSize;
        const int runOn = (data[2] & 15) * TicksPerSecond;
        s.StartScheduler();

        for (std::size_t at = 3; at < size && !s.trt.Ended();) {
            const std::size_t n = std::min(arrival, size - at);
            s.Arrive(QByteArrayView(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n)));
            at += n;
            s.Tick();
        }
        for (int i = 0; i < DrainTicks && c.link.ReceiveUnread() >= FrameSize && !s.trt.Ended(); ++i)
            s.Tick();
        for (int i = 0; i < runOn && !s.trt.Ended(); ++i) s.Tick();

        // The runtime's last net ends the program with 1; the traps end it with 0.
        const std::vector<int>& codes = s.trt.exit.codes;
        if (std::find(codes.begin(), codes.end(), 1) != codes.end())
            run.fault = "an error escaped the trap: " + escaped.toStdString();
        run.ended = s.trt.Ended();
        run.sent = s.SentFrames();
    }
    qInstallMessageHandler(before);
    return run;
}

}  // namespace tovrak::test
