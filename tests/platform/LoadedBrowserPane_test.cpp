// The program's browser pane with the real engine loaded from its library, headless, against a small HTTP
// responder on 127.0.0.1: pages load, failures are reported, and what a page asks of its window is refused.
#include "platform/LoadedBrowserPane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "client/Client.h"
#include "support/LobbySimProcess.h"
#include "support/ScriptRun.h"
#include "window/BrowserPanes.h"

namespace tovrak {
namespace {

// The engine's own code trips the address sanitizer's new/delete size check and leaks by design at exit, so
// its tests run in a child of this program with those two checks off; in this process they are skipped.
bool InEngineChild() {
    // Only the presence of the variable counts, not its value. EngineTestsInAChild sets it for the
    // process it starts.
    return qEnvironmentVariableIsSet("TOVRAK_ENGINE_CHILD");
}

// Registers a test that skips outside the child and otherwise calls name##Body. The macro ends in
// that function's header, so the braces written after ENGINE_TEST(name) become its body. The
// registered test calls the function before it is defined, which is why each use needs a
// declaration of it just above.
#define ENGINE_TEST(name)                                                                                   \
    TEST(LoadedBrowserPaneEngine, name) {                                                                   \
        if (!InEngineChild()) GTEST_SKIP() << "runs in the child of LoadedBrowserPane.EngineTestsInAChild"; \
        name##Body();                                                                                       \
    }                                                                                                       \
    void name##Body()

const QString EnginePath = QStringLiteral(TOVRAK_BINARY_DIR "/bin/") + QString::fromLatin1(EngineLibraryName);

// The engine headless as root: no sandbox, no GPU, no traffic of its own. Set before the engine first loads
// in this process; the downloads folder is a temporary one.
class EngineEnvironment {
public:
    EngineEnvironment() {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
        // Home and the downloads folder are the same temporary place, so a file the engine saved
        // by default would be found by the search in the download test.
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_DOWNLOAD_DIR", home_.path().toUtf8());
    }
    QString Home() const { return home_.path(); }

private:
    QTemporaryDir home_;
};

// Made on the first call and never destroyed, so the temporary folder stays in place for as long
// as the engine may use it. Each engine test gets here, directly or through Pane, before it opens
// a pane.
const EngineEnvironment& Engine() {
    static const EngineEnvironment* env = new EngineEnvironment;
    return *env;
}

// Answers every request by its path and records the paths asked for.
class Responder {
public:
    // The system picks the port. Connections are served from the event loop, so a page gets its
    // answer only while the test pumps events or waits in a way that runs them.
    Responder() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(*socket); });
                // The socket is deleted later, from the event loop, because it is still emitting
                // its own signal here.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // A prefix match finds a path whatever query follows it, as in
    // /report?window=none&camera=refused.
    bool Asked(const QString& prefix) const {
        for (const QString& p : paths)
            if (p.startsWith(prefix)) return true;
        return false;
    }
    // Returns an empty string when no path matches, so later contains checks on it fail.
    QString First(const QString& prefix) const {
        for (const QString& p : paths)
            if (p.startsWith(prefix)) return p;
        return {};
    }

