// The transport control's server side on 127.0.0.1 with rendezvoussim: the login and its repeats, the
// keep-alive, the logout, the properties and their messages, the source filter on the wire, and a host
// that deletes the control inside an event.
#include <gtest/gtest.h>

#include "Transport.h"

namespace pellox::test {
namespace {

namespace dg = datagrams;
using Box = RecordingMessageSink::Box;

// Builds the box a refusal is expected to show, with the title and icon that every message checked
// in these tests carries, so that a whole Box can be compared with what the sink recorded.
Box Message(const char* text) {
    return {QString::fromUtf8(text), QStringLiteral("Pellox"), MessageIcon::None};
}

// Runs the call and gives the kind of the TemboError it threw. When nothing is thrown, ADD_FAILURE
// marks the test as failed but lets it go on, so the InvalidValue returned then cannot make a
// check for that kind pass unnoticed. An exception of another type goes through to the caller.
ErrorKind KindOfFailure(const std::function<void()>& call) {
    try {
        call();
    } catch (const TemboError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "the call did not fail";
    return ErrorKind::InvalidValue;
}

using TransportLogin = TransportTest;

TEST_F(TransportLogin, AnUnansweredLoginRepeatsAHundredTimesAndGivesUpAfterFortySeconds) {
    sim.answerLogins = false;
    Host& h = NewHost();
    h->Login(QStringLiteral("alice"));
    EXPECT_EQ(h->state(0), 1);
    EXPECT_EQ(h->localip(), QStringLiteral("127.0.0.1"));
    // Each 400 ms tick repeats the request. After 100 ticks, 40,000 ms have passed and the login
    // is still waiting; neither the start of the wait nor the repeats raise an event.
    for (int tick = 0; tick < 100; ++tick) clock.Advance(400);
    SettleServer();
    EXPECT_TRUE(h.events.empty());
    EXPECT_EQ(h->state(0), 1);

    // Stops 1 ms short of tick 101, at 40,399 ms. The tick at 40,400 ms is the one that gives up
    // and raises StateChange 0.
    clock.Advance(399);
    EXPECT_TRUE(h.events.empty());
    clock.Advance(1);
    EXPECT_EQ(h.events, std::vector<std::string>{"StateChange 0"});
    EXPECT_EQ(h->state(0), 0);
    EXPECT_EQ(h->Link(0).Pending, 0);

    clock.Advance(60'000);
    SettleServer();
    const auto got = sim.Received();
    // 102 datagrams are one probe, the request sent by Login itself and its 100 repeats. The tick
    // that gives up sends nothing, and neither does the minute after it.
    ASSERT_EQ(got.size(), 102u);
    EXPECT_EQ(got[0].bytes, dg::Probe());
    const QByteArray request = dg::LoginRequest("alice", "127.0.0.1", static_cast<std::uint16_t>(h->Port()));
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].bytes, request) << i;
    EXPECT_EQ(got[0].from.port, h->Port());

    // A late answer still logs the control in.
    sim.SendTo(AddressOf(h), dg::LoginAccepted());
    // The simulator still leaves requests unanswered, so only the answer sent by hand can bring
    // state 2. It is taken although the control has already gone back to state 0.
    ASSERT_TRUE(PumpUntil([&] { return h->state(0) == 2; }));
    EXPECT_EQ(h.events.back(), "StateChange 2");
}

TEST_F(TransportLogin, TheFourthRequestAnsweredLogsIn) {
    sim.dropLogins = 3;
    Host& h = NewHost();
    h->Login(QStringLiteral("alice"));
    // Login sends the first request and the three ticks send three more. The first three are
    // dropped, so it is the request of the last tick, at 1,200 ms, that gets the answer.
    for (int tick = 0; tick < 3; ++tick) clock.Advance(400);
    ASSERT_TRUE(PumpUntil([&] { return h->state(0) == 2; }));
    EXPECT_EQ(h.events, std::vector<std::string>{"StateChange 2"});
    EXPECT_EQ(sim.CountOf(dg::cmd::LoginRequest), 4);
    EXPECT_EQ(h->LinkMode(0), 2);
    // The one timer of slot 0 serves both phases: its 400 ms repeat interval becomes the
    // keep-alive interval when the login is accepted.
    EXPECT_EQ(h->TimeOut(0).Interval(), 30'000);
    EXPECT_EQ(h->Link(0).Pending, 0);
}

TEST_F(TransportLogin, KeepAlivesGoEveryThirtySecondsOnceLoggedIn) {
    Host& h = LoggedIn(QStringLiteral("alice"));
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::KeepAlive), 0);
    clock.Advance(29'999);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::KeepAlive), 0);
    // Completes the first 30,000 ms, which sends the first keep-alive; the next full interval
    // sends the second.
    clock.Advance(1);
    clock.Advance(30'000);
    SettleServer();
    ASSERT_EQ(sim.CountOf(dg::cmd::KeepAlive), 2);
    EXPECT_EQ(sim.Received().back().bytes, dg::KeepAlive("alice"));

    // A later login in the same control keeps the 30-second interval for its requests.
    sim.answerLogins = false;
    h->Login(QStringLiteral("alice"));
    // Counted before the server is given time to read, so the request sent by Login itself is the
    // one added at 29,999 ms. The second one added is the repeat of the tick at 30,000 ms.
    const int requests = sim.CountOf(dg::cmd::LoginRequest);
    clock.Advance(29'999);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::LoginRequest), requests + 1);
    clock.Advance(1);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::LoginRequest), requests + 2);
}

// Missing settings are refused with a message box, unusable values with a TemboError. Either way
// the refusal must come before slot 0 is changed or anything is sent, the probe included, as the
// checks at the end show.
TEST_F(TransportLogin, LoginRefusals) {
    Host& h = NewHost();
    h->SetServerPort(0);
    h->Login(QStringLiteral("alice"));
    h->SetServerPort(sim.Port());
    h->Login(QString());
    EXPECT_EQ(boxes.shown, (std::vector<Box>{Message("异常: 请先设置远程服务器地址和端口!!!"),
                                             Message("异常: 用户名为空!!!")}));
    // Seventeen letters, a name outside ASCII, and a name that ends in a zero character.
    const QString unfit[] = {QStringLiteral("abcdefghijklmnopq"), QStringLiteral("王五"),
                             QStringLiteral("a") + QChar(0)};
    for (const QString& name : unfit)
        EXPECT_EQ(KindOfFailure([&] { h->Login(name); }), ErrorKind::InvalidValue);
    // Names under .invalid are reserved and never resolve, so the lookup fails whatever network
    // the test runs on.
    h->SetServerHost(QStringLiteral("no.such.host.invalid"));
    EXPECT_EQ(KindOfFailure([&] { h->Login(QStringLiteral("alice")); }), ErrorKind::NotAvailable);
    EXPECT_EQ(h->state(0), 0);
    EXPECT_EQ(h->User(0).UserName, QByteArray());
    SettleServer();
    EXPECT_TRUE(sim.Received().empty());
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(TransportLogin, AnEmptyServerHostLogsInWithoutSending) {
    Host& h = NewHost();
    h->SetServerHost(QString());
    h->Login(QStringLiteral("alice"));
    EXPECT_EQ(h->state(0), 1);
    EXPECT_EQ(h->User(0).UserName, "alice");
    // Long enough for five repeats at 400 ms. Unlike a server port of 0, an empty host is no
    // refusal: the control waits in state 1 without a box, but has nowhere to send.
    clock.Advance(2'000);
    SettleServer();
    EXPECT_TRUE(sim.Received().empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TransportLogin, PortBindsTheEndpointAndTheLoginCarriesIt) {
    // Binding to port 0 lets the system choose a free port. The probe must be closed before
    // SetPort, which fails on a port that is still bound.
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 free = probe.localPort();
    probe.close();
    Host& h = NewHost();
    h->SetPort(free);
    EXPECT_EQ(h->Port(), free);
    h->Login(QStringLiteral("alice"));
    ASSERT_TRUE(PumpUntil([&] { return h->state(0) == 2; }));
    // Index 0 is the probe; the login request comes after it and names the port that was set.
    EXPECT_EQ(sim.Received()[1].bytes, dg::LoginRequest("alice", "127.0.0.1", free));
    EXPECT_EQ(sim.Registered("alice").port, free);
    // A port that is taken cannot be bound.
    Host& other = NewHost();
    EXPECT_EQ(KindOfFailure([&] { other->SetPort(free); }), ErrorKind::InvalidValue);
}

TEST_F(TransportLogin, UserExitAnswersOneTwoOrZero) {
    Host& h = NewHost();
    EXPECT_EQ(h->UserExit(), 1);
    sim.answerLogins = false;
    h->Login(QStringLiteral("alice"));
    // Waiting for an answer counts as not logged in: the result is 1, as before any login, and no
    // notice goes out.
    EXPECT_EQ(h->UserExit(), 1);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::LogoutNotice), 0);

    sim.answerLogins = true;
    Host& b = LoggedIn(QStringLiteral("bob"));
    // Gives bob a named slot, so that the logout has a peer to clear as well as his own login.
    b->Connect(1, QStringLiteral("carol"));
    b->SetServerPort(0);
    // The refusal leaves bob logged in, so the same call succeeds once the port is set again.
    EXPECT_EQ(b->UserExit(), 2);
    EXPECT_EQ(boxes.shown, std::vector<Box>{Message("异常: 请先设置远程服务器地址和端口!!!")});
    b->SetServerPort(sim.Port());
    EXPECT_EQ(b->UserExit(), 0);
    EXPECT_EQ(b.events, (std::vector<std::string>{"StateChange 2", "StateChange 0"}));
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(b->state(static_cast<std::int16_t>(i)), 0) << i;
    EXPECT_EQ(b->User(1).UserName, QByteArray());
    SettleServer();
    // One successful UserExit sends its notice twice. The refused calls before it sent none.
    ASSERT_EQ(sim.CountOf(dg::cmd::LogoutNotice), 2);
    EXPECT_EQ(sim.Received().back().bytes, dg::LogoutNotice("bob"));
    // No keep-alive after the logout.
    clock.Advance(60'000);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::KeepAlive), 0);
}

TEST_F(TransportLogin, UserCountUserIdAndState) {
    Host& h = NewHost();
    // More than six is refused with a box, and the count stays as it was.
    h->SetUserCount(7);
    EXPECT_EQ(h->UserCount(), 6);
    for (std::int16_t i = 1; i <= 6; ++i) h->Connect(i, QStringLiteral("peer%1").arg(i));
    h->SetUserCount(3);
    // Setting the count to 3 clears slots 1 to 3, those inside the new count, while slots 4 to 6
    // keep their names and their state 1.
    for (std::int16_t i = 1; i <= 6; ++i) EXPECT_EQ(h->state(i), i <= 3 ? 0 : 1) << i;
    EXPECT_EQ(h->UserID(2), QString());
    EXPECT_EQ(h->UserID(0), QString());
    EXPECT_EQ(h->UserID(5), QString());  // above the count
    EXPECT_EQ(h->User(5).UserName, "peer5");
    EXPECT_EQ(h->state(0), 0);
    // An index outside 0 to 6 throws here, whereas UserID answers a bad index with a box and an
    // empty string.
    EXPECT_EQ(KindOfFailure([&] { h->state(7); }), ErrorKind::InvalidValue);
    EXPECT_EQ(KindOfFailure([&] { h->state(-1); }), ErrorKind::InvalidValue);
    EXPECT_EQ(boxes.shown, (std::vector<Box>{Message("用户数目超过限制!!!"), Message("用户索引0异常!!!"),
                                             Message("用户索引5异常!!!")}));
    h->SetUserCount(6);
    h->Connect(2, QStringLiteral("bob"));
    EXPECT_EQ(h->UserID(2), QStringLiteral("bob"));
}

TEST_F(TransportLogin, ALoginAcceptedFromAStrangerIsDropped) {
    sim.answerLogins = false;
    Host& h = NewHost();
    h->Login(QStringLiteral("alice"));
    SettleServer();
    sim.SendFromStranger(AddressOf(h), dg::LoginAccepted());
    sim.SendTo(AddressOf(h), dg::LoginAccepted());
    ASSERT_TRUE(PumpUntil([&] { return h->state(0) == 2; }));
    EXPECT_EQ(h.events, std::vector<std::string>{"StateChange 2"});
    // Short and unknown datagrams from the server change nothing either.
    sim.SendTo(AddressOf(h), QByteArray(1, '\x02'));
    sim.SendTo(AddressOf(h), QByteArray("\x4d\x01", 2));
    sim.SendTo(AddressOf(h), dg::LoginAccepted());
    // An accepted login raises StateChange 2 even when the control is already logged in. The
    // second event therefore marks the point where the two bad datagrams sent before it have been
    // read.
    ASSERT_TRUE(PumpUntil([&] { return h.events.size() == 2; }));
    EXPECT_EQ(h.events, (std::vector<std::string>{"StateChange 2", "StateChange 2"}));
}

TEST_F(TransportLogin, AHostMayDeleteTheControlInsideStateChange) {
    // Arrival: the control is deleted while the datagram that logs it in is handled.
    QPointer<P2PSocket> arrival = new P2PSocket;
    arrival->SetServerHost(QStringLiteral("127.0.0.1"));
    arrival->SetServerPort(sim.Port());
    // The slot destroys the sender while its signal is still being emitted, so the control must
    // not touch its own members after the emit. The QPointer turns null on deletion, which is what
    // the test waits for.
    QObject::connect(arrival, &P2PSocket::StateChange, [&] { delete arrival.data(); });
    arrival->Login(QStringLiteral("alice"));
    sim.SendTo({QHostAddress(QHostAddress::LocalHost), static_cast<std::uint16_t>(arrival->Port())},
               dg::LoginAccepted());
    ASSERT_TRUE(PumpUntil([&] { return arrival.isNull(); }));

    // A timer tick: the control is deleted when its login gives up.
    sim.answerLogins = false;
    QPointer<P2PSocket> tick = new P2PSocket;
    tick->SetServerHost(QStringLiteral("127.0.0.1"));
    tick->SetServerPort(sim.Port());
    QObject::connect(tick, &P2PSocket::StateChange, [&] { delete tick.data(); });
    tick->Login(QStringLiteral("bob"));
    // Goes past the 40,400 ms at which an unanswered login gives up, so the deletion happens
    // inside that timer tick.
    clock.Advance(41'000);
    EXPECT_TRUE(tick.isNull());
    // Runs the clock on after the deletion, where a tick still registered for the deleted control
    // would come due.
    clock.Advance(41'000);
}

}  // namespace
}  // namespace pellox::test
