/*
 * Tests the tablesim tool at two levels. The SimScript cases parse script text in this process and
 * look at the steps, the error lines and the mismatch texts. The TableSim cases start the built
 * program with a script, connect to its port as a client over TCP, trade frames with it, and then
 * check its exit code, its output and the frames it recorded. An exit code of 0 means the script
 * was played to its end, 1 that a step failed, 2 that the script could not be parsed.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>

#include "frames/FrameBuilder.h"
#include "frames/FrameReader.h"
#include "support/TableSimProcess.h"
#include "tablesim/SimScript.h"

namespace tovrak::sim {
namespace {

using frames::FrameBuilder;
using frames::FrameReader;

const QString kTablesim = QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim");

TEST(SimScript, StepsAndFields) {
    const SimScript s = SimScript::Parse(QString::fromUtf8(R"(
# a comment line
default u8@260=0x12 u8@261=0x34
send 18 a=1 w0=1 w1=0x1A   # trailing comment
send 19 seat=4 w3=-2 text@16="你 \"好\"" hex@100=00ff_10 le32@268=7 le64@80=18446744073709551615 be32@236=272
default u8@261=0x99
split 100 300 gap=5
send 3 u8@261=1
expect 18 seat=8 within=250
expect any
ignore 24 25
wait 40
accept within=900
close
closed within=300
closed
)"));
    // Comments, blank lines and the two default lines make no step of their own; defaults are
    // folded into the frames of the sends after them.
    ASSERT_EQ(s.steps.size(), 12u);
    using K = Step::Kind;
    std::vector<K> kinds;
    for (const Step& st : s.steps) kinds.push_back(st.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Send, K::Send, K::Split, K::Send, K::Expect, K::Expect, K::Ignore,
                                     K::Wait, K::Accept, K::Close, K::Closed, K::Closed}));
    EXPECT_EQ(s.steps[0].line, 4);

    FrameBuilder b;
    // Apply writes the command and fields into a blank builder, so the frame can be checked
    // through the reader as a client would see it.
    s.steps[1].frame.Apply(b);
    const FrameReader r(b.Frame());
    EXPECT_EQ(r.Command(), 19);
    EXPECT_EQ(r.Seat(), 4);
    EXPECT_EQ(r.Word(3), -2);
    EXPECT_EQ(r.Text(16, 20), QString::fromUtf8("你 \"好\""));
    // The length is given because the first byte is zero and would end a plain C string. The
    // underscore in the script's hex only separates digits: 00ff_10 is three bytes.
    EXPECT_EQ(r.Bytes(100, 3), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(r.LE32(268), 7u);
    EXPECT_EQ(r.LE64(80), 18446744073709551615ull);
    EXPECT_EQ(r.BE32(236), 272u);
    EXPECT_EQ(r.Session(0), 0x12);
    // Still 0x34: the default of 0x99 comes later in the script and does not reach back to this
    // send.
    EXPECT_EQ(r.Session(1), 0x34);

    // Later defaults add to the earlier ones; a step's own field wins over both.
    FrameBuilder b3;
    // Step 3 is the send after the second default line. Byte 260 keeps 0x12 from the first
    // default, while 261 would be 0x99 but for the step's own 1.
    s.steps[3].frame.Apply(b3);
    EXPECT_EQ(FrameReader(b3.Frame()).Session(0), 0x12);
    EXPECT_EQ(FrameReader(b3.Frame()).Session(1), 1);

    EXPECT_EQ(s.steps[2].offsets, (std::vector<int>{100, 300}));
    EXPECT_EQ(s.steps[2].gapMs, 5);
    EXPECT_EQ(s.steps[4].ms, 250);
    // "expect any" is held as a missing command, not as a special number.
    EXPECT_FALSE(s.steps[5].frame.command.has_value());
    EXPECT_EQ(s.steps[5].ms, DefaultExpectMs);
    EXPECT_EQ(s.steps[6].commands, (std::vector<int>{24, 25}));
    EXPECT_EQ(s.steps[7].ms, 40);
    EXPECT_EQ(s.steps[8].ms, 900);
    EXPECT_EQ(s.steps[10].ms, 300);
    EXPECT_EQ(s.steps[11].ms, DefaultClosedMs);
}

TEST(SimScript, ErrorsNameTheirLine) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"send", 1},
        {"\nsend 18 q=1", 2},
        {"send 18 a=256", 1},
        {"send 18 w4=1", 1},
        {"send 18 w0=70000", 1},
        {"send 18 u8=1", 1},
        {"send 18 u8@272=1", 1},
        {"send 18 le32@270=1", 1},
        {"send 18 hex@0=abc", 1},
        {"send 18 text@0=\"open", 1},
        {"send 70000", 1},
        {"\n\nsplit 300 100", 3},
        {"split", 1},
        {"wait", 1},
        {"wait soon", 1},
        {"dance", 1},
        {"close now", 1},
        {"accept 5", 1},
        {"closed 5", 1},
        {"closed within=1 within=2", 1},
        {"expect 2 u8@15=echo", 1},
        {"default w3=echo", 1},
        {"send 2 hex@14=echo", 1},
        {"relay", 1},
        {"relay chat", 1},
    };
    for (const Case& c : cases) {
        try {
            // A script that parses is a failure here, reported without ending the loop, so one run
            // shows every case that is wrongly accepted.
            SimScript::Parse(QString::fromUtf8(c.script));
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line, c.line) << c.script << ": " << e.what();
        }
    }
}

TEST(SimScript, MismatchSaysWhatDiffers) {
    const SimScript s = SimScript::Parse(QStringLiteral("expect 16 seat=8 w3=1 text@16=\"ab\""));
    const FrameSpec& spec = s.steps[0].frame;
    // An empty string means a match.
    EXPECT_EQ(spec.Mismatch(FrameReader(FrameBuilder(16).Seat(8).Word(3, 1).Text(16, "ab"))), QString());
    // Three things differ, and all must be named in one text rather than just the first. The
    // string is compared whole, so "abc" does not match "ab". The seat agrees and must stay out of
    // the message.
    const QString diff = spec.Mismatch(FrameReader(FrameBuilder(7).Seat(8).Word(3, 2).Text(16, "abc")));
    EXPECT_TRUE(diff.contains(QStringLiteral("command 16, got 7"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("w3=1, got 0x2"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("text@16=ab, got \"abc\""))) << diff.toStdString();
    EXPECT_FALSE(diff.contains(QStringLiteral("seat"))) << diff.toStdString();
}

// A plain TCP client on the test's side of the connection.
struct Peer {
    bool Connect(quint16 port) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // The calls block because no event loop runs in these tests; the waiting functions are
        // what move the socket along.
        return socket.waitForConnected(5000);
    }
    void Send(const ServerFrame& f) {
        socket.write(reinterpret_cast<const char*>(f.data()), FrameSize);
        socket.waitForBytesWritten(5000);
    }
    // Reads until n bytes have come (or the time is up); the running totals after each read are kept.
    QByteArray Read(qsizetype n, int timeoutMs = 5000) {
        QElapsedTimer t;
        t.start();
        // The count n is the total since the connection was made, not the size of this read: after
        // Read(FrameSize), a call of Read(2 * FrameSize) waits for one more frame. On a timeout
        // the shorter total comes back, so callers check its size.
        while (received.size() < n && t.elapsed() < timeoutMs) {
            // Waiting in slices of 100 ms lets the loop look at the total time again.
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(100)) continue;
            received += socket.readAll();
            totals.push_back(received.size());
        }
        return received;
    }
    bool WaitClosed() {
        // Qt's waitForDisconnected returns false on a socket that is already unconnected, so a
        // close noticed during an earlier read has to be caught first.
        if (socket.state() == QAbstractSocket::UnconnectedState) return true;
        return socket.waitForDisconnected(5000);
    }

    QTcpSocket socket;
    // Kept for the whole connection; nothing clears it between reads.
    QByteArray received;
    std::vector<qsizetype> totals;
};

TEST(TableSim, PlaysAScriptAgainstAPlainTcpClient) {
    test::TableSimProcess sim(kTablesim);
    ASSERT_TRUE(sim.Start(QString::fromUtf8(R"(
expect 18 seat=0 text@16="alice"
send 18 a=1 w0=1 u8@260=0x12 u8@261=0x34
split 100 300 gap=100
send 3 seat=8 text@16="东家"
send 3 seat=4 text@16="南家"
ignore 24
expect 16 w3=1 u8@260=0x12 u8@261=0x34
close
)"))) << sim.Output().toStdString();

    Peer peer;
    ASSERT_TRUE(peer.Connect(sim.Port()));
    // The text at 32 is not named by the script's expect, which compares just the fields it lists,
    // so it is no mismatch; it is looked for in the recording further down.
    peer.Send(FrameBuilder(18).Text(16, QStringLiteral("alice")).Text(32, QStringLiteral("key")));
    const QByteArray in = peer.Read(3 * FrameSize);
    ASSERT_EQ(in.size(), 3 * FrameSize) << sim.Output().toStdString();
    const auto frames = frames::SplitFrames(in);
    EXPECT_EQ(FrameReader(frames[0]).Command(), 18);
    EXPECT_EQ(FrameReader(frames[0]).Word(0), 1);
    EXPECT_EQ(FrameReader(frames[0]).Session(1), 0x34);
    EXPECT_EQ(FrameReader(frames[1]).Text(16, 16), QString::fromUtf8("东家"));
    EXPECT_EQ(FrameReader(frames[2]).Seat(), 4);
    // The second write came in its three pieces: the stream paused after 100 and 300 of its bytes.
    const auto paused = [&](qsizetype at) {
        return std::find(peer.totals.begin(), peer.totals.end(), at) != peer.totals.end();
    };
    EXPECT_TRUE(paused(FrameSize + 100)) << "reads ended at other places";
    // The offsets run over both sends together: 300 lies 28 bytes into the second name frame, so a
    // split may fall in any frame of the write.
    EXPECT_TRUE(paused(FrameSize + 300));

    // A keep-alive in between is recorded but not expected.
    peer.Send(FrameBuilder(24).Session(0x12, 0x34));
    const ServerFrame ready = FrameBuilder(16).Word(3, 1).Session(0x12, 0x34);
    peer.Send(ready);
    EXPECT_TRUE(peer.WaitClosed());
    EXPECT_EQ(sim.Finish(), 0) << sim.Output().toStdString();

    const auto recorded = sim.Recorded();
    // The login, the keep-alive and the ready frame, in the order of arrival: ignoring a frame
    // does not keep it out of the recording.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(FrameReader(recorded[0]).Text(32, 16), QStringLiteral("key"));
    EXPECT_EQ(FrameReader(recorded[1]).Command(), 24);
    EXPECT_EQ(recorded[2], ready);
}

// A discard of the client's choosing told back to it: the echoed bytes are the matched frame's, and zeros
// before any expect has matched.
TEST(TableSim, EchoSendsBackWhatTheLastExpectMatched) {
    test::TableSimProcess sim(kTablesim);
    ASSERT_TRUE(
        sim.Start(QStringLiteral("send 2 seat=8 w3=echo\n"
                                 "expect 2\n"
                                 "send 2 seat=8 u8@15=echo u8@100=echo\n"
                                 "close\n")))
        << sim.Output().toStdString();
    Peer peer;
    ASSERT_TRUE(peer.Connect(sim.Port()));
    // The first send comes before the expect, so it arrives without the client having sent a
    // frame.
    ASSERT_EQ(peer.Read(FrameSize).size(), FrameSize) << sim.Output().toStdString();
    // Word 3 lies in bytes 14 and 15, so 0x4086 puts 0x40 in the first and 0x86 in the second.
    peer.Send(FrameBuilder(2).Word(3, 0x4086).U8(100, 7));
    const QByteArray in = peer.Read(2 * FrameSize);
    ASSERT_EQ(in.size(), 2 * FrameSize) << sim.Output().toStdString();
    const auto frames = frames::SplitFrames(in);
    EXPECT_EQ(FrameReader(frames[0]).Word(3), 0);
    // Byte 15 alone is echoed, so byte 14 stays zero although the client sent 0x40 there.
    // Comparing the whole frame shows that nothing else was copied.
    EXPECT_EQ(frames[1], ServerFrame(FrameBuilder(2).Seat(8).U8(15, 0x86).U8(100, 7)));
    EXPECT_TRUE(peer.WaitClosed());
    EXPECT_EQ(sim.Finish(), 0) << sim.Output().toStdString();
}

// A game server relays a chat line to the whole table, the sender included. The line goes back at once,
// while the script waits for another frame (which it then takes, the line skipped), with the server's own
// session stamp and zeros where the server writes nothing; a line that comes while a frame goes out in
// pieces follows that frame whole.
TEST(TableSim, RelaySendsTheClientsLinesBackAsAServerDoes) {
    // The default line stands after the first expect and supplies the session bytes of everything
    // sent later, the relayed lines included. The gap of 2000 ms holds the split frame open long
    // enough for the client's typed line to arrive in the middle of it.
    test::TableSimProcess sim(kTablesim);
    ASSERT_TRUE(
        sim.Start(QStringLiteral("expect 18\n"
                                 "default u8@260=0x12 u8@261=0x34\n"
                                 "relay 19\n"
                                 "send 18 w3=1\n"
                                 "expect 16 within=20000\n"
                                 "split 100 gap=2000\n"
                                 "send 3 seat=8 text@16=\"alice\"\n"
                                 "expect 16 within=20000\n"
                                 "close\n")))
        << sim.Output().toStdString();
    Peer peer;
    ASSERT_TRUE(peer.Connect(sim.Port()));
    peer.Send(FrameBuilder(18));
    ASSERT_EQ(peer.Read(FrameSize).size(), FrameSize) << sim.Output().toStdString();

    // A private quick phrase from East, stamped with an older session; bytes the server never copies are set.
    const QString line = QString::fromUtf8("(小红)对bob说: 快点吧");
    FrameBuilder phrase(19);
    // Bytes 0, 4 and 270 are set here and missing from the frame expected back, which shows that a
    // relayed line is rebuilt from its known fields and not passed on as it came.
    phrase.Seat(8).Words(1, 4, 0, 2).Text(16, line).Session(0x56, 0x78).U8(0, 0xAA).U8(4, 0xBB).U8(270, 1);
    peer.Send(phrase);
    const ServerFrame relayed = FrameBuilder(19).Seat(8).Words(1, 4, 0, 2).Text(16, line).Session(0x12, 0x34);
    ASSERT_EQ(peer.Read(2 * FrameSize).size(), 2 * FrameSize) << sim.Output().toStdString();
    EXPECT_EQ(frames::SplitFrames(peer.received)[1], relayed);

    // This satisfies the first "expect 16" and starts the split send. Its session bytes are zero
    // and it still matches, so the defaults fill outgoing frames and are not demanded of incoming
    // ones.
    peer.Send(FrameBuilder(16));
    // The first 100 bytes of the name frame are out; a typed line comes before the rest.
    ASSERT_GE(peer.Read(2 * FrameSize + 100).size(), 2 * FrameSize + 100) << sim.Output().toStdString();
    FrameBuilder typed(19);
    typed.Seat(8).Text(16, QString::fromUtf8("(小红)说道: 大家好"));
    peer.Send(typed);
    ASSERT_EQ(peer.Read(4 * FrameSize).size(), 4 * FrameSize) << sim.Output().toStdString();
    // Frame 2 must be the name frame, unbroken, and frame 3 the typed line: had the line been
    // written at once, it would have landed 100 bytes into the name frame.
    const std::vector<ServerFrame> got = frames::SplitFrames(peer.received);
    EXPECT_EQ(FrameReader(got[2]).Command(), 3);
    EXPECT_EQ(FrameReader(got[2]).Text(16, 16), QStringLiteral("alice"));
    // Session changes the builder in place, so a copy is stamped; the unstamped one is needed for
    // the comparison with the recording.
    FrameBuilder typedRelayed = typed;
    EXPECT_EQ(got[3], typedRelayed.Session(0x12, 0x34).Frame());

    // The last expect is still open, since the typed line was relayed and did not count as its
    // frame.
    peer.Send(FrameBuilder(16));
    EXPECT_TRUE(peer.WaitClosed());
    EXPECT_EQ(sim.Finish(), 0) << sim.Output().toStdString();
    // The relayed lines are recorded as the client sent them.
    const auto recorded = sim.Recorded();
    // The login, the phrase, a 16, the typed line and another 16; the two lines are therefore at 1
    // and 3.
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[1], phrase.Frame());
    EXPECT_EQ(recorded[3], typed.Frame());
}

TEST(TableSim, AWrongFrameFailsTheScriptAndSaysWhere) {
    test::TableSimProcess sim(kTablesim);
    ASSERT_TRUE(sim.Start(QStringLiteral("\nexpect 18 a=1\nsend 18\n")));
    Peer peer;
    ASSERT_TRUE(peer.Connect(sim.Port()));
    peer.Send(FrameBuilder(18));
    EXPECT_EQ(sim.Finish(), 1);
    const QString out = sim.Output();
    EXPECT_TRUE(out.contains(QStringLiteral("line 2"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("a=1, got 0x0"))) << out.toStdString();
}

TEST(TableSim, AnExpectRunsOutOfTime) {
    test::TableSimProcess sim(kTablesim);
    ASSERT_TRUE(sim.Start(QStringLiteral("expect 18 within=200\n")));
    Peer peer;
    ASSERT_TRUE(peer.Connect(sim.Port()));
    // The client stays connected and silent, so the 200 ms limit is what ends the script.
    EXPECT_EQ(sim.Finish(), 1);
    EXPECT_TRUE(sim.Output().contains(QStringLiteral("no matching frame came in time")));
}

TEST(TableSim, CloseThenAcceptTheClientsNextConnection) {
    test::TableSimProcess sim(kTablesim);
    ASSERT_TRUE(sim.Start(QStringLiteral("expect 18\nclose\naccept\nexpect 28 le32@268=42\nsend 29\n")));
    Peer first;
    ASSERT_TRUE(first.Connect(sim.Port()));
    first.Send(FrameBuilder(18));
    // The close must be seen before the second client connects, so that its connection is the one
    // the accept step takes.
    EXPECT_TRUE(first.WaitClosed());

    Peer second;
    ASSERT_TRUE(second.Connect(sim.Port()));
    second.Send(FrameBuilder(28).LE32(268, 42));
    const QByteArray reply = second.Read(FrameSize);
    // Finish comes before the check of the reply, so a script that failed is reported with its
    // output first.
    EXPECT_EQ(sim.Finish(), 0) << sim.Output().toStdString();
    ASSERT_EQ(reply.size(), FrameSize);
    EXPECT_EQ(FrameReader(reply).Command(), 29);
    // One recording spans both connections.
    EXPECT_EQ(sim.Recorded().size(), 2u);
}

// The client is to close the connection without a word: ignored frames may come first, any other fails it,
// and so does a connection left open.
TEST(TableSim, ClosedWaitsForTheClientToCloseWithoutAFrame) {
    struct Case {
        const char* name;
        std::vector<int> commands;  // sent before the peer closes, or leaves it open (-1 last)
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"silent", {}, 0, "matched line 3"},
        {"a keep-alive only", {24}, 0, "matched line 3"},
        {"a leave first", {24, 16}, 1, "a frame came before the client closed: cmd=16"},
        {"left open", {-1}, 1, "the client did not close the connection in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new process and a new client for each case, as one script serves one run.
        test::TableSimProcess sim(kTablesim);
        ASSERT_TRUE(sim.Start(QStringLiteral("ignore 24\nexpect 18\nclosed within=1500\n")));
        Peer peer;
        ASSERT_TRUE(peer.Connect(sim.Port()));
        peer.Send(FrameBuilder(18));
        bool open = false;
        for (const int command : c.commands) {
            if (command < 0)
                open = true;
            else
                peer.Send(FrameBuilder(command));
        }
        if (!open) peer.socket.disconnectFromHost();
        // In the "left open" case the peer is still connected here and goes out of scope only
        // after Finish, so the step has to run into its limit of 1500 ms.
        EXPECT_EQ(sim.Finish(), c.code) << sim.Output().toStdString();
        EXPECT_TRUE(sim.Output().contains(QString::fromLatin1(c.says))) << sim.Output().toStdString();
    }
}

TEST(TableSim, AScriptErrorEndsItBeforeItListens) {
    test::TableSimProcess sim(kTablesim);
    EXPECT_FALSE(sim.Start(QStringLiteral("send 18\nsned 19\n")));
    EXPECT_EQ(sim.Finish(), 2);
    EXPECT_TRUE(sim.Output().contains(QStringLiteral("line 2"))) << sim.Output().toStdString();
}

}  // namespace
}  // namespace tovrak::sim
