// The peer video datagrams byte for byte: every builder read back by its reader, the name rule, the
// CallInfo text, the envelope's length, the source filter, and rendezvoussim serving two raw sockets.
#include "tembo/PeerDatagrams.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <array>
#include <vector>

#include "Loopback.h"
#include "rendezvoussim/RendezvousSim.h"

namespace pellox {
namespace {

namespace dg = datagrams;

// Takes ints so that values above 127, such as 0xA0, can be listed without a cast; each is stored
// as one byte.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

// The readers get a datagram without its leading command byte. The result is a view, not a copy,
// so the datagram must outlive it, and it must hold at least that one byte.
QByteArrayView PayloadOf(const QByteArray& datagram) {
    return QByteArrayView(datagram).sliced(1);
}

TEST(PeerDatagrams, TheLoginRequestIsLaidOutByteForByte) {
    const QByteArray d = dg::LoginRequest("abcde", "192.168.1.20", 4000);
    // The layout is the command, a 16-byte name, a 16-byte address and a 2-byte port, 35 bytes in
    // all. Short texts are filled up with zeros, and the port goes low byte first: 4000 is 0x0FA0,
    // sent as A0 0F.
    QByteArray expected = Bytes({2}) + "abcde" + QByteArray(11, '\0') + "192.168.1.20" + QByteArray(4, '\0') +
                          Bytes({0xA0, 0x0F});
    EXPECT_EQ(d, expected);
    ASSERT_EQ(d.size(), 35);
    const auto read = dg::ReadLoginRequest(PayloadOf(d));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "abcde");
    EXPECT_EQ(read->localIp, "192.168.1.20");
    EXPECT_EQ(read->localPort, 4000);
}

TEST(PeerDatagrams, ServerDatagramsHaveTheirSizesAndReadBack) {
    const QByteArray logout = dg::LogoutNotice("alice");
    // The 29 zeros are 11 that fill the name field and 18 more, which makes the notice as long as
    // a login request. A KeepAlive stops after the name field.
    EXPECT_EQ(logout, Bytes({3}) + "alice" + QByteArray(29, '\0'));
    EXPECT_EQ(dg::ReadFirstName(PayloadOf(logout)), QByteArray("alice"));

    const QByteArray keepAlive = dg::KeepAlive("alice");
    EXPECT_EQ(keepAlive, Bytes({9}) + "alice" + QByteArray(11, '\0'));

    struct Pair {
        QByteArray datagram;
        int command;
    };
    // These three share one layout and differ only in the command: 1 + 16 + 16 = 33 bytes, with
    // the second name starting at byte 17.
    const std::array pairs{Pair{dg::CallRequest("alice", "bob"), 10},
                           Pair{dg::ReportAnswered("alice", "bob"), 16},
                           Pair{dg::ReportConfirmed("alice", "bob"), 18}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.command);
        ASSERT_EQ(p.datagram.size(), 33);
        EXPECT_EQ(p.datagram[0], static_cast<char>(p.command));
        EXPECT_EQ(p.datagram.mid(17), QByteArray("bob") + QByteArray(13, '\0'));
        const auto read = dg::ReadNamePair(PayloadOf(p.datagram));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, "alice");
        EXPECT_EQ(read->other, "bob");
    }
    // A Probe is its command alone; the other two carry one more byte, 1 for the accepted login
    // and 0 for the failed call.
    EXPECT_EQ(dg::Probe(), Bytes({1}));
    EXPECT_EQ(dg::LoginAccepted(), Bytes({2, 1}));
    EXPECT_EQ(dg::CallFailed(), Bytes({12, 0}));
}