    // Kept in order of arrival with queries and repeats, so tests can count how often a page was
    // asked for.
    QStringList paths;

private:
    void Answer(QTcpSocket& socket) {
        const QByteArray request = socket.readAll();
        const QList<QByteArray> words = request.split(' ');
        if (words.size() < 2) return;
        // The request begins like "GET /ad.html HTTP/1.1", so the second word is the path. It is
        // recorded before it is judged, and a request answered with 404 counts as asked too.
        const QString path = QString::fromLatin1(words[1]);
        paths << path;
        QByteArray body, headers = "Content-Type: text/html; charset=utf-8\r\n";
        if (path == QLatin1String("/ad.html")) {
            body = "<html><body style='background:#3a7'>ad</body></html>";
        } else if (path == QLatin1String("/asks.html")) {
            // Asks for a window, the camera, the place and notifications, reports what it got, then starts
            // a download.
            body = R"(<html><body><script>
const got = {};
function report() {
  if (Object.keys(got).length < 4) return;
  const q = Object.entries(got).map(([k, v]) => k + '=' + v).join('&');
  fetch('/report?' + q).finally(() => { location.href = '/file.bin'; });
}
function put(k, v) { got[k] = v; report(); }
try { put('window', window.open('/ad.html') ? 'opened' : 'none'); } catch (e) { put('window', 'none'); }
navigator.mediaDevices.getUserMedia({video: true, audio: true})
  .then(() => put('camera', 'granted'), () => put('camera', 'refused'));
navigator.geolocation.getCurrentPosition(() => put('place', 'granted'), () => put('place', 'refused'),
                                         {timeout: 10000});
Notification.requestPermission().then(p => put('notify', p === 'granted' ? 'granted' : 'refused'));
</script></body></html>)";
        } else if (path == QLatin1String("/file.bin")) {
            // The attachment header makes the engine treat the answer as a download instead of
            // showing it as a page.
            headers =
                "Content-Type: application/octet-stream\r\nContent-Disposition: attachment; "
                "filename=\"got.bin\"\r\n";
            body = QByteArray(4096, 'x');
        } else if (path.startsWith(QLatin1String("/report"))) {
            body = "ok";
        } else {
            // Other paths, such as an icon the engine may ask for by itself, get an empty answer
            // at once.
            socket.write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket.disconnectFromHost();
            return;
        }
        socket.write("HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
        // The socket closes only after the pending bytes are written, so the body is not cut
        // short. Each connection carries one answer, as the Connection header announces.
        socket.disconnectFromHost();
    }

    QTcpServer server_;
};

// A port on 127.0.0.1 where nothing listens.
quint16 DeadPort() {
    // Listening briefly yields a free port number. Once it is closed, a navigation there is
    // refused instead of waiting for a server.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// A pane with its reports counted, shown in a window of its own.
struct Pane {
    // The environment must be set before the library is loaded, so Engine comes first. The
    // callbacks hold this, so a Pane must stay where it was built while its browser pane lives.
    Pane() {
        Engine();
        pane = OpenLoadedBrowserPane(EnginePath);
        pane->events.DocumentComplete = [this](const QString& url) { completed << url; };
        pane->events.NavigateError = [this](const QString& url) { failed << url; };
        pane->Widget()->resize(200, 150);
        pane->Widget()->show();
    }
    std::unique_ptr<BrowserPane> pane;
    QStringList completed, failed;
};

// Counts every visible top-level widget, the test's own pane included, so the number only means
// something compared with an earlier count.
int VisibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
    return n;
}

bool VisibleMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(w) && w->isVisible()) return true;
    return false;
}

void LoadsWebPagesAndReportsEveryOtherAddressAsAFailureBody();
ENGINE_TEST(LoadsWebPagesAndReportsEveryOtherAddressAsAFailure) {
    Responder web;
    Pane p;
    p.pane->Navigate(web.Url(QStringLiteral("/ad.html")));
    // Waiting for either outcome lets a failed load show up in the checks below instead of as a
    // timeout.
    ASSERT_TRUE(test::PumpUntil([&] { return !p.completed.isEmpty() || !p.failed.isEmpty(); }, 60000));
    EXPECT_EQ(p.completed, QStringList{web.Url(QStringLiteral("/ad.html"))});
    EXPECT_TRUE(p.failed.isEmpty());

    p.pane->Navigate(QStringLiteral("http://127.0.0.1:%1/ad.html").arg(DeadPort()));
    ASSERT_TRUE(test::PumpUntil([&] { return !p.failed.isEmpty(); }, 30000));
    // The count stays at 1: a failed navigation must not be reported as completed as well.
    EXPECT_EQ(p.completed.size(), 1);

    // Addresses that are no web pages are failures at once and reach nothing.
    const int asked = static_cast<int>(web.paths.size());
    for (const QString& bad : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)")}) {
        p.failed.clear();
        p.pane->Navigate(bad);
        // No events are pumped after Navigate, so the failure has to be reported before that call
        // returns.
        EXPECT_EQ(p.failed, QStringList{bad});
    }
    // Leaves time for a late request or completion to arrive before the counts are compared.
    QTest::qWait(200);
    EXPECT_EQ(web.paths.size(), asked);
    EXPECT_EQ(p.completed.size(), 1);

    // A right click in the page opens no menu.
    QWidget* page = p.pane->Widget();
    // The page may be drawn by an inner widget, which is the one that must get the click. The
    // focus proxy is the first choice, and the last visible child found replaces it.
    QWidget* target = page->focusProxy() ? page->focusProxy() : page;
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->isVisible()) target = child;
    QTest::mouseClick(target, Qt::RightButton, {}, QPoint(20, 20));
    // Sent as well as the click, so the check does not depend on the click producing a context
    // menu event.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 20), target->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(target, &menu);
    QTest::qWait(300);
    EXPECT_FALSE(VisibleMenu());
}

