// The transport control's peer side on 127.0.0.1: a call punched through between two controls, the relay
// fall-back when the server reports a dead port, the guards of the peer states, the slot choice, relaying
// envelopes for peers, PeerQuit, and which address a peer is heard at as its slot changes.
#include <gtest/gtest.h>

#include "Transport.h"

namespace pellox::test {
namespace {

namespace dg = datagrams;
using Box = RecordingMessageSink::Box;
using Events = std::vector<std::string>;

using TransportPeers = TransportTest;

TEST_F(TransportPeers, TwoControlsPunchThroughAndConfirm) {
    Host& a = LoggedIn(QStringLiteral("alice"));
    Host& b = LoggedIn(QStringLiteral("bob"));
    a->Connect(1, QStringLiteral("bob"));
    // Connect makes alice ask the server, which tells each side the other's address. Both then
    // send a Hello, and the HelloAck that answers it brings the side that receives it to 15.
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 15 && b->state(1) == 15; }));
    EXPECT_EQ(a.events, (Events{"StateChange 2", "UserStateChange 1 15"}));
    EXPECT_EQ(b.events, (Events{"StateChange 2", "UserStateChange 1 15"}));
    EXPECT_EQ(b->UserID(1), QStringLiteral("alice"));
    EXPECT_FALSE(a->User(1).Relayed);
    EXPECT_EQ(a->User(1).DirectPort, b->Port());
    EXPECT_EQ(a->LinkMode(1), 4);
    EXPECT_EQ(b->LinkMode(1), 4);

    // Each side reported the answer once and repeats its confirmation ten times.
    for (int tick = 0; tick < 20; ++tick) clock.Advance(200);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::CallRequest), 1);
    EXPECT_EQ(sim.CountOf(dg::cmd::ReportAnswered), 2);
    EXPECT_EQ(sim.CountOf(dg::cmd::ReportConfirmed), 22);
    // The total of 22 could hide an uneven split, so alice's share is counted by the port it came
    // from.
    int fromAlice = 0;
    for (const auto& d : sim.Received())
        if (d.Command() == dg::cmd::ReportConfirmed && d.from.port == a->Port()) {
            EXPECT_EQ(d.bytes, dg::ReportConfirmed("alice", "bob"));
            ++fromAlice;
        }
    EXPECT_EQ(fromAlice, 11);
    EXPECT_FALSE(a->TimeOut(1).Enabled());

    // The server's PeerQuit frees the slot.
    sim.peerQuitOnLogout = true;
    // With peerQuitOnLogout set, bob's logout makes the server tell alice, which clears her slot
    // together with its name.
    EXPECT_EQ(b->UserExit(), 0);
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 0; }));
    EXPECT_EQ(a->User(1).UserName, QByteArray());
}

TEST_F(TransportPeers, AHelloBeforeTheOtherSideHasTheSlotIsIgnored) {
    Host& a = LoggedIn(QStringLiteral("alice"));
    Host& b = LoggedIn(QStringLiteral("bob"));
    // alice learns of bob first; her Hello reaches a bob who knows no alice and is dropped.
    FromServer(a, dg::CallInfo("bob@127.0.0.1:" + QByteArray::number(b->Port())));
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 1 && a->User(1).DirectPort == b->Port(); }));
    clock.Advance(200);  // a repeat, dropped too
    SettleServer();
    // A Hello from an unknown name does not take a slot; that needs word from the server or a
    // Connect.
    EXPECT_EQ(b->state(1), 0);

    FromServer(b, dg::IncomingCall("alice@127.0.0.1:" + QByteArray::number(a->Port())));
    ASSERT_TRUE(PumpUntil([&] { return b->state(1) == 15; }));
    // bob's Hello reached alice, who answered; her own Hellos no longer repeat.
    EXPECT_EQ(a->state(1), 10);
    EXPECT_EQ(a->LinkMode(1), 3);
    EXPECT_EQ(b.events.back(), "UserStateChange 1 15");
    // Moving from 1 to 10 raises no event. alice stays at 10 because bob dropped the Hellos she
    // sent before he had her slot, so no HelloAck has come back to her.
    EXPECT_EQ(a.events, Events{"StateChange 2"});
}

