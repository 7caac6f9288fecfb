// What `./dev run` does, run as it runs: the script sits the real program at the scripted table beside
// lobbysim and tablesim. On a display the player leaves the table through the window (退出, then 确定) and
// the run ends by itself, the client, the lobby and the server stopped once the lobby has been told; without
// one the hand plays itself and the run ends. Every other end is told and stops the whole run: a signal to
// the run (or to `./dev`, which it replaces), a client that crashes, a server that stops.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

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

// A process of the run's tree as /proc shows it. Its start time goes with its id, so a number the system has
// since given to another process is never taken for it.
struct TreeProcess {
    pid_t pid = 0;
    pid_t parent = 0;
    unsigned long long started = 0;
    char state = '?';
    QString name;
};

// /proc/PID/stat: "pid (name) state ppid ..." with the start time the 22nd field; the name may hold blanks
// and brackets, so the fields are counted from the last ")".
std::optional<TreeProcess> ReadProcess(pid_t pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = file.readAll();
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 20 || fields[0].isEmpty()) return std::nullopt;
    TreeProcess p;
    p.pid = pid;
    p.name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
    p.state = fields[0][0];
    p.parent = fields[1].toInt();
    p.started = fields[19].toULongLong();
    return p;
}

bool StillThere(const TreeProcess& p) {
    const std::optional<TreeProcess> now = ReadProcess(p.pid);
    return now && now->started == p.started && now->state != 'Z' && now->state != 'X';
}

// Every process below `root`, children before grandchildren.
std::vector<TreeProcess> Descendants(pid_t root) {
    std::vector<TreeProcess> all;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number) continue;
        if (const std::optional<TreeProcess> p = ReadProcess(pid)) all.push_back(*p);
    }
    std::vector<TreeProcess> below;
    std::vector<pid_t> parents{root};
    for (std::size_t i = 0; i < parents.size(); ++i)
        for (const TreeProcess& p : all)
            if (p.parent == parents[i]) {
                below.push_back(p);
                parents.push_back(p.pid);
            }
    return below;
}

// The run (the script, or `./dev run`) in a session of its own, so that Ctrl+C can go to its whole process
// group as a terminal sends it, with the display `displayName` or none, and `pathFirst` (when given) first on
// its PATH. It keeps every process it has seen below the run, and whatever of them a failed test leaves
// behind is killed.
class RunProcess {
public:
    RunProcess(const QString& program, const QStringList& arguments, const QString& displayName,
               const QString& pathFirst = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!pathFirst.isEmpty())
            env.insert(QStringLiteral("PATH"), pathFirst + ':' + env.value(QStringLiteral("PATH")));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        if (!displayName.isEmpty()) env.insert(QStringLiteral("DISPLAY"), displayName);
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier([] {
            ::setsid();
            // As from a terminal, whatever the test program inherited: a shell cannot trap a signal that was
            // ignored when it started.
            struct sigaction byDefault = {};
            byDefault.sa_handler = SIG_DFL;
            for (const int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &byDefault, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
        });
        process.start(program, arguments);
    }
    // A run left behind by a failed test is ended as SIGTERM would end it, so it stops what it started, and
    // what is still there after that is killed.
    ~RunProcess() {
        if (process.state() != QProcess::NotRunning) {
            Tree();
            process.terminate();
            if (!process.waitForFinished(10000)) process.kill();
            process.waitForFinished(5000);
        }
        for (const TreeProcess& p : seen_)
            if (p.pid > 1 && StillThere(p)) ::kill(p.pid, SIGKILL);
    }

    QString Output() {
        output += QString::fromUtf8(process.readAll());
        return output;
    }
    pid_t Pid() const { return static_cast<pid_t>(process.processId()); }

    // Sends the run (its process, or its whole process group) a signal, while it runs; whether it went.
    bool Signal(int sig, bool group) {
        const pid_t pid = Pid();
        return pid > 1 && process.state() == QProcess::Running && ::kill(group ? -pid : pid, sig) == 0;
    }

    // The processes below the run now, each kept for the checks and the clean-up; none once it has ended
    // (its id is gone, and the id 0 would stand for the whole system).
    std::vector<TreeProcess> Tree() {
        if (Pid() <= 1 || process.state() == QProcess::NotRunning) return {};
        const std::vector<TreeProcess> now = Descendants(Pid());
        for (const TreeProcess& p : now) {
            const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const TreeProcess& s) {
                return s.pid == p.pid && s.started == p.started;
            });
            if (!known) seen_.push_back(p);
        }
        return now;
    }
    // The process of that program below the run.
    std::optional<TreeProcess> Started(const QString& name) {
        for (const TreeProcess& p : Tree())
            if (p.name == name) return p;
        return std::nullopt;
    }
    // The run has said it starts the client, and the lobby, the server and the client are running.
    bool AtTheTable(int timeoutMs) {
        return test::PumpUntil(
            [&] {
                return Output().contains(QStringLiteral("starting the client")) &&
                       Started(QStringLiteral("lobbysim")) && Started(QStringLiteral("tablesim")) &&
                       Started(QStringLiteral("tovrak"));
            },
            timeoutMs);
    }
    bool Ended(int timeoutMs) {
        return test::PumpUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    }
    // The processes seen below the run that are still there ("name pid", joined), once they have had a moment
    // to go.
    std::string Left() {
        QStringList left;
        test::PumpUntil(
            [&] {
                left.clear();
                for (const TreeProcess& p : seen_)
                    if (StillThere(p)) left << QStringLiteral("%1 %2").arg(p.name).arg(p.pid);
                return left.isEmpty();
            },
            3000);
        return left.join(QStringLiteral(", ")).toStdString();
    }

    QProcess process;
    QString output;

