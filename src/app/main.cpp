// The table client's entry point: builds the runtime services and the client object, loads the table
// window from the lobby's command line, then runs the loop.
#include <QApplication>
#include <QDateTime>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "client/Client.h"
#include "platform/QtServices.h"
#include "platform/SystemClock.h"
#include "webengine/WebEnginePane.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace {

// The lobby hands everything over as one text; more than one argument is read as the text they spell
// together. Taken before Qt sees the arguments, and then wiped from them: the text holds the login key and
// the proxy password, which others could otherwise read from the process list.
QString TakeCommandLine(int argc, char** argv) {
    QStringList parts;
    for (int i = 1; i < argc; ++i) {
        parts << QString::fromLocal8Bit(argv[i]);
        std::memset(argv[i], 0, std::strlen(argv[i]));
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    const QString commandLine = TakeCommandLine(argc, argv);
    int qtArgc = 1;
    // The browser panes share the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(qtArgc, argv);

    tovrak::SystemClock clock;
    tovrak::QtProgramExit programExit;
    tovrak::QtMessageBoxes boxes;
    tovrak::Random random(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    tovrak::Runtime runtime(clock, programExit, boxes, random, QCoreApplication::applicationDirPath());
    tovrak::Client client(runtime);
    client.openBrowserPane = tovrak::OpenWebEnginePane;
    tovrak::MainForm form(client);

    tovrak::StartUpInput input;
    input.commandLine = commandLine;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    input.screenWidth = screen.width();
    input.screenHeight = screen.height();
    runtime.RunEntry([&] { tovrak::Form_Load(client, form, input); });
    // Start-up may end the program before the loop runs.
    if (runtime.Ended()) return programExit.code;

    // Developer aid for machines without a display: save what the window shows, then close it.
    const QString shot = qEnvironmentVariable("TOVRAK_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(qEnvironmentVariableIntValue("TOVRAK_SCREENSHOT_DELAY_MS"), [&] {
            form.grab().save(shot);
            std::printf("screenshot: %s\n", qPrintable(shot));
            std::fflush(stdout);
            form.close();
        });
    }
    return app.exec();
}