void APageGetsNoWindowNoDownloadAndNoPermissionBody();
// The page collects four answers, sends them as the query of /report and goes to /file.bin once
// that fetch has settled. A request for /file.bin therefore means the answers were already sent. A
// place request that stays unanswered counts as refused after its ten-second timeout.
ENGINE_TEST(APageGetsNoWindowNoDownloadAndNoPermission) {
    Responder web;
    Pane p;
    // Taken after the pane is shown, so its own window is already in the count.
    const int before = VisibleWindows();
    p.pane->Navigate(web.Url(QStringLiteral("/asks.html")));
    ASSERT_TRUE(test::PumpUntil([&] { return web.Asked(QStringLiteral("/file.bin")); }, 60000))
        << qPrintable(web.paths.join(' '));
    // A window or a saved file could appear a little after the request, so the checks wait a
    // second.
    QTest::qWait(1000);
    const QString report = web.First(QStringLiteral("/report"));
    // Each answer is looked for on its own, since the order in the query depends on which arrived
    // first.
    for (const char* got : {"window=none", "camera=refused", "place=refused", "notify=refused"})
        EXPECT_TRUE(report.contains(QLatin1String(got))) << got << " in " << qPrintable(report);
    // window.open reached nothing: no request for the page and no new window.
    EXPECT_EQ(web.paths.count(QStringLiteral("/ad.html")), 0);
    EXPECT_EQ(VisibleWindows(), before);
    // Nothing was saved anywhere under the home folder.
    QStringList saved;
    QDirIterator files(Engine().Home(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString f = files.next();
        if (f.endsWith(QLatin1String("got.bin"))) saved << f;
    }
    EXPECT_TRUE(saved.isEmpty()) << qPrintable(saved.join(' '));
}

// The ad pane of a client at a table: the login reply of a script names a page of the responder.
void TheLoginReplysPageComesUpOverTheMascotAndAFailureHidesItForGoodBody();
ENGINE_TEST(TheLoginReplysPageComesUpOverTheMascotAndAFailureHidesItForGood) {
    // The responder must be listening before the script is built, because the script's text
    // contains its address with the port.
    Responder web;
    Engine();
    test::ScriptRun run(test::ScriptRun::ScriptText{QStringLiteral("accept within=20000\n"
                                                                   "expect 18\n"
                                                                   "default u8@260=0x12 u8@261=0x34\n"
                                                                   "send 18 w1=0x1A w3=1 text@16=\"%1\"\n"
                                                                   "ignore 24\n"
                                                                   "wait 60000\n")
                                                        .arg(web.Url(QStringLiteral("/ad.html")))});
    Client& c = run.s.c;
    // The pane and its events are put in place before the first tick, since the client starts the
    // navigation itself when the login reply arrives.
    c.controls.WebBrowser1Pane = OpenLoadedBrowserPane(EnginePath);
    InstallBrowserPaneEvents(c);
    TableControls& t = c.controls;
    ASSERT_TRUE(run.TickUntil([&] { return web.Asked(QStringLiteral("/ad.html")); }, 30000));
    // A positive Top shows that the pane has been placed. The failure flag ends the wait early,
    // and the next check then reports it.
    ASSERT_TRUE(run.TickUntil([&] { return t.WebBrowser1.Top() > 0 || c.form.AdPaneFailed; }, 60000));
    EXPECT_EQ(c.form.AdPaneFailed, 0);
    EXPECT_TRUE(t.WebBrowser1.Visible());
    EXPECT_EQ(t.WebBrowser1.Left(), t.Bird.Left() + 2);
    EXPECT_EQ(t.WebBrowser1.Top(), t.Bird.Top() + 2);
    // The pane holds the last position in the z-order, which puts it above the mascot it covers.
    EXPECT_EQ(t.Pic1Windows.ZOrderOf(t.WebBrowser1), t.Pic1Windows.Count() - 1);

    t.WebBrowser1Pane->Navigate(QStringLiteral("http://127.0.0.1:%1/ad.html").arg(DeadPort()));
    ASSERT_TRUE(run.TickUntil([&] { return c.form.AdPaneFailed != 0; }, 30000));
    EXPECT_FALSE(t.WebBrowser1.Visible());

    // The page was already asked for once, so only a count above this one proves that the new
    // navigation reached the responder.
    const int asked = static_cast<int>(web.paths.count(QStringLiteral("/ad.html")));
    t.WebBrowser1Pane->Navigate(web.Url(QStringLiteral("/ad.html")));
    ASSERT_TRUE(run.TickUntil([&] { return web.paths.count(QStringLiteral("/ad.html")) > asked; }, 30000));
    // The request alone does not show that the page finished. The pause lets the completion arrive
    // and the tick lets the client act on it, and the pane must still be hidden.
    QTest::qWait(1500);
    run.s.Tick();
    EXPECT_FALSE(t.WebBrowser1.Visible());
}

// The re-seating pane: a failure hides it, and the next navigation may show it again.
void TheReseatingPaneHidesOnFailureOnlyBody();
ENGINE_TEST(TheReseatingPaneHidesOnFailureOnly) {
    Engine();
    test::SessionClient s;
    Client& c = s.c;
    c.controls.WebBrowser2Pane = OpenLoadedBrowserPane(EnginePath);
    InstallBrowserPaneEvents(c);
    // Shown by hand first, so that the wait below sees the failure hide it.
    c.controls.WebBrowser2.SetVisible(true);
    c.controls.WebBrowser2Pane->Navigate(QStringLiteral("http://127.0.0.1:%1/t.gamead").arg(DeadPort()));
    ASSERT_TRUE(test::PumpUntil([&] { return !c.controls.WebBrowser2.Visible(); }, 30000));
    // The flag that keeps the other pane hidden for good stays clear here.
    EXPECT_EQ(c.form.AdPaneFailed, 0);
}

TEST(LoadedBrowserPane, EngineTestsInAChild) {
    if (InEngineChild()) GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOVRAK_ENGINE_CHILD"), QStringLiteral("1"));
    // Appended to the options already set, so those are kept while the two checks are turned off
    // in the child; of a repeated setting, the last one counts.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) +
                   QStringLiteral(":detect_leaks=0:new_delete_type_mismatch=0"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same executable again, with a filter that selects only the engine tests.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LoadedBrowserPaneEngine.*")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const bool finished = child.waitForFinished(240000);
    // A child that hangs is killed before its output is read, so the log up to that point still
    // appears in the failure message.
    if (!finished) child.kill();
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_TRUE(finished) << qPrintable(output);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << qPrintable(output);
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
    // Exit code 0 would also come from skipped tests, or from a filter that matched none. The
    // exact count rules that out, and it has to change whenever an ENGINE_TEST is added or
    // removed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 4 tests."))) << qPrintable(output);
}

}  // namespace
}  // namespace tovrak
