// The real program's exit dialog under a window manager (openbox on Xvfb, a screen larger than the table),
// keyed and dragged as a player would: Esc opens it over the table window and centred on it; dragged aside,
// left with 取消 and opened again by Esc, it comes back where she left it; the exit button centres it anew.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "support/ClientProcess.h"
#include "support/LobbySimProcess.h"
#include "support/TableSimProcess.h"
#include "support/XvfbDisplay.h"

namespace tovrak {
namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
// On a screen larger than the table the window paints its own frame: 1040 x 796, the table picture 8 pixels
// in and 20 down. The exit button stands at (858, 731) of the table picture.
const QSize kTableWindow(1040, 796);
const QPoint kExitButton(8 + 858 + 20, 20 + 731 + 10);
const QPoint kBareTable(8 + 512, 20 + 300);
// The exit dialog is 320 x 182; its 取消 picture stands at (184, 112), 70 x 37.
const QSize kExitDialog(320, 182);
const QPoint kCancelButton(184 + 35, 112 + 18);

// Where a window of that size stands among the top-level windows, bottom first, and its place.
struct Stacked {
    int index;
    QRect place;
};
std::optional<Stacked> Find(const test::XvfbDisplay& display, QSize size) {
    const std::vector<QRect> windows = display.Windows();
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].size() == size) return Stacked{static_cast<int>(i), windows[i]};
    return std::nullopt;
}

std::string Text(QPoint p) {
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

QPoint CentredOn(const QRect& table) {
    return {table.x() + (table.width() - kExitDialog.width()) / 2,
            table.y() + (table.height() - kExitDialog.height()) / 2};
}

TEST(ExitDialogProcess, EscOpensItOverTheTableCentredAndLaterWhereThePlayerMovedIt) {
    test::XvfbDisplay display;
    ASSERT_TRUE(display.Start(ScreenWidth, ScreenHeight)) << qPrintable(display.Error());
    ASSERT_TRUE(display.StartWindowManager()) << qPrintable(display.Error());

    // The table fills, which brings the table window up with the keyboard's focus on the table.
    QTemporaryDir runtimeDir;
    test::LobbySimProcess lobby(runtimeDir.path());
    ASSERT_TRUE(lobby.Start());
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(
        server.Start(QStringLiteral("accept within=60000\n"
                                    "expect 18\n"
                                    "default u8@260=0x12 u8@261=0x34\n"
                                    "send 18 w1=0x1A w3=1\n"
                                    "ignore 24\n"
                                    "send 20 seat=15 text@16=\"me\" text@168=\"player1\"\n"
                                    "send 20 seat=0 text@16=\"north\" text@168=\"n\"\n"
                                    "send 20 seat=0 text@16=\"south\" text@168=\"s\"\n"
                                    "send 20 seat=0 text@16=\"west\" text@168=\"w\"\n"
                                    "wait 120000\n")))
        << qPrintable(server.Output());
    QProcessEnvironment env = test::ClientEnvironment(runtimeDir.path());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), display.Name());
    QProcess client;
    ASSERT_TRUE(test::StartClient(client, env, test::TableCommandLine(server.Port())));
    struct Stop {
        QProcess& p;
        ~Stop() {
            p.kill();
            p.waitForFinished(5000);
        }
    } stop{client};
    const auto output = [&] { return QString::fromUtf8(client.readAll()); };

    std::optional<Stacked> table;
    ASSERT_TRUE(test::PumpUntil(
        [&] {
            table = Find(display, kTableWindow);
            return table.has_value();
        },
        60000))
        << qPrintable(output());
    const QRect at = table->place;

    // A key that comes before the window takes input is lost; each press waits a while for the dialog.
    std::optional<Stacked> dialog;
    const auto opens = [&](const std::function<void()>& press) {
        dialog.reset();
        for (int attempt = 0; attempt < 10 && !dialog; ++attempt) {
            press();
            test::PumpUntil(
                [&] {
                    dialog = Find(display, kExitDialog);
                    return dialog.has_value();
                },
                3000);
        }
        return dialog.has_value();
    };
    const auto gone = [&] { return test::PumpUntil([&] { return !Find(display, kExitDialog); }, 5000); };
    // The window manager may map the dialog's frame before it places it: the place is read once it settles
    // where it is expected, or after a while wherever it is.
    const auto settlesAt = [&](QPoint expected) {
        test::PumpUntil(
            [&] {
                dialog = Find(display, kExitDialog);
                return dialog && dialog->place.topLeft() == expected;
            },
            5000);
        return dialog ? Text(dialog->place.topLeft()) : std::string("no dialog");
    };
    const auto over = [&] {
        table = Find(display, kTableWindow);
        return dialog && table && dialog->index > table->index;
    };

    const QPoint centred = CentredOn(at);
    ASSERT_TRUE(opens([&] { display.Key("Escape"); })) << qPrintable(output());
    EXPECT_EQ(settlesAt(centred), Text(centred));
    EXPECT_TRUE(over()) << "the dialog stands over the table window";

    // She drags it aside, over the table's lower left corner, and cancels.
    const QPoint moved = centred + QPoint(-300, 250);
    display.AltDrag(centred + QPoint(160, 60), moved + QPoint(160, 60));
    ASSERT_EQ(settlesAt(moved), Text(moved));
    display.Click(moved.x() + kCancelButton.x(), moved.y() + kCancelButton.y());
    ASSERT_TRUE(gone());

    // Esc on the table brings it back where she left it, still over the table.
    ASSERT_TRUE(opens([&] {
        display.Click(at.x() + kBareTable.x(), at.y() + kBareTable.y());
        display.Key("Escape");
    }));
    EXPECT_EQ(settlesAt(moved), Text(moved));
    EXPECT_TRUE(over());

    // The exit button hides it, and shows it again centred.
    display.Click(at.x() + kExitButton.x(), at.y() + kExitButton.y());
    ASSERT_TRUE(gone());
    ASSERT_TRUE(opens([&] { display.Click(at.x() + kExitButton.x(), at.y() + kExitButton.y()); }));
    EXPECT_EQ(settlesAt(centred), Text(centred));
    EXPECT_TRUE(over());
}

}  // namespace
}  // namespace tovrak
