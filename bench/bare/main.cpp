// The yardsticks of the start-up probe: the least a Qt 6 widgets program does to reach the same point as the
// client. It opens a 1024 x 768 window, connects a QTcpSocket to the game server on 127.0.0.1, writes one
// 272-byte login frame on the fourth tick of a 50 ms timer, as the client's connect task does, and then
// idles on that timer, reading and dropping whatever the server sends. With --chat the window holds a line
// edit with the focus, its caret blinking, as the client's chat box at a table that waits for its players.
// Built as bare_qt_music (BARE_MUSIC), it also loops a music file through SDL2_mixer from its start, with
// the mixer's defaults, as the client loops its background music at that table; bare_qt links no SDL.
// Usage: bare_qt [--chat] PORT
//        bare_qt_music [--chat] --music FILE.wav PORT
#include <QApplication>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

#ifdef BARE_MUSIC
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace {

#ifdef BARE_MUSIC
constexpr const char* Usage = "usage: bare_qt_music [--chat] --music FILE.wav PORT\n";

// What an SDL2_mixer program does to loop a music file: the output opened with the mixer's default
// frequency, format and channels and the header's suggested 2048-frame chunks, the file loaded as music and
// played for ever.
bool LoopMusic(const char* file) {
    // SIGTERM still ends the program, as it ends the client (SDL would otherwise turn it into an event).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 2048) != 0)
        return false;
    Mix_Music* music = Mix_LoadMUS(file);
    return music && Mix_PlayMusic(music, -1) == 0;
}
#else
constexpr const char* Usage = "usage: bare_qt [--chat] PORT\n";
#endif

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bool chat = false;
    [[maybe_unused]] const char* music = nullptr;
    const char* portText = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chat") == 0) {
            chat = true;
#ifdef BARE_MUSIC
        } else if (std::strcmp(argv[i], "--music") == 0 && i + 1 < argc) {
            music = argv[++i];
#endif
        } else if (!portText && argv[i][0] != '-') {
            portText = argv[i];
        } else {
            portText = nullptr;
            break;
        }
    }
#ifdef BARE_MUSIC
    const bool complete = portText && music;
#else
    const bool complete = portText != nullptr;
#endif
    if (!complete) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const auto port = static_cast<quint16>(QByteArray(portText).toUInt());

#ifdef BARE_MUSIC
    if (!LoopMusic(music)) {
        std::fprintf(stderr, "bare_qt_music: cannot loop %s: %s\n", music, SDL_GetError());
        return 1;
    }
#endif

    QWidget window;
    window.resize(1024, 768);
    if (chat) {
        auto* line = new QLineEdit(&window);
        line->setGeometry(10, 730, 400, 22);
        line->setFocus();
    }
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