private:
    std::vector<TreeProcess> seen_;
};

const QString kRunScript = QStringLiteral(TOVRAK_SOURCE_DIR "/scripts/run-at-table.sh");

TEST(RunAtTableProcess, LeavingTheTableEndsTheRun) {
    test::XvfbDisplay display;
    ASSERT_TRUE(display.Start(ScreenWidth, ScreenHeight)) << qPrintable(display.Error());
    RunProcess run(QStringLiteral("bash"), {kRunScript, QStringLiteral(TOVRAK_BINARY_DIR)}, display.Name());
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

    ASSERT_TRUE(run.AtTheTable(10000)) << qPrintable(run.Output());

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
    EXPECT_EQ(run.Left(), "");
    // The client's windows are gone with it, once the X server has seen its connection close.
    EXPECT_TRUE(test::PumpUntil([&] { return display.Windows().empty(); }, 5000));
}

// As `./dev run` runs on a machine without a display: the turn time-outs play the hand, the three scenes are
// saved, and the run ends by itself (the server's script fails when the client hangs up, which is no news).
TEST(RunAtTableProcess, WithoutADisplayTheHandPlaysAndTheRunEndsByItself) {
    RunProcess run(QStringLiteral("bash"), {kRunScript, QStringLiteral(TOVRAK_BINARY_DIR)}, QString());
    ASSERT_TRUE(run.AtTheTable(30000)) << qPrintable(run.Output());
    ASSERT_TRUE(run.Ended(170000)) << qPrintable(run.Output());
    const QString out = run.Output();
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process.exitCode(), 0) << qPrintable(out);
    for (const char* scene : {"table-dealt.png", "table-claim.png", "table-score-sheet.png"})
        EXPECT_TRUE(out.contains(QStringLiteral("screenshot: " TOVRAK_BINARY_DIR "/screenshots/") +
                                 QLatin1String(scene)))
            << scene << "\n"
            << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("abnormally"))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("stopped"))) << qPrintable(out);
    EXPECT_EQ(run.Left(), "");
}

// A display for the cases that want one, started with the first of them.
class LazyDisplay {
public:
    // The DISPLAY for a case: its name when `wanted`, else none.
    QString For(bool wanted) {
        if (!wanted) return QString();
        if (!started_) {
            started_ = true;
            ok_ = display_.Start(ScreenWidth, ScreenHeight);
        }
        return ok_ ? display_.Name() : QString();
    }
    QString Error() const { return display_.Error(); }

private:
    test::XvfbDisplay display_;
    bool started_ = false;
    bool ok_ = false;
};

// However it is signalled, the run stops the lobby, the server and the client at once and ends with the
// signal's status: Ctrl+C and a closed terminal reach its whole process group, a process manager signals the
// run alone.
TEST(RunAtTableEnds, ASignalStopsTheRunAndAllItStarted) {
    struct Case {
        const char* name;
        bool display;
        int signal;
        bool group;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"Ctrl+C without a display", false, SIGINT, true, 130, "Stopped by SIGINT"},
        {"SIGINT to the run without a display", false, SIGINT, false, 130, "Stopped by SIGINT"},
        {"SIGTERM to the run without a display", false, SIGTERM, false, 143, "Stopped by SIGTERM"},
        {"the terminal closed without a display", false, SIGHUP, true, 129, "Stopped by SIGHUP"},
        {"SIGTERM to the run on a display", true, SIGTERM, false, 143, "Stopped by SIGTERM"},
        {"Ctrl+C on a display", true, SIGINT, true, 130, "Stopped by SIGINT"},
    };
    LazyDisplay display;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString displayName = display.For(c.display);
        ASSERT_EQ(displayName.isEmpty(), !c.display) << qPrintable(display.Error());
        RunProcess run(QStringLiteral("bash"), {kRunScript, QStringLiteral(TOVRAK_BINARY_DIR)}, displayName);
        ASSERT_TRUE(run.AtTheTable(30000)) << qPrintable(run.Output());
        ASSERT_TRUE(run.Signal(c.signal, c.group)) << qPrintable(run.Output());
        // Long before the client would end by itself.
        ASSERT_TRUE(run.Ended(15000)) << qPrintable(run.Output());
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process.exitCode(), c.code) << qPrintable(run.Output());
        EXPECT_TRUE(run.Output().contains(QLatin1String(c.says))) << qPrintable(run.Output());
        EXPECT_EQ(run.Left(), "");
    }
}