TEST(PeerDatagrams, PeerDatagramsReadBack) {
    // Here the name is sent bare, without padding or a length, and runs to the end of the
    // datagram. The reader strips spaces around it.
    EXPECT_EQ(dg::Hello("alice"), Bytes({15}) + "alice");
    EXPECT_EQ(dg::ReadBareName(" alice  "), QByteArray("alice"));
    EXPECT_EQ(dg::HelloAck("bob"), Bytes({16}) + "bob");
    // PeerQuit has the same command, 3, as LogoutNotice, and HelloAck shares 16 with
    // ReportAnswered. The command number alone therefore does not tell which layout follows.
    EXPECT_EQ(dg::PeerQuit("bob"), Bytes({3}) + "bob");

    // Both names travel as one text, and the reader splits it at the @ sign.
    const QByteArray relayed = dg::RelayedHello("alice", "SERVER");
    EXPECT_EQ(relayed, Bytes({14}) + "alice@SERVER");
    const auto hello = dg::ReadRelayedHello(PayloadOf(relayed));
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->name, "alice");
    EXPECT_EQ(hello->relayName, "SERVER");

    const QByteArray data(1350, 'x');
    const QByteArray fragment = dg::FrameFragment(0x1234, 3, 2, "alice", data);
    // The 23 bytes before the data are the command, a 2-byte sequence number, count, index, a
    // 2-byte data length and the 16-byte name.
    ASSERT_EQ(fragment.size(), 1350 + 23);
    // Both 2-byte numbers go low byte first: 0x1234 as 34 12, and the length 1350, which is
    // 0x0546, as 46 05.
    EXPECT_EQ(fragment.first(7), Bytes({22, 0x34, 0x12, 3, 2, 0x46, 0x05}));
    const auto f = dg::ReadFrameFragment(PayloadOf(fragment));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->seq, 0x1234);
    EXPECT_EQ(f->count, 3);
    EXPECT_EQ(f->index, 2);
    EXPECT_EQ(f->name, "alice");
    EXPECT_EQ(f->data, data);

    // The first 44 bytes all differ and the last is zero, so a shifted or shortened copy would not
    // compare equal.
    QByteArray format(45, '\0');
    for (int i = 0; i < 44; ++i) format[i] = static_cast<char>(i + 1);
    const QByteArray formatInfo = dg::FormatInfo("alice", format);
    ASSERT_EQ(formatInfo.size(), 64);
    // The length field holds one less than what follows it: 44 for 45 format bytes. The whole
    // datagram is 1 + 16 + 2 + 45 = 64 bytes, and the reader must still hand back all 45.
    EXPECT_EQ(formatInfo.mid(17, 2), Bytes({44, 0}));
    const auto fi = dg::ReadFormatInfo(PayloadOf(formatInfo));
    ASSERT_TRUE(fi);
    EXPECT_EQ(fi->elements, format);
    const QByteArray wrapped = dg::RelayEnvelope("bob", formatInfo);
    ASSERT_EQ(wrapped.size(), 83);
    // The envelope counts the same way: 63 for an inner datagram of 64 bytes, with 19 bytes in
    // front of it. A fragment differs, since its length is the exact number of data bytes.
    EXPECT_EQ(wrapped.mid(17, 2), Bytes({63, 0}));
    const auto envelope = dg::ReadRelayEnvelope(PayloadOf(wrapped));
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->target, "bob");
    // The inner datagram comes back with its own command byte, ready to be sent on as it is.
    EXPECT_EQ(envelope->inner, formatInfo);

    const QByteArray rate = dg::RateInfo("alice", 8);
    // One byte for the command, 16 for the name and one for the rate.
    ASSERT_EQ(rate.size(), 18);
    const auto r = dg::ReadRateInfo(PayloadOf(rate));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "alice");
    EXPECT_EQ(r->rate, 8);
}

