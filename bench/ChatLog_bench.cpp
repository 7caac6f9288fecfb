// The cost on the UI thread of one received chat line into the table window's own chat log, by how many
// lines have come before it: the frame read and dispatched, the line written into the log and the message
// box, and the window's deferred work for it (the list's layout, a paint of what shows) run as the event loop
// runs it. The log is either hidden, as it mostly is, or open.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include "client/ChatServices.h"
#include "frames/FrameBuilder.h"
#include "support/FrameDelivery.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"
#include "table/PictureTables.h"
#include "table/TableLayout.h"
#include "window/ChatWindows.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

ServerFrame ChatLine(int n) {
    return FrameBuilder(Command::Chat)
        .Seat(Wind::South)
        .Text(16, QStringLiteral("(南山老李)说道: 大家好，快点吧 %1").arg(n));
}

void RunEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_ChatLineIntoLog(benchmark::State& state) {
    const int before = static_cast<int>(state.range(0));
    const bool open = state.range(1) != 0;
    test::TestRuntime runtime;
    test::ProgramClient c(runtime.rt);
    MainForm form(c);
    FitToScreen(c, form, 1024, 768);
    InitImageIds(c.pictures, c.table.ScaleX);
    StartLayout(c);
    LayoutTable2(c.View());
    InstallChatWindows(c, form, form.ChatBox());
    c.table.Own().Wind = Wind::East;
    c.chat->SetTalkVisible(open);
    RunEvents();

    int n = 0;
    for (; n < before; ++n) {
        test::ReceiveAndDispatch(c, ChatLine(n));
        if (n % 64 == 0) RunEvents();
    }
    RunEvents();

    ListBox& log = c.chat->TalkList();
    for (auto _ : state) {
        if (before == 0) {
            state.PauseTiming();
            log.Clear();
            RunEvents();
            state.ResumeTiming();
        }
        test::ReceiveAndDispatch(c, ChatLine(n++));
        RunEvents();
    }
    state.counters["log_lines"] = log.ListCount();
    if (runtime.Ended()) state.SkipWithError("the client ended");
}
BENCHMARK(BM_ChatLineIntoLog)
    ->ArgNames({"before", "open"})
    ->ArgsProduct({{0, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovrak
