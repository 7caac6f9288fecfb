// tablesim: a scripted game server on 127.0.0.1 for tests and for trying the client by hand. It listens,
// prints its port, plays the script against the client that connects and records what the client sent.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "tablesim/TableSim.h"

namespace {

// The hex part holds the whole frame, header included, so bytes that the decoded fields leave out
// can still be checked from the record.
QString RecordLine(const tovrak::sim::ReceivedFrame& r) {
    const tovrak::frames::FrameReader f(r.frame);
    return QStringLiteral("t=%1 cmd=%2 a=%3 seat=%4 b=%5 w=%6,%7,%8,%9 hex=")
               .arg(r.atMs)
               .arg(f.Command())
               .arg(f.A())
               .arg(f.Seat())
               .arg(f.B())
               .arg(f.Word(0))
               .arg(f.Word(1))
               .arg(f.Word(2))
               .arg(f.Word(3)) +
           QString::fromLatin1(f.Bytes(0, tovrak::FrameSize).toHex());
}

}  // namespace

// Exit codes set here: 0 when the script played to its end, 1 when a step failed, 2 when the
// arguments, script, record file or port kept it from starting.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tablesim"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Scripted game server on 127.0.0.1 (see tools/README.md)."));
    cli.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("Port to listen on; 0 picks one."),
                                     QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption recordOpt(
        QStringLiteral("record"), QStringLiteral("Write every frame received to this file, a line each."),
        QStringLiteral("file"));
    const QCommandLineOption quietOpt(QStringLiteral("quiet"),
                                      QStringLiteral("Print only the port and errors."));
    cli.addOption(portOpt);
    cli.addOption(recordOpt);
    cli.addOption(quietOpt);
    cli.addPositionalArgument(QStringLiteral("script"),
                              QStringLiteral("Script file, or - for standard input."));
    // On --help or an unknown option this call ends the program itself, so the code below sees
    // only options that parsed.
    cli.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (cli.positionalArguments().size() != 1) {
        err << "usage: tablesim [--port N] [--record FILE] [--quiet] SCRIPT\n";
        return 2;
    }

    QFile scriptFile;
    const QString path = cli.positionalArguments().constFirst();
    // The comma expression sets the name before it opens the file; standard input is opened from
    // its handle and has no name to set.
    const bool opened = path == QLatin1String("-")
                            ? scriptFile.open(stdin, QIODevice::ReadOnly)
                            : (scriptFile.setFileName(path), scriptFile.open(QIODevice::ReadOnly));
    if (!opened) {
        err << "tablesim: cannot read " << path << "\n";
        return 2;
    }
    tovrak::sim::SimScript script;
    try {
        script = tovrak::sim::SimScript::Parse(QString::fromUtf8(scriptFile.readAll()));
    } catch (const tovrak::sim::ScriptError& e) {
        err << "tablesim: " << path << ": " << e.what() << "\n";
        return 2;
    }

    bool portOk = false;
    const uint port = cli.value(portOpt).toUInt(&portOk);
    // The range is checked before the cast to 16 bits: 65536 parses as a number but would become
    // 0, which picks a free port instead of failing.
    if (!portOk || port > 65535) {
        err << "tablesim: not a port: " << cli.value(portOpt) << "\n";
        return 2;
    }

    QFile record;
    if (cli.isSet(recordOpt)) {
        record.setFileName(cli.value(recordOpt));
        if (!record.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            err << "tablesim: cannot write " << record.fileName() << "\n";
            return 2;
        }
    }

    tovrak::sim::TableSim sim(std::move(script));
    const bool quiet = cli.isSet(quietOpt);
    // Quiet mode recognises failures by the FAILED prefix that TableSim::Fail puts on its line, so
    // the two must change together.
    sim.onLog = [&](const QString& line) {
        if (quiet && !line.startsWith(QLatin1String("FAILED"))) return;
        out << "tablesim: " << line << Qt::endl;
    };
    // Runs for ignored and relayed frames too, before any expect looks at them. The flush after
    // each line keeps the record complete up to the last frame if the process is killed.
    sim.onFrame = [&](const tovrak::sim::ReceivedFrame& r) {
        if (!record.isOpen()) return;
        record.write(RecordLine(r).toLatin1() + '\n');
        record.flush();
    };
    if (!sim.Listen(static_cast<quint16>(port))) {
        err << "tablesim: cannot listen on 127.0.0.1:" << port << "\n";
        return 2;
    }
    // The first line, so a parent process can read the port it picked.
    out << "tablesim: listening on 127.0.0.1:" << sim.Port() << Qt::endl;

    // Connected before Start, which only queues the first step on the event loop. Even an empty
    // script therefore finishes inside exec, where exit takes effect; a call to exit before exec
    // would be lost.
    QObject::connect(&sim, &tovrak::sim::TableSim::Finished, &app,
                     [](bool ok) { QCoreApplication::exit(ok ? 0 : 1); });
    sim.Start();
    return app.exec();
}
