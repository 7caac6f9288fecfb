// The props plug-in's start and shutdown through the real loader, with the fake plug-in library laid out
// under the test's program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "client/Client.h"
#include "client/PropsServices.h"
#include "support/FakeClient.h"
#include "support/FakePropsLibrary.h"
#include "window/PropsMailbox.h"

namespace tovrak {
namespace {

using test::FakePropsLibrary;

// The fixture prepares a client at an active table with a user, a key and a start argument, but
// lays down no library. Each test puts the kind it needs under Folder() and then calls Start().
// Tests that loop over cases build a new FakeClient for each, since a failed start leaves its
// state behind in the client.
class PropsStartUp : public ::testing::Test {
protected:
    PropsStartUp() {
        c.connection.TableActive = -1;
        c.props.PropsEnabledArg = 1;
        c.props.PropsUser = QStringLiteral("player1");
        c.props.PropsKey = QStringLiteral("K3y-of-the-lobby");
        c.props.PropsInitArg = 7;
    }
    QString Folder() const { return c.rt.programFolder; }
    void Start() { c.propsServices->InitProps(c); }
    void Shutdown(std::int16_t mode) { c.propsServices->PropsShutdown(c, mode); }
    // A recorded call is the member's name, followed by a space and the arguments if it has some.
    // Matching the name alone or with the space keeps a longer name with the same beginning from
    // being counted.
    int Count(const test::FakePropsControl& k, const std::string& member) const {
        return static_cast<int>(std::count_if(k.calls.begin(), k.calls.end(), [&](const std::string& s) {
            return s == member || s.rfind(member + " ", 0) == 0;
        }));
    }