TEST_F(TransportPeers, ADeadPortMakesBothSidesFallBackToTheRelay) {
    sim.deadPorts = true;
    Host& a = LoggedIn(QStringLiteral("alice"));
    Host& b = LoggedIn(QStringLiteral("bob"));
    a->Connect(1, QStringLiteral("bob"));
    ASSERT_TRUE(PumpUntil([&] { return b->state(1) == 1 && sim.DeadReceived().size() == 2; }));
    // One Hello from each side at once and one more on each of 100 ticks: 2 + 2 * 100 = 202
    // datagrams at the dead ports, after 20 seconds.
    for (int tick = 0; tick < 100; ++tick) clock.Advance(200);
    ASSERT_TRUE(PumpUntil([&] { return sim.DeadReceived().size() == 202; }));
    EXPECT_EQ(a->state(1), 1);
    EXPECT_EQ(a.events, Events{"StateChange 2"});
    for (const auto& d : sim.DeadReceived())
        EXPECT_TRUE(d.bytes == dg::Hello("alice") || d.bytes == dg::Hello("bob"));

    // The next tick falls back on both sides: no event, and each side's RelayedHello reaches the other
    // through the server.
    clock.Advance(200);
    EXPECT_EQ(a->state(1), 11);
    EXPECT_TRUE(a->User(1).Relayed);
    EXPECT_EQ(a->User(1).RelayName, "SERVER");
    EXPECT_EQ(a->User(1).RelayPort, sim.Port());
    // The timer is off from here on, so a relayed peer gets no further Hellos. Only a datagram
    // from the other side moves the state past 11.
    EXPECT_FALSE(a->TimeOut(1).Enabled());
    EXPECT_EQ(a.events, Events{"StateChange 2"});
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 14 && b->state(1) == 14; }));
    EXPECT_EQ(a.events, (Events{"StateChange 2", "UserStateChange 1 14"}));
    EXPECT_EQ(b.events, (Events{"StateChange 2", "UserStateChange 1 14"}));
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::RelayEnvelope), 2);
    // The first 19 bytes are the envelope's header and the rest is the datagram inside. Either
    // side's envelope may arrive last, so the sender's port decides which name to expect.
    EXPECT_EQ(sim.Received().back().bytes.mid(19),
              dg::RelayedHello(sim.Received().back().from.port == a->Port() ? "alice" : "bob", "SERVER"));

    // From now on datagrams to the peer travel in envelopes through the server.
    a->MakeRate(1, 8);
    ASSERT_TRUE(PumpUntil([&] { return b.Saw("RateChange 1 8"); }));
    SettleServer();
    EXPECT_EQ(sim.Received().back().bytes, dg::RelayEnvelope("bob", dg::RateInfo("alice", 8)));
    // Still the number from before the fall-back: once relayed, nothing more goes to the dead
    // ports.
    EXPECT_EQ(sim.DeadReceived().size(), 202u);
}

