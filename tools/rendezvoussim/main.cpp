// rendezvoussim: the transport control's rendezvous server played on 127.0.0.1 for people trying two hosts;
// it logs every datagram on standard output.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "rendezvoussim/RendezvousSim.h"

// Turns the command line into a configured RendezvousSim, starts it and stays in Qt's event loop;
// a bad port exits with 2, a failed bind with 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A rendezvous and relay server for P2PSocket on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("UDP port (0 picks one)"),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption drop(QStringLiteral("drop-logins"),
                                  QStringLiteral("leave the first K login requests unanswered"),
                                  QStringLiteral("K"), QStringLiteral("0"));
    const QCommandLineOption silent(QStringLiteral("no-answer"), QStringLiteral("never accept a login"));
    const QCommandLineOption dead(QStringLiteral("dead-port"),
                                  QStringLiteral("report a port nobody answers on, forcing the relay"));
    const QCommandLineOption quit(QStringLiteral("peer-quit"),
                                  QStringLiteral("tell the others PeerQuit when a user logs out"));
    parser.addOptions({port, drop, silent, dead, quit});
    // Prints and exits by itself on --help or an unknown option, so nothing below runs then.
    parser.process(app);

    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // The range is checked before the cast to 16 bits below: 65536 would wrap to 0 there and pick
    // a free port.
    if (!ok || portNumber > 0xFFFF) {
        std::fprintf(stderr, "rendezvoussim: bad port\n");
        return 2;
    }
    rendezvoussim::RendezvousSim sim;
    // Text that is no number converts to 0 here, so no login is dropped.
    sim.dropLogins = parser.value(drop).toInt();
    sim.answerLogins = !parser.isSet(silent);
    sim.deadPorts = parser.isSet(dead);
    sim.peerQuitOnLogout = parser.isSet(quit);
    sim.onLog = [](const QString& line) {
        std::printf("%s\n", line.toUtf8().constData());
        // Flushed per line because stdout into a pipe or file is usually block-buffered, which
        // would hold the log back.
        std::fflush(stdout);
    };
    if (!sim.Start(static_cast<std::uint16_t>(portNumber))) {
        std::fprintf(stderr, "rendezvoussim: cannot bind 127.0.0.1:%u\n", portNumber);
        return 1;
    }
    // Prints the bound port, not portNumber, which is still 0 when a free one was picked.
    std::printf("rendezvoussim: listening on 127.0.0.1:%u\n", static_cast<unsigned>(sim.Port()));
    std::fflush(stdout);
    return app.exec();
}
