// The table client's entry point: builds the runtime services and the client object, loads the table
// window from the lobby's command line, then runs the loop.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/ProgramServices.h"
#include "client/Client.h"
#include "client/ResultWindows.h"
#include "platform/LoadedBrowserPane.h"
#include "platform/OffscreenNotices.h"
#include "platform/QtServices.h"
#include "platform/SystemClock.h"
#include "window/ChatWindows.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace {

// The arguments after the program's name as the program got them, one after the other with their ending
// zeros, copied before they were wiped; null until then.
char* savedArgs = nullptr;
std::size_t savedBytes = 0;
int savedCount = 0;

// The lobby's text holds the login key and the proxy password, which anybody may read in the process list
// (/proc/<pid>/cmdline) for as long as they stand in the arguments. So they are copied and wiped before
// anything else of the program runs: the executable's pre-initialisers run before the constructors of
// every library (loading the browser engine's libraries alone may take seconds on a loaded machine). Only
// plain C runs here, into storage that needs no constructor. A wiped argument keeps its length. Nothing is
// wiped when the copy cannot be made.
void WipeArguments(int argc, char** argv, char**) {
    if (savedArgs || argc < 2) return;
    std::size_t total = 0;
    for (int i = 1; i < argc; ++i) total += std::strlen(argv[i]) + 1;
    char* copy = static_cast<char*>(std::malloc(total));
    if (!copy) return;
    char* next = copy;
    for (int i = 1; i < argc; ++i) {
        const std::size_t length = std::strlen(argv[i]);
        std::memcpy(next, argv[i], length + 1);
        std::memset(argv[i], 0, length);
        next += length + 1;
    }
    savedArgs = copy;
    savedBytes = total;
    savedCount = argc - 1;
}

[[gnu::used, gnu::section(".preinit_array")]] void (*wipeArgumentsFirst)(int, char**, char**) = WipeArguments;

// The lobby hands everything over as one text; more than one argument is read as the text they spell
// together. Arguments that were not wiped before main are wiped here, before anything is set up; the copy
// is wiped and freed once read.
QString TakeCommandLine(int argc, char** argv) {
    WipeArguments(argc, argv, nullptr);
    QStringList parts;
    const char* next = savedArgs;
    for (int i = 0; i < savedCount; ++i) {
        parts << QString::fromLocal8Bit(next);
        next += std::strlen(next) + 1;
    }
    if (savedArgs) std::memset(savedArgs, 0, savedBytes);
    std::free(savedArgs);
    savedArgs = nullptr;
    savedCount = 0;
    return parts.join(QLatin1Char(' '));
}

// A scene of the hand that the developer aid saves: the file, whether the hand has reached it, and the count
// its clock shows in the picture.
struct Scene {
    const char* file;
    bool (*reached)(const tovrak::Client&);
    int clock;
};

// The table has settled: no discard blinks (the last one lies shown) and no bubble beside a seat is up.
bool Settled(const tovrak::Client& c) {
    if (c.scheduler.RiverBlinkCount > 0) return false;
    const int last = c.table.LastDiscardImage;
    if (last >= 0 && !c.controls.MJ_Image[last].Visible()) return false;
    for (int i = 0; i <= 2; ++i)
        if (c.controls.Speak[i].Visible() || c.controls.tsSpeak[i].Visible()) return false;
    return true;
}

// The dealt table with the player's first turn up, a claim offered to her, the score sheet over the table.
// Each is taken once the table has settled and its clock has counted down to the scene's count, so every run
// saves the same pictures: the peng offer comes right after South's discard, whose bubble stays 2 s, and
// while West's last discard still blinks in its river.
const std::array<Scene, 3> Scenes{{
    {"table-dealt.png", [](const tovrak::Client& c) { return c.table.DiscardDue == -1; }, 8},
    {"table-claim.png",
     [](const tovrak::Client& c) { return c.table.ClaimOffer[tovrak::ClaimButton::Peng] == 2; }, 6},
    {"table-score-sheet.png", [](const tovrak::Client& c) { return c.resultWindows->ScoreVisible(); }, 14},
}};

// Saves the table window into `folder` as the hand reaches each scene, in order, says where, and closes the
// window after the last. The score sheet is its own window, painted over the table where it stands.
void ShootScenes(tovrak::Client& c, tovrak::MainForm& form, const QString& folder) {
    auto* timer = new QTimer(&form);
    auto next = std::make_shared<std::size_t>(0);
    QObject::connect(timer, &QTimer::timeout, &form, [&c, &form, folder, timer, next] {
        const Scene& scene = Scenes[*next];
        if (!scene.reached(c) || !Settled(c) || c.scheduler.CountdownSeconds > scene.clock) return;
        QImage picture = form.grab().toImage();
        if (c.resultWindows->ScoreVisible()) {
            if (auto* score = form.findChild<QWidget*>(QStringLiteral("Score"))) {
                QPainter painter(&picture);
                painter.drawPixmap(score->pos() - form.pos(), score->grab());
            }
        }
        const QString file = QDir(folder).filePath(QString::fromLatin1(scene.file));
        if (picture.save(file)) std::printf("screenshot: %s\n", qPrintable(file));
        std::fflush(stdout);
        if (++*next < Scenes.size()) return;
        timer->stop();
        form.close();
    });
    timer->start(100);
}

}  // namespace

int main(int argc, char** argv) {
    const QString commandLine = TakeCommandLine(argc, argv);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Without a display the table runs offscreen; the window system's absence is no news to the player.
    tovrak::QuietOffscreenWindowNotices();

    tovrak::SystemClock clock;
    tovrak::QtProgramExit programExit;
    tovrak::QtMessageBoxes boxes;
    tovrak::Random random(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    tovrak::Runtime runtime(clock, programExit, boxes, random, QCoreApplication::applicationDirPath());
    tovrak::Client client(runtime);
    tovrak::UseProgramServices(client);
    const QString engine =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + tovrak::EngineLibraryName;
    client.openBrowserPane = [engine] { return tovrak::OpenLoadedBrowserPane(engine); };
    tovrak::MainForm form(client);
    tovrak::InstallChatWindows(client, form, form.ChatBox());

    tovrak::StartUpInput input;
    input.commandLine = commandLine;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    input.screenWidth = screen.width();
    input.screenHeight = screen.height();
    runtime.RunEntry([&] { tovrak::Form_Load(client, form, input); });
    // Start-up may end the program before the loop runs.
    if (runtime.Ended()) return programExit.code;

    // Developer aid for machines without a display: the table at three moments of a hand, the last closing
    // it.
    const QString scenes = qEnvironmentVariable("TOVRAK_SCENES");
    if (!scenes.isEmpty()) ShootScenes(client, form, scenes);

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
