// lobbysim: a stand-in for the game centre's lobby window. It owns a title, logs every message it gets,
// answers restore and minimise, and posts lobby messages to a client on command (stdin or a script).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <thread>

#include "platform/WindowLink.h"

namespace {

using tovrak::WindowLink;
using tovrak::WindowMessage;

// Runs a small command interpreter beside a listening window, both on the main thread's event
// loop. Lines from the script and from the standard input thread enter through Feed into one
// queue, which Run drains in order until a command sets busy_ or quitting_. Timers end a pause
// through Resume, and received messages are logged in between, whatever the queue is doing. The
// listener must be up before the first line is fed. Every log line is flushed at once, so a
// process reading the output through a pipe sees it without delay.
void Log(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

QString Hex(std::uint32_t v) {
    return QStringLiteral("0x%1").arg(v, 0, 16);
}

// The first word of a command line and the rest, trimmed.
std::pair<QString, QString> SplitWord(const QString& text) {
    // Only the first space splits, so a title may hold spaces: "post 0x16 My Title" gives "post"
    // and "0x16 My Title", and splitting that rest again gives "0x16" and "My Title".
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    if (space < 0) return {t, QString()};
    return {t.left(space), t.mid(space + 1).trimmed()};
}

// Holds the queue and its two flags without a lock, so its methods must run on the event loop's
// thread; other threads have to post their lines there.
class LobbySim {
public:
    LobbySim(QString title, QString client) : title_(std::move(title)), client_(std::move(client)) {}

    bool Start() {
        QString error;
        // The callback keeps a pointer to this object, which therefore must stay in place while
        // listener_ exists.
        listener_ = link_.Listen(
            title_, [this](const WindowMessage& m) { return OnMessage(m); }, &error);
        if (!listener_) {
            std::fprintf(stderr, "lobbysim: %s\n", qPrintable(error));
            return false;
        }
        Log(QStringLiteral("listening %1").arg(title_));
        return true;
    }

    // Commands run in order; sleep and wait hold the ones behind them while the window keeps answering.
    void Feed(const QString& line) {
        // Queued even when nothing is pending, so a new line cannot overtake those held by a sleep
        // or wait.
        pending_.push_back(line);
        Run();
    }

private:
    std::uint32_t OnMessage(const WindowMessage& m) {
        QString what;
        // Both the message and its wParam must match; other system commands are logged without a
        // name.
        if (m.message == tovrak::MsgSysCommand && m.wParam == tovrak::SysRestore)
            what = QStringLiteral(" restore");
        if (m.message == tovrak::MsgSysCommand && m.wParam == tovrak::SysMinimize)
            what = QStringLiteral(" minimise");
        Log(QStringLiteral("got %1 %2 %3%4").arg(Hex(m.message), Hex(m.wParam), Hex(m.lParam), what));
        return 0;
    }

    void Run() {
        // Checked anew before each line, because the line just executed may have set either flag
        // or, through Resume, already emptied the queue.
        while (!busy_ && !quitting_ && !pending_.empty()) {
            const QString line = pending_.front();
            // Removed before it is executed: a wait that finds its window at once calls Resume and
            // so Run again from inside Execute, which would otherwise meet the same line a second
            // time.
            pending_.pop_front();
            Execute(line);
        }
    }

    void Resume() {
        busy_ = false;
        Run();
    }

    void Execute(const QString& line) {
        const auto [command, rest] = SplitWord(line);
        // Blank lines and lines starting with # are skipped without a log entry.
        if (command.isEmpty() || command.startsWith(QLatin1Char('#'))) return;
        if (command == QLatin1String("post")) {
            const auto [number, target] = SplitWord(rest);
            bool ok = false;
            // Base 0 takes the base from the prefix: 0x16 and 22 are the same message, and a
            // leading 0 means octal, so 010 is 8.
            const std::uint32_t message = number.toUInt(&ok, 0);
            const QString to = target.isEmpty() ? client_ : target;
            if (!ok || to.isEmpty()) return Log(QStringLiteral("error usage: post MESSAGE [TITLE]"));
            if (link_.PostMessage(to, {message, 0, 0}))
                Log(QStringLiteral("posted %1 to %2").arg(Hex(message), to));
            else
                Log(QStringLiteral("no window %1").arg(to));
        } else if (command == QLatin1String("client")) {
            // Without a title this clears the default, and post or wait then needs one of its own.
            client_ = rest;
            Log(QStringLiteral("client %1").arg(client_));
        } else if (command == QLatin1String("sleep")) {
            bool ok = false;
            const int ms = rest.toInt(&ok);
            if (!ok || ms < 0) return Log(QStringLiteral("error usage: sleep MS"));
            busy_ = true;
            // Even sleep 0 goes through the event loop, so the following lines run only after
            // control has returned to it.
            QTimer::singleShot(ms, [this] { Resume(); });
        } else if (command == QLatin1String("wait")) {
            const auto [number, target] = SplitWord(rest);
            bool ok = false;
            const int ms = number.toInt(&ok);
            const QString to = target.isEmpty() ? client_ : target;
            if (!ok || ms < 0 || to.isEmpty()) return Log(QStringLiteral("error usage: wait MS [TITLE]"));
            // Must be set before WaitFor, which may clear it again before returning; set
            // afterwards, it would stay on and hold the queue for good.
            busy_ = true;
            WaitFor(to, ms);
        } else if (command == QLatin1String("quit")) {
            // Stops Run from taking further lines, so whatever is still queued behind quit is not
            // executed.
            quitting_ = true;
            listener_.reset();
            Log(QStringLiteral("bye"));
            QCoreApplication::exit(0);
        } else {
            Log(QStringLiteral("error unknown command %1").arg(command));
        }
    }

    // Polls by rearming a timer rather than blocking, so messages are still answered during the
    // wait. Both outcomes resume the queue: a window not found is logged, but does not stop the
    // later commands.
    void WaitFor(const QString& title, int msLeft) {
        // Looked for before the time is checked, so wait 0 still makes one attempt.
        if (link_.FindWindow(title)) {
            Log(QStringLiteral("found %1").arg(title));
            return Resume();
        }
        if (msLeft <= 0) {
            Log(QStringLiteral("not found %1").arg(title));
            return Resume();
        }
        constexpr int kStep = 20;
        // Time is counted in whole steps, not by a clock: wait 50 looks with 50, 30, 10 and -10
        // left, then gives up after three steps.
        QTimer::singleShot(kStep, [this, title, msLeft] { WaitFor(title, msLeft - kStep); });
    }

    // Declared before listener_, so that it is destroyed after the listener obtained from it.
    WindowLink link_;
    std::unique_ptr<tovrak::WindowListener> listener_;
    QString title_;
    QString client_;
    std::deque<QString> pending_;
    bool busy_ = false;
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lobbysim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A stand-in lobby window. Commands, one a line, from --script and then from standard input:\n"
        "  post MESSAGE [TITLE]   post MESSAGE (0x16, 0x303, 0x400, 0x465, ...) to TITLE or the client\n"
        "  client TITLE           the window that post and wait address by default\n"
        "  wait MS [TITLE]        hold later commands until the window exists, at most MS milliseconds\n"
        "  sleep MS               hold later commands for MS milliseconds\n"
        "  quit                   the lobby goes away"));
    parser.addHelpOption();
    const QCommandLineOption titleOption(QStringLiteral("title"), QStringLiteral("The lobby window's title."),
                                         QStringLiteral("title"), QStringLiteral("Darno山庄"));
    const QCommandLineOption clientOption(QStringLiteral("client"),
                                          QStringLiteral("The client's window title, e.g. tovrak-<pid>."),
                                          QStringLiteral("title"));
    const QCommandLineOption scriptOption(QStringLiteral("script"),
                                          QStringLiteral("Run the commands of this file first."),
                                          QStringLiteral("file"));
    parser.addOptions({titleOption, clientOption, scriptOption});
    parser.process(app);