TEST_F(TransportPeers, ConnectBeforeTheLoginOnlyNamesTheSlot) {
    Host& h = NewHost();
    h->Connect(1, QStringLiteral("bob"));
    EXPECT_EQ(h->state(1), 1);
    h->Login(QStringLiteral("alice"));
    ASSERT_TRUE(PumpUntil([&] { return h->state(0) == 2; }));
    // The login does not catch up on the call: a minute later the server has still not been asked
    // about bob.
    clock.Advance(60'000);
    SettleServer();
    EXPECT_EQ(sim.CountOf(dg::cmd::CallRequest), 0);
    // Once logged in, Connect asks the server.
    h->Connect(2, QStringLiteral("carol"));
    SettleServer();
    ASSERT_EQ(sim.CountOf(dg::cmd::CallRequest), 1);
    EXPECT_EQ(sim.Received().back().bytes, dg::CallRequest("alice", "carol"));
}

TEST_F(TransportPeers, ConnectAndQuitRefusals) {
    Host& h = NewHost();
    h->Connect(0, QStringLiteral("bob"));
    h->Connect(7, QStringLiteral("bob"));
    h->Connect(1, QString());
    h->Quit(0);
    const std::vector<Box> expected{
        {QStringLiteral("用户索引0异常!!!"), QStringLiteral("Pellox"), MessageIcon::None},
        {QStringLiteral("用户索引7异常!!!"), QStringLiteral("Pellox"), MessageIcon::None},
        {QStringLiteral("异常: 用户名为空!!!"), QStringLiteral("Pellox"), MessageIcon::None},
        {QStringLiteral("用户索引0异常!!!"), QStringLiteral("Pellox"), MessageIcon::None}};
    // The boxes come in the order of the calls: index 0, index 7, the empty name, and Quit with
    // index 0. Slot 0 is the control's own user and cannot be called or quit.
    EXPECT_EQ(boxes.shown, expected);
    // A name of seventeen letters throws instead of showing a box, and it leaves the slot free as
    // well.
    EXPECT_THROW(h->Connect(1, QStringLiteral("abcdefghijklmnopq")), TemboError);
    for (std::int16_t i = 0; i <= 6; ++i) EXPECT_EQ(h->state(i), 0);
    h->Connect(3, QStringLiteral("bob"));
    h->Quit(3);
    EXPECT_EQ(h->state(3), 0);
}

TEST_F(TransportPeers, AnIncomingCallTakesTheLowestFreeSlotWhateverTheCount) {
    Host& h = NewHost();
    h->Connect(3, QStringLiteral("p3"));
    h->Connect(4, QStringLiteral("p4"));
    // Lowering the count to 2 clears slots 1 and 2 but keeps p3 and p4. Once p1 and p2 are named
    // again, 5 is the lowest free slot, and the call takes it although it lies above the count.
    h->SetUserCount(2);
    h->Connect(1, QStringLiteral("p1"));
    h->Connect(2, QStringLiteral("p2"));
    h->Login(QStringLiteral("alice"));
    ASSERT_TRUE(PumpUntil([&] { return h->state(0) == 2; }));
    FromServer(h, dg::IncomingCall("zed@127.0.0.1:4000"));
    ASSERT_TRUE(PumpUntil([&] { return h->state(5) == 1; }));
    EXPECT_EQ(h->User(5).UserName, "zed");
    EXPECT_EQ(h->User(5).DirectPort, 4000);
    // An IncomingCall sets link mode 2, while a CallInfo sets 1, as slot 3 shows below.
    EXPECT_EQ(h->LinkMode(5), 2);

    // With every slot in use a new name changes nothing; a known one takes its new address.
    FromServer(h, dg::IncomingCall("p6@127.0.0.1:4006"));
    ASSERT_TRUE(PumpUntil([&] { return h->state(6) == 1; }));
    FromServer(h, dg::IncomingCall("yan@127.0.0.1:4010"));
    FromServer(h, dg::CallInfo("p3@127.0.0.1:4003"));
    // This datagram was sent after yan's, so its port showing up means that yan's call has been
    // read and the slots can be checked.
    ASSERT_TRUE(PumpUntil([&] { return h->User(3).DirectPort == 4003; }));
    for (int i = 1; i <= 6; ++i) EXPECT_NE(h->User(i).UserName, "yan") << i;
    EXPECT_EQ(h->LinkMode(3), 1);
    // Malformed texts change nothing either.
    FromServer(h, dg::CallInfo("p3@127.0.0.1"));
    FromServer(h, dg::CallInfo("p3@127.0.0.1:4x"));
    FromServer(h, dg::CallInfo("p4@127.0.0.1:4004"));
    // The same kind of marker: p4's new port shows that the two malformed texts about p3, one
    // without a port and one with a letter in it, have been read before it.
    ASSERT_TRUE(PumpUntil([&] { return h->User(4).DirectPort == 4004; }));
    EXPECT_EQ(h->User(3).DirectPort, 4003);
}

TEST_F(TransportPeers, HelloAckAndRelayedHelloInEachState) {
    Host& a = LoggedIn(QStringLiteral("alice"));
    RawPeer bob;
    FromServer(a, dg::CallInfo(bob.Reported("bob")));
    ASSERT_TRUE(PumpUntil([&] { return bob.CountOf(dg::cmd::Hello) == 1; }));
    EXPECT_EQ(bob.got[0], dg::Hello("alice"));

    // Unanswered: the fall-back, state 11, no event.
    for (int tick = 0; tick < 101; ++tick) clock.Advance(200);
    EXPECT_EQ(a->state(1), 11);
    // The first Hello and 100 repeats. The 101st tick sends no Hello but falls back to the relay.
    EXPECT_EQ(bob.CountOf(dg::cmd::Hello), 101);
    // A Hello at 11 is ignored; a HelloAck gives 15 and the peer stays relayed.
    bob.Send(*a, dg::Hello("bob"));
    // An ignored Hello leaves no trace, so a datagram that does raise an event follows it. When
    // that event arrives, the Hello has been handled.
    bob.Send(*a, dg::HelloAck("bob"));
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 15; }));
    EXPECT_TRUE(a->User(1).Relayed);
    // At 15 a Hello is ignored; a RelayedHello gives 14, relayed through the server.
    bob.Send(*a, dg::Hello("bob"));
    bob.Send(*a, dg::RelayedHello("bob", "SERVER"));
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 14; }));
    EXPECT_TRUE(a->User(1).Relayed);
    EXPECT_EQ(a->User(1).RelayHost, QStringLiteral("127.0.0.1"));
    // At 14 a Hello is ignored too.
    bob.Send(*a, dg::Hello("bob"));
    bob.Send(*a, dg::HelloAck("bob"));
    // The fourth event is the return from 14 to 15. State 14 is not final: a HelloAck still moves
    // the slot on, and raises the event again.
    ASSERT_TRUE(PumpUntil([&] { return a.events.size() == 4; }));
    EXPECT_EQ(a.events, (Events{"StateChange 2", "UserStateChange 1 15", "UserStateChange 1 14",
                                "UserStateChange 1 15"}));
    // bob's three Hellos reached alice at 11, 15 and 14, and none was answered.
    EXPECT_EQ(bob.CountOf(dg::cmd::HelloAck), 0);

    // A Hello at 1 gives 10 and one HelloAck; at 10 it is ignored.
    RawPeer carol;
    // bob holds slot 1, so carol gets slot 2.
    FromServer(a, dg::CallInfo(carol.Reported("carol")));
    ASSERT_TRUE(PumpUntil([&] { return carol.CountOf(dg::cmd::Hello) == 1; }));
    carol.Send(*a, dg::Hello("carol"));
    ASSERT_TRUE(PumpUntil([&] { return a->state(2) == 10; }));
    carol.Send(*a, dg::Hello("carol"));
    carol.Send(*a, dg::HelloAck("carol"));
    ASSERT_TRUE(PumpUntil([&] { return a->state(2) == 15; }));
    EXPECT_EQ(carol.CountOf(dg::cmd::HelloAck), 1);
    EXPECT_EQ(carol.got.back(), dg::HelloAck("alice"));

    // A RelayedHello naming the control's own user is dropped.
    bob.Send(*a, dg::RelayedHello("alice", "SERVER"));
    bob.Send(*a, dg::HelloAck("bob"));
    // Four events came before carol, her 15 is the fifth, and bob's last HelloAck gives the sixth,
    // since it raises an event even when the slot is already at 15.
    ASSERT_TRUE(PumpUntil([&] { return a.events.size() == 6; }));
    // The control keeps its own name in slot 0. A RelayedHello matched against that slot would
    // overwrite the login state, which must still be 2.
    EXPECT_EQ(a->state(0), 2);
}

