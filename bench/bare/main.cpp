// The yardstick of the start-up probe: the least a Qt 6 widgets program does to reach the same point as the
// client. It opens a 1024 x 768 window, connects a QTcpSocket to the game server on 127.0.0.1, writes one
// 272-byte login frame on the fourth tick of a 50 ms timer, as the client's connect task does, and then
// idles on that timer, reading and dropping whatever the server sends.
// Usage: bare_qt PORT
#include <QApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_qt PORT\n");
        return 2;
    }
    const auto port = static_cast<quint16>(QByteArray(argv[1]).toUInt());

    QWidget window;
    window.resize(1024, 768);
    window.show();

    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { socket.readAll(); });
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);

    int ticks = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks != 4) return;
        QByteArray frame(272, '\0');
        frame[3] = 18;  // the login command
        socket.write(frame);
    });
    timer.start();
    return app.exec();
}