    LobbySim sim(parser.value(titleOption), parser.value(clientOption));
    // Listening comes before the script, so a client that the script addresses can already find
    // this window.
    if (!sim.Start()) return 1;

    if (parser.isSet(scriptOption)) {
        QFile script(parser.value(scriptOption));
        if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "lobbysim: cannot read %s\n", qPrintable(script.fileName()));
            return 1;
        }
        // Lines up to the first sleep or wait run right here; those behind it stay queued until
        // the event loop runs the timers. The empty piece after a final newline is skipped as a
        // blank line.
        for (const QByteArray& line : script.readAll().split('\n')) sim.Feed(QString::fromUtf8(line));
    }

    // Standard input may be a terminal, a pipe or a file; a reader thread handles them all alike and hands
    // each line to the event loop. End of input leaves the lobby running.
    std::thread([&app, &sim] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // The queued call runs on the application's thread, so sim is used by that thread
            // alone. The text is copied into the call, because the reader reuses its buffer for
            // the next line.
            QMetaObject::invokeMethod(
                &app, [&sim, text = QString::fromStdString(line)] { sim.Feed(text); }, Qt::QueuedConnection);
        }
    }).detach();

    const int rc = app.exec();
    // The reader thread may still sit in a read of standard input; leave without unwinding, so that it can
    // never hand a line to an application that is gone.
    std::fflush(stdout);
    // Standard output's buffer is not written out by this exit, hence the flush just before it.
    std::_Exit(rc);
}
