// The seat draw as the player sees it: the table fills over loopback (tablesim's table-fills script, through
// the dispatcher and the player's table, with the table window), and what the screen holds during the draw's
// two blocking pauses is read back from the window system, not drawn anew from the model.
#include <gtest/gtest.h>

#include <QScreen>

#include "dispatch/CommandTables.h"
#include "support/ScriptRun.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

// What the window system shows of the table window: on the offscreen platform, its backing store as last
// painted.
QImage OnScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool Same(const QImage& a, const QImage& b, const QRect& at) {
    return a.copy(at) == b.copy(at);
}

QRect OnForm(const MainForm& form, const Sprite& s) {
    return s.PixelRect().translated(form.Pic1Surface().mapTo(&form, QPoint(0, 0)));
}

TEST(SeatDrawScript, ThePausesShowTheDrawAndEveryPlayerOnceAtTheSeatOfItsWind) {
    test::ScriptRun run(QStringLiteral("table-fills.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    run.s.recorder = nullptr;
    MainForm form(c);
    run.s.window = nullptr;
    form.show();

    // Each pause of the draw: what the screen shows, and what the table as it then stands looks like.
    struct Pause {
        QImage screen, table;
    };
    std::vector<Pause> pauses;
    const std::function<void()> paintFirst = c.rt.clock.BeforeBlockingSleep;
    c.rt.clock.BeforeBlockingSleep = [&] {
        if (paintFirst) paintFirst();
        if (c.table.NameCount != 5 || !c.controls.MJ_Image[0].Visible()) return;
        pauses.push_back({OnScreen(form), form.grab().toImage().convertToFormat(QImage::Format_RGB32)});
    };

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil([&] { return c.table.NameCount == 5; });
    ASSERT_FALSE(run.s.trt.Ended());
    ASSERT_EQ(pauses.size(), 2u) << "four backs, then the own wind turned up";

    TableControls& t = c.controls;
    for (std::size_t k = 0; k < pauses.size(); ++k) {
        const Pause& p = pauses[k];
        // The four seats with their players as the profiles with winds placed them, each player once.
        for (int r = 0; r < 4; ++r) {
            for (const Sprite* s : {&t.Tou[r], &t.Nid[r], &t.Cash[r], &t.Level[r]}) {
                const QRect at = OnForm(form, *s);
                EXPECT_TRUE(Same(p.screen, p.table, at))
                    << "pause " << k << ", seat " << r << ", " << qPrintable(s->Name());
            }
        }
        for (int i = 0; i < 4; ++i) {
            const QRect at = OnForm(form, t.MJ_Image[i]);
            EXPECT_TRUE(Same(p.screen, p.table, at)) << "pause " << k << ", draw tile " << i;
        }
    }
}

}  // namespace
}  // namespace tovrak