TEST_F(TransportPeers, TwoSlotsWithOneNameMeanTheHigher) {
    Host& a = LoggedIn(QStringLiteral("alice"));
    a->Connect(2, QStringLiteral("bob"));
    a->Connect(4, QStringLiteral("bob"));
    RawPeer bob;
    FromServer(a, dg::CallInfo(bob.Reported("bob")));
    ASSERT_TRUE(PumpUntil([&] { return a->User(4).DirectPort == bob.Port(); }));
    // The report goes to slot 4 alone; the lower slot with the same name keeps no address and
    // stays at 1.
    EXPECT_EQ(a->User(2).DirectPort, 0);
    bob.Send(*a, dg::Hello("bob"));
    ASSERT_TRUE(PumpUntil([&] { return a->state(4) == 10; }));
    EXPECT_EQ(a->state(2), 1);
}

TEST_F(TransportPeers, AControlRelaysEnvelopesForItsPeersOnly) {
    Host& c = LoggedIn(QStringLiteral("carol"));
    RawPeer alice;
    RawPeer bob;
    FromServer(c, dg::IncomingCall(alice.Reported("alice")));
    FromServer(c, dg::IncomingCall(bob.Reported("bob")));
    // A Hello to each shows that carol now has both in her slots. The clock is not advanced after
    // this, so no repeated Hello disturbs the counts below.
    ASSERT_TRUE(
        PumpUntil([&] { return bob.CountOf(dg::cmd::Hello) == 1 && alice.CountOf(dg::cmd::Hello) == 1; }));

    const QByteArray inner = dg::RateInfo("alice", 8);
    QByteArray tooLong = dg::RelayEnvelope("bob", dg::RateInfo("alice", 9));
    // Raises the length in the envelope's header by one, so that it claims a byte more than the
    // datagram holds.
    tooLong[17] = static_cast<char>(tooLong[17] + 1);
    // Four envelopes must go nowhere: one for an unknown name, one with a wrong length, one from a
    // stranger and one from the server, which is not a peer. Each carries its own rate, so a
    // datagram relayed by mistake can be told apart. The good envelope goes last and shows that
    // the others were read.
    alice.Send(*c, dg::RelayEnvelope("zed", dg::RateInfo("alice", 7)));
    alice.Send(*c, tooLong);
    sim.SendFromStranger(AddressOf(c), dg::RelayEnvelope("bob", dg::RateInfo("alice", 6)));
    FromServer(c, dg::RelayEnvelope("bob", dg::RateInfo("alice", 5)));
    alice.Send(*c, dg::RelayEnvelope("bob", inner));
    ASSERT_TRUE(PumpUntil([&] { return bob.Drain().size() == 2; }));
    // The inner datagram arrives without its envelope, byte for byte as alice packed it.
    EXPECT_EQ(bob.got, (std::vector<QByteArray>{dg::Hello("carol"), inner}));
    // bob's own address is a user's too: an envelope from him reaches alice.
    bob.Send(*c, dg::RelayEnvelope("alice", dg::RateInfo("bob", 4)));
    ASSERT_TRUE(PumpUntil([&] { return alice.Drain().size() == 2; }));
    EXPECT_EQ(alice.got.back(), dg::RateInfo("bob", 4));
}

