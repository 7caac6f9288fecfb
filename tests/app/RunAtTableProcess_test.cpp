// What `./dev run` does on a display, run as it runs: the script sits the real program at the scripted table
// beside lobbysim and tablesim; the player leaves the table through the window (退出, then 确定) and the run
// ends by itself, the client, the lobby and the server stopped once the lobby has been told.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <optional>

#include "support/LobbySimProcess.h"
#include "support/XvfbDisplay.h"

namespace tovrak {
namespace {

// The table window fills the 1024 x 768 screen; its exit button stands at (858, 731) of the table.
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
const QPoint kExitButton(858 + 20, 731 + 10);
// The top of the player's first tile once she is dealt (the table's felt before).
const QPoint kOwnFirstTile(19 + 4 * 48 + 24, 564 + 10);
// The exit dialog is 320 x 182; its 确定 picture stands at (48, 112), 70 x 37.
const QSize kExitDialog(320, 182);
const QPoint kLeaveButton(48 + 35, 112 + 18);

bool Light(unsigned rgb) {
    return ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200 && (rgb & 0xFF) > 160;
}

std::optional<QRect> WindowOfAtLeast(const test::XvfbDisplay& display, QSize size) {
    for (const QRect& w : display.Windows())
        if (w.width() >= size.width() && w.height() >= size.height()) return w;
    return std::nullopt;
}

std::optional<QRect> WindowOfSize(const test::XvfbDisplay& display, QSize size) {
    for (const QRect& w : display.Windows())
        if (w.size() == size) return w;
    return std::nullopt;
}

class ScriptRun {
public:
    explicit ScriptRun(const QString& displayName) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), displayName);
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("bash"), {QStringLiteral(TOVRAK_SOURCE_DIR "/scripts/run-at-table.sh"),
                                               QStringLiteral(TOVRAK_BINARY_DIR)});
    }
    // A run left behind by a failed test is ended as Ctrl+C would end it, so it stops what it started.
    ~ScriptRun() {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(10000)) process.kill();
        process.waitForFinished(5000);
    }
    QString Output() {
        output += QString::fromUtf8(process.readAll());
        return output;
    }

    QProcess process;
    QString output;
};

TEST(RunAtTableProcess, LeavingTheTableEndsTheRun) {
    test::XvfbDisplay display;
    ASSERT_TRUE(display.Start(ScreenWidth, ScreenHeight)) << qPrintable(display.Error());
    ScriptRun run(display.Name());
    ASSERT_TRUE(run.process.waitForStarted(5000));

    // The way out is told before the client starts.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return run.Output().contains(QStringLiteral("leave the table or press Ctrl+C to end")); },
        20000))
        << qPrintable(run.Output());
    std::optional<QRect> table;
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            table = WindowOfAtLeast(display, QSize(ScreenWidth, ScreenHeight));
            return table.has_value();
        },
        60000))
        << qPrintable(run.Output());

    // She leaves in the middle of the hand, once she has been dealt.
    ASSERT_TRUE(test::PumpUntil(
        [&] { return Light(display.Pixel(table->x() + kOwnFirstTile.x(), table->y() + kOwnFirstTile.y())); },
        60000))
        << qPrintable(run.Output());

    // A click that comes before the window takes input is lost; one more would close the dialog again, so
    // each waits a while for it.
    std::optional<QRect> dialog;
    for (int attempt = 0; attempt < 10 && !dialog; ++attempt) {
        display.Click(table->x() + kExitButton.x(), table->y() + kExitButton.y());
        test::PumpUntil(
            [&] {
                dialog = WindowOfSize(display, kExitDialog);
                return dialog.has_value();
            },
            3000);
    }
    ASSERT_TRUE(dialog.has_value()) << qPrintable(run.Output());
    for (int attempt = 0; attempt < 5 && WindowOfSize(display, kExitDialog); ++attempt) {
        display.Click(dialog->x() + kLeaveButton.x(), dialog->y() + kLeaveButton.y());
        test::PumpUntil([&] { return !WindowOfSize(display, kExitDialog); }, 3000);
    }

    ASSERT_TRUE(test::PumpUntil([&] { return run.process.state() == QProcess::NotRunning; }, 30000))
        << qPrintable(run.Output());
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0);
    const QString out = run.Output();
    EXPECT_TRUE(
        out.contains(QStringLiteral("The player left the table: stopping the client, the lobby and the "
                                    "server.")))
        << qPrintable(out);
    // The lobby had the client log in and start the hand, and was called back twice, at the client's start
    // and at the leave.
    EXPECT_TRUE(out.contains(QStringLiteral("  got 0x303 0x0 0x0"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("  got 0x467 0x0 0x0"))) << qPrintable(out);
    EXPECT_EQ(out.count(QStringLiteral("  got 0x112 0xf120 0x0 restore")), 2) << qPrintable(out);
    // The client's windows are gone with it, once the X server has seen its connection close.
    EXPECT_TRUE(test::PumpUntil([&] { return display.Windows().empty(); }, 5000));
}

}  // namespace
}  // namespace tovrak