// A name of full length leaves no zero to end it, so a reader has to stop at the end of the field.
// Reading on would take in the length, rate or data bytes behind it.
TEST(PeerDatagrams, ASixteenCharacterNameFillsTheFieldAndIsFound) {
    const QByteArray name = "abcdefghijklmnop";
    EXPECT_EQ(dg::NameField(name), name);
    EXPECT_EQ(dg::ReadFrameFragment(PayloadOf(dg::FrameFragment(1, 1, 1, name, "x")))->name, name);
    EXPECT_EQ(dg::ReadFormatInfo(PayloadOf(dg::FormatInfo(name, QByteArray(45, '\0'))))->name, name);
    EXPECT_EQ(dg::ReadRateInfo(PayloadOf(dg::RateInfo(name, 8)))->name, name);
    EXPECT_EQ(dg::ReadRelayEnvelope(PayloadOf(dg::RelayEnvelope(name, dg::Hello("a"))))->target, name);
}

TEST(PeerDatagrams, TheNameRule) {
    struct Case {
        const char* text;
        bool fits;
    };
    // A name has 1 to 16 characters, all ASCII: 16 letters fit and 17 do not. The last text fails
    // on the two UTF-8 bytes of its accented letter, both above 0x7F.
    const std::array cases{Case{"a", true}, Case{"abcdefghijklmnop", true}, Case{"abcdefghijklmnopq", false},
                           Case{"", false}, Case{"caf\xc3\xa9", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dg::NameFits(c.text), c.fits);
        EXPECT_EQ(dg::NameOf(QString::fromUtf8(c.text)).has_value(), c.fits);
    }
    // This text cannot stand in the table: a C string would end at the zero character and test the
    // empty name instead.
    EXPECT_FALSE(dg::NameOf(QString(QChar(0)) + QStringLiteral("a")));
    EXPECT_FALSE(dg::NameOf(QStringLiteral("王五")));
    // A name field with a byte of 0x80 or more names nobody.
    EXPECT_FALSE(dg::ReadRateInfo(PayloadOf(dg::RateInfo("ab\xb0", 8))));
    // Nor does an empty one, which would otherwise match a free slot.
    EXPECT_FALSE(dg::ReadRateInfo(PayloadOf(dg::RateInfo("", 8))));
}