TEST_F(TransportPeers, APeerIsHeardOnlyAtTheAddressItsSlotHoldsNow) {
    Host& a = LoggedIn(QStringLiteral("alice"));
    // carol has a slot but no address: the server's datagrams about her show when all before them were read.
    a->Connect(2, QStringLiteral("carol"));
    RawPeer first;
    RawPeer second;
    // Has the server report bob at the given peer's port and waits until slot 1 holds it, so that
    // the step is complete before rates are sent.
    const auto reported = [&](RawPeer& at) {
        FromServer(a, dg::CallInfo(at.Reported("bob")));
        EXPECT_TRUE(PumpUntil([&] { return a->User(1).DirectPort == at.Port(); }));
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool firstHeard;
        bool secondHeard;
    };
    // Each step builds on the slot left by the one before, so the order matters. The two flags say
    // which of the addresses must be heard after the change; after the quit, and after a name
    // without an address, it is neither.
    const Step steps[] = {
        {"reported at the first", [&] { reported(first); }, true, false},
        {"reported again at the second", [&] { reported(second); }, false, true},
        {"quit", [&] { a->Quit(1); }, false, false},
        {"named again without an address", [&] { a->Connect(1, QStringLiteral("bob")); }, false, false},
        {"reported at the first again", [&] { reported(first); }, true, false},
    };
    int rate = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Three new rates per step, 1 to 15 over the five steps, so an event recorded in an
        // earlier step cannot be taken for one of this step.
        step.change();
        const int fromFirst = ++rate;
        const int fromSecond = ++rate;
        const int marker = ++rate;
        first.Send(*a, dg::RateInfo("bob", static_cast<std::uint8_t>(fromFirst)));
        second.Send(*a, dg::RateInfo("bob", static_cast<std::uint8_t>(fromSecond)));
        FromServer(a, dg::RateInfo("carol", static_cast<std::uint8_t>(marker)));
        // carol's rate is sent last and appears under slot 2. Once it is seen, both of bob's have
        // been handled, so a missing event means a dropped datagram and not a late one.
        ASSERT_TRUE(PumpUntil([&] { return a.Saw("RateChange 2 " + std::to_string(marker)); }));
        EXPECT_EQ(a.Saw("RateChange 1 " + std::to_string(fromFirst)), step.firstHeard);
        EXPECT_EQ(a.Saw("RateChange 1 " + std::to_string(fromSecond)), step.secondHeard);
    }
}

TEST_F(TransportPeers, PeerQuitChecksTheIndexAgainstTheCount) {
    Host& h = LoggedIn(QStringLiteral("alice"));
    for (int i = 1; i <= 4; ++i)
        FromServer(h, dg::IncomingCall("p" + QByteArray::number(i) + "@127.0.0.1:4000"));
    ASSERT_TRUE(PumpUntil([&] { return h->state(4) == 1; }));
    // Clears slots 1 and 2 and leaves p4 in slot 4, now above the count.
    h->SetUserCount(2);
    FromServer(h, dg::PeerQuit("p4"));
    ASSERT_TRUE(PumpUntil([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(boxes.shown, (std::vector<Box>{{QStringLiteral("用户索引4异常!!!"), QStringLiteral("Pellox"),
                                              MessageIcon::None}}));
    // The name is found in slot 4, but 4 is above the count of 2: the quit shows a box and the
    // slot stays in use.
    EXPECT_EQ(h->state(4), 1);
    h->SetUserCount(6);
    FromServer(h, dg::CallFailed());
    // Blanks around the name are ignored, so this still means p4. With the count back at 6 it
    // frees the slot, and neither it nor the CallFailed before it adds a box.
    FromServer(h, dg::PeerQuit(" p4 "));
    ASSERT_TRUE(PumpUntil([&] { return h->state(4) == 0; }));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
}  // namespace pellox::test