// A client that crashes, or a server that stops in the middle of the hand, ends the run at once, with a
// display or without, with a failure and one line that says how it ended (and no notice of the shell's
// besides); the other processes (a client would wait for its server to come back) are stopped with it.
TEST(RunAtTableEnds, AClientThatCrashesOrAServerThatStopsEndsTheRunWithAFailure) {
    struct Case {
        const char* name;
        bool display;
        const char* process;
        int signal;
        int endsWithin;
        const char* says;
        const char* shellNotice;
    };
    static const Case cases[] = {
        {"the client crashes on a display", true, "tovrak", SIGABRT, 15000,
         "The client ended abnormally: killed by signal ABRT", "Aborted"},
        {"the client crashes without a display", false, "tovrak", SIGABRT, 15000,
         "The client ended abnormally: killed by signal ABRT", "Aborted"},
        {"the server is killed on a display", true, "tablesim", SIGKILL, 20000,
         "The game server stopped (killed by signal KILL)", "Killed"},
        {"the server is killed without a display", false, "tablesim", SIGKILL, 20000,
         "The game server stopped (killed by signal KILL)", "Killed"},
    };
    LazyDisplay display;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString displayName = display.For(c.display);
        ASSERT_EQ(displayName.isEmpty(), !c.display) << qPrintable(display.Error());
        RunProcess run(QStringLiteral("bash"), {kRunScript, QStringLiteral(TOVRAK_BINARY_DIR)}, displayName);
        ASSERT_TRUE(run.AtTheTable(30000)) << qPrintable(run.Output());
        const std::optional<TreeProcess> victim = run.Started(QLatin1String(c.process));
        ASSERT_TRUE(victim.has_value());
        ASSERT_EQ(::kill(victim->pid, c.signal), 0);
        ASSERT_TRUE(run.Ended(c.endsWithin)) << qPrintable(run.Output());
        const QString out = run.Output();
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process.exitCode(), 1) << qPrintable(out);
        EXPECT_TRUE(out.contains(QLatin1String(c.says))) << qPrintable(out);
        EXPECT_EQ(out.count(QLatin1String(c.says)), 1) << qPrintable(out);
        EXPECT_FALSE(out.contains(QLatin1String(c.shellNotice))) << qPrintable(out);
        EXPECT_EQ(run.Left(), "");
    }
}

// `./dev run` in a copy of the checkout whose installing, building and sound making do nothing, the build
// being the tests' own: a signal sent to its process alone, as a process manager sends it, stops the run
// and everything it started.
TEST(DevRunProcess, ASignalToDevStopsTheRunAndAllItStarted) {
    QTemporaryDir checkout;
    ASSERT_TRUE(checkout.isValid());
    const QDir root(checkout.path());
    const auto copy = [&](const QString& file) {
        root.mkpath(QFileInfo(root.filePath(file)).path());
        return QFile::copy(QStringLiteral(TOVRAK_SOURCE_DIR "/") + file, root.filePath(file));
    };
    const auto stub = [&](const QString& file, const QByteArray& body) {
        root.mkpath(QFileInfo(root.filePath(file)).path());
        QFile f(root.filePath(file));
        return f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\n" + body) > 0 &&
               f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    ASSERT_TRUE(copy(QStringLiteral("dev")));
    ASSERT_TRUE(copy(QStringLiteral("scripts/run-at-table.sh")));
    ASSERT_TRUE(copy(QStringLiteral("tools/tablesim/scripts/play.tss")));
    ASSERT_TRUE(stub(QStringLiteral("scripts/install-deps.sh"), "exit 0\n"));
    ASSERT_TRUE(stub(QStringLiteral("resources/make-sounds.sh"), "mkdir -p \"$1\"\n"));
    ASSERT_TRUE(stub(QStringLiteral("stubs/cmake"), "exit 0\n"));
    ASSERT_TRUE(root.mkpath(QStringLiteral("build")));
    ASSERT_TRUE(
        QFile::link(QStringLiteral(TOVRAK_BINARY_DIR "/bin"), root.filePath(QStringLiteral("build/bin"))));

    struct Case {
        int signal;
        int code;
    };
    for (const Case& c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
        SCOPED_TRACE(c.signal);
        RunProcess run(root.filePath(QStringLiteral("dev")), {QStringLiteral("run")}, QString(),
                       root.filePath(QStringLiteral("stubs")));
        ASSERT_TRUE(run.AtTheTable(30000)) << qPrintable(run.Output());
        ASSERT_TRUE(run.Signal(c.signal, false)) << qPrintable(run.Output());
        ASSERT_TRUE(run.Ended(15000)) << qPrintable(run.Output());
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process.exitCode(), c.code) << qPrintable(run.Output());
        EXPECT_EQ(run.Left(), "");
    }
}

}  // namespace
}  // namespace tovrak
