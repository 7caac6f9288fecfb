// Developer tool: a sender window (a capture control on the synthetic source, or on the first camera) and a
// receiver window (a display control), joined by two transport controls through rendezvoussim on 127.0.0.1,
// as a host would wire them. Without a display, or with --screenshot, it writes what the receiver shows once
// frames have arrived, and ends.
// Usage: tembodemo [--camera] [--port N] [--relay] [--screenshot OUT.png] [--frames N]
#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/TerminationSignals.h"
#include "common/ToolEnvironment.h"
#include "platform/OffscreenNotices.h"
#include "rendezvoussim/RendezvousSim.h"
#include "tembo/P2PSocket.h"
#include "tembo/Seams.h"
#include "tembo/Sorvel.h"
#include "tembo/SyntheticSource.h"
#include "tembo/Tembo.h"
#include "tembodemo/VideoPath.h"

namespace {

struct Options {
    bool camera = false;
    int port = 0;  // 0: a rendezvoussim of our own
    bool relay = false;
    QString screenshot;
    int frames = 5;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--camera") == 0) {
            o.camera = true;
        } else if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            o.port = std::atoi(argv[++i]);
            if (o.port <= 0 || o.port > 65535) return false;
        } else if (std::strcmp(argv[i], "--relay") == 0) {
            o.relay = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            o.screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            o.frames = std::atoi(argv[++i]);
            if (o.frames < 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

// A window with a caption line above its control.
QWidget* Window(const QString& title, const QString& caption, QWidget* control) {
    auto* window = new QWidget;
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(control, 1);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    using tovrak::tools::TerminationSignals;
    const TerminationSignals stopSignals;
    const tovrak::tools::PrivateRuntimeFolder runtime;
    tovrak::tools::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    tovrak::QuietOffscreenWindowNotices();
    TerminationSignals::Watch([&app] { app.quit(); });
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr, "usage: tembodemo [--camera] [--port N] [--relay] [--screenshot OUT.png] [--frames N]\n");
        return 2;
    }
    const QString platform = QGuiApplication::platformName();
    const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    if (headless && options.screenshot.isEmpty()) options.screenshot = QStringLiteral("tembodemo.png");

    // The rendezvous server: one of our own on a free port of 127.0.0.1, or a rendezvoussim already running.
    rendezvoussim::RendezvousSim sim;
    std::uint16_t port = static_cast<std::uint16_t>(options.port);
    if (port == 0) {
        // Over ports where nobody answers, the two give up reaching each other directly and use the relay.
        sim.deadPorts = options.relay;
        if (!sim.Start()) {
            std::fprintf(stderr, "tembodemo: cannot start the rendezvous server on 127.0.0.1\n");
            return 1;
        }
        port = sim.Port();
    }

    // The capture control's source 0: the synthetic pictures, or the first camera.
    pellox::SystemClock clock;
    const pellox::FrameSourceFactory cameras = pellox::CurrentFrameSources();
    pellox::FrameSourceScope sources{[&](int index) -> std::unique_ptr<pellox::FrameSource> {
        if (index != 0) return nullptr;
        if (options.camera) return cameras(0);
        return std::make_unique<pellox::SyntheticSource>(clock);
    }};

    auto* capture = new pellox::Tembo;
    capture->SetUseJPG(true);
    capture->setMinimumSize(160, 120);
    auto* display = new pellox::Sorvel;
    display->SetUserJPG(true);
    display->setMinimumSize(160, 120);
    std::unique_ptr<QWidget> sender(
        Window(QStringLiteral("tembodemo: sender"),
               options.camera ? QStringLiteral("camera 0") : QStringLiteral("synthetic source"), capture));
    std::unique_ptr<QWidget> receiver(
        Window(QStringLiteral("tembodemo: receiver"), QStringLiteral("the peer's frames"), display));

    pellox::P2PSocket senderSocket;
    pellox::P2PSocket receiverSocket;
    for (pellox::P2PSocket* s : {&senderSocket, &receiverSocket}) {
        s->SetServerHost(QStringLiteral("127.0.0.1"));
        s->SetServerPort(port);
    }
    tembodemo::SendCapture(*capture, senderSocket, 1);
    tembodemo::ShowPeer(receiverSocket, 1, *display);
    int arrived = 0;
    QObject::connect(&receiverSocket, &pellox::P2PSocket::DataArrival,
                     [&](std::int16_t, const QByteArray&) { ++arrived; });
    // Once both are logged in, the sender calls the receiver.
    bool called = false;
    auto callWhenReady = [&] {
        if (called || senderSocket.state(0) != 2 || receiverSocket.state(0) != 2) return;
        called = true;
        senderSocket.Connect(1, QStringLiteral("receiver"));
    };
    QObject::connect(&senderSocket, &pellox::P2PSocket::StateChange, callWhenReady);
    QObject::connect(&receiverSocket, &pellox::P2PSocket::StateChange, callWhenReady);

    if (capture->Init() != 0 || capture->StartCapture() != 0) {
        std::fprintf(stderr, "tembodemo: the %s cannot be opened or streamed\n",
                     options.camera ? "first camera" : "synthetic source");
        return 1;
    }
    receiverSocket.Login(QStringLiteral("receiver"));
    senderSocket.Login(QStringLiteral("sender"));
    sender->move(40, 40);
    receiver->move(460, 40);
    sender->show();
    receiver->show();

    if (options.screenshot.isEmpty()) {
        const int code = app.exec();
        return TerminationSignals::Caught() ? 1 : code;
    }

    // Through the relay the frames start once the hellos have run out, about 20 s after the call.
    const int waitSeconds = options.relay ? 60 : 30;
    const QDeadlineTimer deadline(waitSeconds * 1'000);
    // Sleeps between events, woken at least every 100 ms to look at the deadline; the overload of
    // processEvents with a time limit would spin instead.
    QTimer waker;
    waker.start(100);
    while (arrived < options.frames && !deadline.hasExpired() && !TerminationSignals::Caught())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    if (TerminationSignals::Caught()) return 1;
    if (arrived < options.frames) {
        std::fprintf(stderr, "tembodemo: %d of %d frames arrived within %d seconds\n", arrived,
                     options.frames, waitSeconds);
        return 1;
    }
    app.processEvents();
    // Both windows side by side, the receiver on the right.
    const QPixmap left = sender->grab();
    const QPixmap right = receiver->grab();
    QPixmap both(left.width() + right.width() + 8, std::max(left.height(), right.height()));
    both.fill(Qt::darkGray);
    {
        QPainter painter(&both);
        painter.drawPixmap(0, 0, left);
        painter.drawPixmap(left.width() + 8, 0, right);
    }
    if (!both.save(options.screenshot, "PNG")) {
        std::fprintf(stderr, "tembodemo: cannot write %s\n", qPrintable(options.screenshot));
        return 1;
    }
    std::printf("%s: %d frames shown\n", qPrintable(options.screenshot), arrived);
    return 0;
}