TEST(PeerDatagrams, CallInfoTexts) {
    struct Case {
        const char* text;
        bool read;
        const char* name;
        const char* host;
        int port;
    };
    // The form is name@host:port, with spaces allowed around it. Each refused row breaks it in one
    // place: no port, no @, a letter in the port, an empty port, a port above 65'535, a name of 17
    // characters, and no name.
    const std::array cases{
        Case{"  abc@10.0.0.5:4000  ", true, "abc", "10.0.0.5", 4000},
        Case{"abc@127.0.0.1:1", true, "abc", "127.0.0.1", 1},
        Case{"abc@10.0.0.5", false, "", "", 0},
        Case{"abc10.0.0.5:4000", false, "", "", 0},
        Case{"abc@10.0.0.5:40x0", false, "", "", 0},
        Case{"abc@10.0.0.5:", false, "", "", 0},
        Case{"abc@10.0.0.5:70000", false, "", "", 0},
        Case{"abcdefghijklmnopq@10.0.0.5:4000", false, "", "", 0},
        Case{"@10.0.0.5:4000", false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text passes through the builder first, so the row also checks that CallInfo leaves
        // it readable as given.
        const auto read = dg::ReadPeerAddress(PayloadOf(dg::CallInfo(c.text)));
        ASSERT_EQ(read.has_value(), c.read);
        // A refused row has nothing further to compare; its remaining columns are only filler.
        if (!read) continue;
        EXPECT_EQ(read->name, c.name);
        EXPECT_EQ(read->host, c.host);
        EXPECT_EQ(read->port, c.port);
    }
    // A zero byte stays in the text, so a filled text's port does not read.
    EXPECT_FALSE(dg::ReadPeerAddress(PayloadOf(dg::CallInfo(QByteArray("abc@10.0.0.5:4000\0\0", 19)))));
}

TEST(PeerDatagrams, ReadersRefuseWhatRunsPastTheEnd) {
    const QByteArray hello = dg::Hello("alice");
    QByteArray longEnvelope = dg::RelayEnvelope("bob", hello);
    // Byte 17 is the low byte of the length, behind the command and the 16-byte name. The Hello
    // has 6 bytes, so the builder wrote 5, and 6 claims a seventh byte.
    longEnvelope[17] = static_cast<char>(hello.size());  // one byte more than it holds
    EXPECT_FALSE(dg::ReadRelayEnvelope(PayloadOf(longEnvelope)));

    QByteArray longFormat = dg::FormatInfo("alice", QByteArray(45, '\0'));
    // The builder wrote 44 for the 45 format bytes, so 45 claims a byte that is not there.
    longFormat[17] = 45;
    EXPECT_FALSE(dg::ReadFormatInfo(PayloadOf(longFormat)));

    QByteArray longFragment = dg::FrameFragment(1, 1, 1, "alice", "abc");
    // In a fragment the length sits at byte 5, before the name. It was 3 for "abc", and 4 asks for
    // one byte too many.
    longFragment[5] = 4;
    EXPECT_FALSE(dg::ReadFrameFragment(PayloadOf(longFragment)));

    // Every datagram cut short at any length reads as nothing rather than past its end.
    struct Whole {
        QByteArray datagram;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // reduces its reader's optional to whether it holds a value.
        bool (*reads)(QByteArrayView);
    };
    // Bare-name datagrams such as Hello are left out: they carry no length, so a shortened name
    // looks just like a shorter one.
    const std::array whole{
        Whole{dg::LoginRequest("abc", "1.2.3.4", 1),
              [](QByteArrayView p) { return !!dg::ReadLoginRequest(p); }},
        Whole{dg::FrameFragment(1, 2, 1, "abc", "data"),
              [](QByteArrayView p) { return !!dg::ReadFrameFragment(p); }},
        Whole{dg::FormatInfo("abc", QByteArray(45, '\1')),
              [](QByteArrayView p) { return !!dg::ReadFormatInfo(p); }},
        Whole{dg::RateInfo("abc", 1), [](QByteArrayView p) { return !!dg::ReadRateInfo(p); }},
        Whole{dg::RelayEnvelope("abc", hello), [](QByteArrayView p) { return !!dg::ReadRelayEnvelope(p); }},
    };
    for (const Whole& w : whole) {
        // The uncut datagram has to read first; otherwise a reader that refuses everything would
        // pass the loop below.
        EXPECT_TRUE(w.reads(PayloadOf(w.datagram))) << int(w.datagram[0]);
        // The size counts the command byte, so the payloads tried run from empty up to one byte
        // short of complete.
        for (qsizetype size = 1; size < w.datagram.size(); ++size)
            EXPECT_FALSE(w.reads(QByteArrayView(w.datagram).sliced(1, size - 1)))
                << int(w.datagram[0]) << " " << size;
    }
}

TEST(PeerDatagrams, TheSourceFilter) {
    // All four share one IPv4 address, one of them in IPv6-mapped form, so only the port tells
    // server, user and stranger apart.
    const dg::Endpoint server{QHostAddress(QStringLiteral("127.0.0.1")), 5000};
    const dg::Endpoint alice{QHostAddress(QStringLiteral("127.0.0.1")), 6001};
    const dg::Endpoint mappedAlice{QHostAddress(QStringLiteral("::ffff:127.0.0.1")), 6001};
    const dg::Endpoint stranger{QHostAddress(QStringLiteral("127.0.0.1")), 7777};
    // The entry for "me" and the four free slots have no address, so no datagram can be matched to
    // them by where it came from.
    const std::vector<dg::UserAddress> users{{"me", {}, 0},
                                             {"alice", QStringLiteral("127.0.0.1"), 6001},
                                             {"bob", QStringLiteral("127.0.0.1"), 6002},
                                             {{}, {}, 0},
                                             {{}, {}, 0},
                                             {{}, {}, 0},
                                             {{}, {}, 0}};
    // The addresses are turned into numbers once, before any datagram is checked, and the filter
    // then compares those.
    std::vector<dg::UserSource> sources;
    for (const dg::UserAddress& user : users) sources.push_back(dg::SourceOf(user));
    const std::optional<dg::V4Endpoint> serverSource = dg::V4EndpointOf(server.address, server.port);
    ASSERT_TRUE(serverSource);
    const QByteArray fromAlice = dg::FrameFragment(1, 1, 1, "alice", "x");
    // The name inside a fragment decides whose address its source must match, and "carol" is
    // nobody in the list.
    const QByteArray fromNobody = dg::FrameFragment(1, 1, 1, "carol", "x");
    struct Case {
        const char* what;
        QByteArray datagram;
        dg::Endpoint source;
        bool taken;
    };
    // Three patterns show here. Server messages are taken from the server alone. Fragments are
    // taken from the user they name or from the server. Envelopes are taken from a user but not
    // from the server. A Probe and an unknown command are refused even when the server sends them.
    const std::vector<Case> cases{
        {"LoginAccepted from the server", dg::LoginAccepted(), server, true},
        {"LoginAccepted from the stranger", dg::LoginAccepted(), stranger, false},
        {"LoginAccepted from a peer", dg::LoginAccepted(), alice, false},
        {"CallInfo from the stranger", dg::CallInfo("x@1.2.3.4:5"), stranger, false},
        {"a fragment from its user", fromAlice, alice, true},
        {"a fragment from its user, IPv4-mapped", fromAlice, mappedAlice, true},
        {"a fragment from the server", fromAlice, server, true},
        {"a fragment from the stranger", fromAlice, stranger, false},
        {"a fragment from another user", dg::FrameFragment(1, 1, 1, "bob", "x"), alice, false},
        {"a fragment of an unknown user from a user", fromNobody, alice, false},
        {"a Hello from its user", dg::Hello("alice"), alice, true},
        {"a RelayedHello from the stranger", dg::RelayedHello("alice", "SERVER"), stranger, false},
        {"an envelope from a user", dg::RelayEnvelope("bob", dg::Hello("alice")), alice, true},
        {"an envelope from the server", dg::RelayEnvelope("bob", dg::Hello("alice")), server, false},
        {"an envelope from the stranger", dg::RelayEnvelope("bob", dg::Hello("alice")), stranger, false},
        {"a Probe from the server", dg::Probe() + "x", server, false},
        {"an unknown command from the server", Bytes({77, 1}), server, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<dg::V4Endpoint> source = dg::V4EndpointOf(c.source.address, c.source.port);
        ASSERT_TRUE(source);
        // The filter gets the command apart from its payload, the same split the readers use.
        EXPECT_EQ(dg::AcceptSource(static_cast<std::uint8_t>(c.datagram[0]), PayloadOf(c.datagram), *source,
                                   serverSource, sources),
                  c.taken);
    }
    // Without a resolved server nothing is the server.
    EXPECT_FALSE(dg::AcceptSource(2, "\x01", *serverSource, std::nullopt, sources));
    // Read as numbers: no IPv6 address but a mapped IPv4 one, and no address text a host name.
    EXPECT_FALSE(dg::V4EndpointOf(QHostAddress(QStringLiteral("::1")), 6001));
    // A host name is not looked up, so this user has no direct address, although "localhost" would
    // normally lead to the same machine.
    EXPECT_FALSE(dg::SourceOf({"alice", QStringLiteral("localhost"), 6001}).direct);
    // A valid address is not enough either: port 0 leaves the user without a direct endpoint.
    EXPECT_FALSE(dg::SourceOf({"alice", QStringLiteral("127.0.0.1"), 0}).direct);
}

TEST(PeerDatagrams, RendezvoussimPairsTwoRawSocketsAndRelaysBetweenThem) {
    rendezvoussim::RendezvousSim sim;
    ASSERT_TRUE(sim.Start());
    const QHostAddress loopback(QHostAddress::LocalHost);
    QUdpSocket a;
    QUdpSocket b;
    // Port 0 lets the system pick a free port, so the expected texts below ask each socket for its
    // real one.
    ASSERT_TRUE(a.bind(loopback, 0));
    ASSERT_TRUE(b.bind(loopback, 0));
    std::vector<QByteArray> gotA;
    std::vector<QByteArray> gotB;
    // The handler refers to the caller's socket and vector themselves, so it stays valid after
    // this lambda returns.
    const auto reader = [](QUdpSocket& s, std::vector<QByteArray>& got) {
        // Each signal empties the whole queue, because Qt does not announce further datagrams
        // while an earlier one is left unread.
        QObject::connect(&s, &QUdpSocket::readyRead, [&s, &got] {
            while (s.hasPendingDatagrams()) got.push_back(s.receiveDatagram().data());
        });
    };
    reader(a, gotA);
    reader(b, gotB);

    a.writeDatagram(dg::LoginRequest("alice", "127.0.0.1", a.localPort()), loopback, sim.Port());
    b.writeDatagram(dg::LoginRequest("bob", "127.0.0.1", b.localPort()), loopback, sim.Port());
    // Both logins must be answered before the call, since nothing orders datagrams sent from two
    // sockets. The counts here and below are totals since the start.
    ASSERT_TRUE(test::PumpUntil([&] { return gotA.size() == 1 && gotB.size() == 1; }));
    EXPECT_EQ(gotA[0], dg::LoginAccepted());
    EXPECT_EQ(sim.Registered("bob").port, b.localPort());

    a.writeDatagram(dg::CallRequest("alice", "bob"), loopback, sim.Port());
    ASSERT_TRUE(test::PumpUntil([&] { return gotA.size() == 2 && gotB.size() == 2; }));
    // Each side learns the other's address: the caller gets bob's in a CallInfo, and bob gets the
    // caller's in an IncomingCall.
    EXPECT_EQ(gotA[1], dg::CallInfo("bob@127.0.0.1:" + QByteArray::number(b.localPort())));
    EXPECT_EQ(gotB[1], dg::IncomingCall("alice@127.0.0.1:" + QByteArray::number(a.localPort())));

    // A name that never logged in brings the caller a CallFailed, in place of an address.
    a.writeDatagram(dg::CallRequest("alice", "nobody"), loopback, sim.Port());
    ASSERT_TRUE(test::PumpUntil([&] { return gotA.size() == 3; }));
    EXPECT_EQ(gotA[2], dg::CallFailed());

    const QByteArray inner = dg::RateInfo("alice", 8);
    a.writeDatagram(dg::RelayEnvelope("bob", inner), loopback, sim.Port());
    ASSERT_TRUE(test::PumpUntil([&] { return gotB.size() == 3; }));
    // The relay takes the envelope off and delivers the inner datagram unchanged.
    EXPECT_EQ(gotB[2], inner);

    // From here the sim hands out its dead port in place of alice's real one, as the CallInfo to
    // bob shows.
    sim.deadPorts = true;
    b.writeDatagram(dg::CallRequest("bob", "alice"), loopback, sim.Port());
    ASSERT_TRUE(test::PumpUntil([&] { return gotA.size() == 4 && gotB.size() == 4; }));
    EXPECT_EQ(gotB[3], dg::CallInfo("alice@127.0.0.1:" + QByteArray::number(sim.DeadPort())));
    // The failed call to "nobody" counts as well: two requests from alice and one from bob.
    EXPECT_EQ(sim.CountOf(dg::cmd::CallRequest), 3);
}

}  // namespace
}  // namespace pellox