    // Must stay ahead of the reference below, which is bound to its client: members are
    // initialised in the order of their declaration.
    test::FakeClient f;
    Client& c = f.client;
};

TEST_F(PropsStartUp, AnythingButAGoodLibraryAtTheProgramFolderTurnsPropsOffForTheRun) {
    struct Case {
        const char* name;
        std::optional<FakePropsLibrary::Kind> kind;
    };
    static const Case cases[] = {
        {"no library", std::nullopt},
        {"another version", FakePropsLibrary::Kind::OtherVersion},
        {"no destroy function", FakePropsLibrary::Kind::NoDestroy},
        {"not a library", FakePropsLibrary::Kind::NotALibrary},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::FakeClient g;
        g.client.connection.TableActive = -1;
        std::optional<FakePropsLibrary> lib;
        // Without a kind nothing is laid down, which is the case of the missing library.
        if (k.kind) lib.emplace(g.client.rt.programFolder, *k.kind);
        g.client.propsServices->InitProps(g.client);
        EXPECT_EQ(g.client.props.PropsState, PropsStates::Unavailable);
        EXPECT_EQ(g.client.props.PropsPlugin, nullptr);
        EXPECT_EQ(g.client.props.PropsLibrary, nullptr);
        // A failed load must still leave the table's Bank on show.
        EXPECT_TRUE(g.client.controls.Bank.Visible());
    }
}

TEST_F(PropsStartUp, ALibraryInTheCurrentFolderOnlyIsNeverLoaded) {
    QTemporaryDir elsewhere;
    // The planted library is of the default kind, the one that loads in the other tests, so its
    // place is the one thing that can keep it from being loaded.
    FakePropsLibrary planted(elsewhere.path());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Start();
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is removed.
    QDir::setCurrent(before);
    EXPECT_EQ(c.props.PropsState, PropsStates::Unavailable);
    EXPECT_EQ(planted.control().created, 0);
}

TEST_F(PropsStartUp, AnInactiveTableLoadsNothing) {
    FakePropsLibrary lib(Folder());
    // The library is in its proper place here, so the inactive table alone stops the load.
    c.connection.TableActive = 0;
    Start();
    EXPECT_EQ(c.props.PropsState, PropsStates::Unavailable);
    EXPECT_EQ(lib.control().created, 0);
}

TEST_F(PropsStartUp, AStartPassesThePlayerAndMakesTheBoxes) {
    for (const bool boxes : {true, false}) {
        SCOPED_TRACE(boxes);
        test::FakeClient g;
        g.client.connection.TableActive = -1;
        FakePropsLibrary own(g.client.rt.programFolder);
        // The answer of GetBaoInfo decides between the two running states. The fifteen box sprites
        // are made either way, hidden and disabled until a round needs them.
        own.control().baoInfoResult = boxes;
        own.control().calls.clear();
        g.client.props.PropsUser = QStringLiteral("player1");
        g.client.props.PropsInitArg = 7;
        g.client.propsServices->InitProps(g.client);
        const PropsData& p = g.client.props;
        EXPECT_EQ(p.PropsState, boxes ? PropsStates::RunningWithBoxes : PropsStates::Running);
        EXPECT_EQ(p.PropsMailboxOn, -1);
        EXPECT_EQ(g.client.form.KeyPreview, -1);
        ASSERT_GE(own.control().calls.size(), 2u);
        // The recorded call gives the key's length instead of its text, 0 here because this client
        // has no key. The last two values are the scale code and PropsInitArg.
        EXPECT_EQ(own.control().calls[0], "Initdll player1 key:0 DLL dozIVo self 1 7");
        EXPECT_EQ(own.control().calls[1], "GetBaoInfo");
        EXPECT_EQ(p.BoxLayout.BoxPositions[14], (std::array<std::int32_t, 2>{480, 410}));
        const SpriteArray& boxesArray = g.client.controls.ImgProp;
        EXPECT_EQ(boxesArray.UBound(), 14);
        for (int i = 0; i <= 14; ++i) {
            EXPECT_FALSE(boxesArray[i].Visible()) << i;
            EXPECT_FALSE(boxesArray[i].Enabled()) << i;
        }
    }
}

TEST_F(PropsStartUp, TheSmallScreenPassesScaleCodeTwo) {
    FakePropsLibrary lib(Folder());
    c.table.ScaleY = 0.78125f;
    Start();
    ASSERT_FALSE(lib.control().calls.empty());
    // The fixture's key has 16 characters. Against the start at normal scale, the code before
    // PropsInitArg changes from 1 to 2.
    EXPECT_EQ(lib.control().calls[0], "Initdll player1 key:16 DLL dozIVo self 2 7");
}

TEST_F(PropsStartUp, ARefusedStartReleasesTheObjectAndTheNextStartLoadsAgain) {
    FakePropsLibrary lib(Folder());
    lib.control().initdllResult = false;
    Start();
    // A refusal leads to NotRunning, not Unavailable, so a later start may try again. The object
    // is gone by then, which is why the second start creates another and the count reaches 2.
    EXPECT_EQ(c.props.PropsState, PropsStates::NotRunning);
    EXPECT_EQ(c.props.PropsMailboxOn, 0);
    EXPECT_EQ(c.props.PropsPlugin, nullptr);
    EXPECT_EQ(lib.control().destroyed, 1);

    lib.control().initdllResult = true;
    Start();
    EXPECT_EQ(c.props.PropsState, PropsStates::RunningWithBoxes);
    EXPECT_EQ(lib.control().created, 2);
}

TEST_F(PropsStartUp, AMemberThatThrowsDuringTheStartTurnsPropsOff) {
    struct Case {
        const char* member;
        bool unknown;
    };
    static const Case cases[] = {{"Initdll", false}, {"GetBaoInfo", false}, {"GetBaoInfo", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.member) + (k.unknown ? " unknown" : ""));
        test::FakeClient g;
        g.client.connection.TableActive = -1;
        FakePropsLibrary lib(g.client.rt.programFolder);
        lib.control().throwIn = k.member;
        lib.control().throwUnknown = k.unknown;
        g.client.propsServices->InitProps(g.client);
        // Unlike a refusal, an exception rules the plug-in out. This holds for GetBaoInfo too,
        // which runs after Initdll has already succeeded.
        EXPECT_EQ(g.client.props.PropsState, PropsStates::Unavailable);
        EXPECT_EQ(g.client.props.PropsMailboxOn, 0);
        // Cleared before the library and the client go out of scope, so that a plug-in call made
        // during their teardown cannot throw.
        lib.control().throwIn.clear();
    }
}

TEST_F(PropsStartUp, WhileInitdllRunsTheSchedulerMakesNoPluginCall) {
    FakePropsLibrary lib(Folder());
    std::optional<std::int16_t> seen;
    // A waiting mail gives the scheduler something to fetch, so the absence of CheckSendBuff is
    // not due to an empty queue.
    lib.control().mails.push_back(PropsMail{});
    lib.control().duringInitdll = [&] {
        seen = c.props.PropsState;
        ServePropsPlugin(c);
    };
    Start();
    // The state stays Unavailable until Initdll has returned, which keeps a nested scheduler pass
    // away from a half-started plug-in. The optional also proves that the hook ran: if it had not,
    // it would be empty and the comparison would fail.
    EXPECT_EQ(seen, PropsStates::Unavailable);
    EXPECT_EQ(Count(lib.control(), "CheckSendBuff"), 0);
}

TEST_F(PropsStartUp, TheKeyReachesThePluginAndNoLog) {
    // Static because the handler is a plain function pointer, so its lambda can capture nothing.
    // It is cleared because a static list outlives one run of the test.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    // A failed load logs its reason; a good one logs nothing: both are captured.
    {
        test::FakeClient g;
        g.client.connection.TableActive = -1;
        g.client.props.PropsKey = c.props.PropsKey;
        FakePropsLibrary bad(g.client.rt.programFolder, FakePropsLibrary::Kind::OtherVersion);
        g.client.propsServices->InitProps(g.client);
    }
    FakePropsLibrary lib(Folder());
    Start();
    // The former handler comes back before the checks, so nothing they log gets into the list.
    qInstallMessageHandler(previous);
    EXPECT_EQ(lib.control().key, c.props.PropsKey);
    // Without at least one captured line the loop below would pass without checking anything.
    EXPECT_FALSE(logged.isEmpty());
    for (const QString& line : logged) EXPECT_FALSE(line.contains(c.props.PropsKey)) << line.toStdString();
}

TEST_F(PropsStartUp, ShutdownTakesTheRoundDownAndKeepsTheObjectForTheNextTable) {
    FakePropsLibrary lib(Folder());
    Start();
    ASSERT_EQ(c.props.PropsState, PropsStates::RunningWithBoxes);
    TableControls& t = c.controls;
    // The timer, both flags, a box and the prompt are set as in the middle of a round, so that the
    // shutdown has something to take down.
    c.timers.TimerProp->SetEnabled(true);
    c.props.BoxCountdownOn = -1;
    c.props.BoxAnimOn = -1;
    t.ImgProp[0].SetVisible(true);
    t.ImgProp[0].SetEnabled(true);
    t.LbProp.SetCaption(QStringLiteral("请选择一个宝箱打开"));
    t.LbProp.SetVisible(true);

    Shutdown(0);
    EXPECT_EQ(Count(lib.control(), "InitExit"), 1);
    EXPECT_EQ(lib.control().calls.back(), "InitExit 0");
    EXPECT_EQ(c.props.PropsState, PropsStates::NotRunning);
    EXPECT_EQ(c.props.PropsMailboxOn, 0);
    EXPECT_FALSE(c.timers.TimerProp->Enabled());
    EXPECT_EQ(c.props.BoxCountdownOn, 0);
    EXPECT_EQ(c.props.BoxAnimOn, 0);
    // The array shrinks back to its element 0, which remains and therefore has to be hidden and
    // disabled itself.
    EXPECT_EQ(t.ImgProp.UBound(), 0);
    EXPECT_FALSE(t.ImgProp[0].Visible());
    EXPECT_FALSE(t.ImgProp[0].Enabled());
    EXPECT_TRUE(t.LbProp.Caption().isEmpty());
    EXPECT_FALSE(t.LbProp.Visible());
    EXPECT_NE(c.props.PropsPlugin, nullptr);

    // Not running: nothing at all.
    Shutdown(0);
    EXPECT_EQ(Count(lib.control(), "InitExit"), 1);

    // The next table starts the same object without loading it again.
    Start();
    EXPECT_EQ(c.props.PropsState, PropsStates::RunningWithBoxes);
    // One object and two Initdll calls: the second start reuses the object that the shutdown kept,
    // and makes the boxes anew.
    EXPECT_EQ(lib.control().created, 1);
    EXPECT_EQ(Count(lib.control(), "Initdll"), 2);
    EXPECT_EQ(t.ImgProp.UBound(), 14);

    // At the end the object goes through its library before the library closes.
    Shutdown(1);
    EXPECT_EQ(lib.control().calls.back(), "InitExit 1");
    c.props.ReleasePlugin();
    EXPECT_EQ(lib.control().destroyed, 1);
    EXPECT_EQ(lib.control().calls.back(), "destroy");
    EXPECT_EQ(c.props.PropsLibrary, nullptr);
}

}  // namespace
}  // namespace tovrak
