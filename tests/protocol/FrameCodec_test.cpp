#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include "client/ChatServices.h"
#include "frames/FrameBuilder.h"
#include "frames/FrameReader.h"
#include "platform/Gbk.h"
#include "support/FakeClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using frames::FrameReader;
using test::FakeClient;

// Takes the next frame off SendRing, failing the test when none is waiting.
ServerFrame TakeSent(Client& client) {
    ServerFrame f{};
    EXPECT_TRUE(TakeSendFrame(client.link, f)) << "no frame queued";
    return f;
}

TEST(FrameCodec, DataWordsAreSignedOnlyInCommands15And17) {
    struct Case {
        int command;
        std::int16_t expected;
    };
    for (const Case c : {Case{15, -2}, {17, -2}, {5, 254}, {2, 254}, {16, 254}, {19, 254}}) {
        FakeClient f;
        f.Receive(FrameBuilder(c.command).Word(0, 0xFFFE).Word(3, 0xFFFE));
        EXPECT_EQ(f.client.link.RxCommand.Data[0], c.expected) << c.command;
        EXPECT_EQ(f.client.link.RxCommand.Data[3], c.expected) << c.command;
    }
    // The signed words keep their full 16 bits both ways.
    FakeClient f;
    f.Receive(FrameBuilder(Command::HandResult).Words(0x1234, 0x7FFF, 0x8000, 0x0080));
    EXPECT_EQ(f.client.link.RxCommand.Data, (std::array<std::int16_t, 4>{0x1234, 0x7FFF, -32768, 0x80}));
    f.Receive(FrameBuilder(Command::Draw).Words(0x1234, 0x7FFF, 0x8000, 0x0080));
    EXPECT_EQ(f.client.link.RxCommand.Data, (std::array<std::int16_t, 4>{0x34, 0xFF, 0, 0x80}));
}

TEST(FrameCodec, HeaderTakesTheCommandFromByte3AloneAndTheSeatFromTheLowNibble) {
    FakeClient f;
    // Byte [2] = 1 would make the 16-bit code 0x0111; the client reads 0x11 = 17.
    f.Receive(FrameBuilder().U8(2, 1).U8(3, 17).A(0xAB).Seat(0xF4).B(0xCD).Word(1, -5));
    const CommandRecord& rx = f.client.link.RxCommand;
    EXPECT_EQ(rx.Code, 17);
    EXPECT_EQ(rx.A, 0xAB);
    EXPECT_EQ(rx.Seat, 4);
    EXPECT_EQ(rx.B, 0xCD);
    EXPECT_EQ(rx.Data[1], -5);
    EXPECT_EQ(f.client.link.FrameBuffer[2], 1);
}

TEST(FrameCodec, EveryReadMovesExactlyOneFrameAndCopiesItWhole) {
    FakeClient f;
    const ServerFrame a = FrameBuilder(Command::OwnCoins).LE32(16, 123456).U8(271, 0x5A);
    const ServerFrame b = FrameBuilder(200).Text(16, QStringLiteral("x"));
    f.Arrive(a);
    f.Arrive(b);
    ReadFrame(f.client.link);
    EXPECT_EQ(f.client.link.FrameBuffer, a);
    EXPECT_EQ(f.client.link.ReceiveRead, FrameSize);
    ReadFrame(f.client.link);
    EXPECT_EQ(f.client.link.FrameBuffer, b);
    EXPECT_EQ(f.client.link.ReceiveRead, 2 * FrameSize);
    // Nothing whole is waiting: reading now is the caller's fault, and it is caught, not undefined.
    f.Arrive(QByteArray(271, '\0'));
    EXPECT_THROW(ReadFrame(f.client.link), RuntimeError);
    EXPECT_EQ(f.client.link.ReceiveRead, 2 * FrameSize);
}

TEST(FrameCodec, ReceiveRingWrapsWithoutSplittingFrames) {
    FakeClient f;
    // Arrivals of odd sizes across the end of the ring, read as they become whole.
    QByteArray stream;
    for (int i = 0; i < 300; ++i) stream.append(FrameBuilder(i % 256).LE32(16, i).ToBytes());
    int read = 0;
    for (qsizetype at = 0; at < stream.size(); at += 997) {
        f.Arrive(stream.mid(at, 997));
        while (f.client.link.ReceiveUnread() >= FrameSize) {
            ReadFrame(f.client.link);
            ASSERT_EQ(FrameReader(f.client.link.FrameBuffer).LE32(16), static_cast<std::uint32_t>(read));
            ++read;
        }
    }
    EXPECT_EQ(read, 300);
    EXPECT_EQ(f.client.link.ReceiveRead, (300 * FrameSize) % RingSize);
}

TEST(FrameCodec, RingLimits) {
    FakeClient f;
    LinkState& link = f.client.link;
    // 34,815 unread bytes fit; one more does not, and nothing of it is written.
    f.Arrive(QByteArray(RingCapacity - 1, 'x'));
    EXPECT_FALSE(AppendReceivedBytes(link, QByteArray(2, 'y')));
    EXPECT_TRUE(AppendReceivedBytes(link, QByteArray(1, 'z')));
    EXPECT_EQ(link.ReceiveUnread(), RingCapacity);
    EXPECT_FALSE(AppendReceivedBytes(link, QByteArray(1, 'z')));
    EXPECT_EQ(link.ReceiveWrite, RingCapacity);

    // 127 unsent frames fit; the 128th is refused and the waiting ones keep their order.
    for (int i = 0; i < 127; ++i) {
        CommandRecord r{.Code = 24, .Data = {static_cast<std::int16_t>(i), 0, 0, 0}};
        ASSERT_TRUE(SendCmd(f.client.link, f.client.scheduler, r)) << i;
    }
    CommandRecord extra{.Code = 24, .Data = {999, 0, 0, 0}};
    EXPECT_FALSE(SendCmd(f.client.link, f.client.scheduler, extra));
    EXPECT_EQ(link.SendUnread(), 127 * FrameSize);
    for (int i = 0; i < 127; ++i) ASSERT_EQ(FrameReader(TakeSent(f.client)).Word(0), i);
    ServerFrame none;
    EXPECT_FALSE(TakeSendFrame(link, none));
    // Room again, and the ring goes on across its end.
    CommandRecord again{.Code = 24, .Data = {7, 0, 0, 0}};
    EXPECT_TRUE(SendCmd(f.client.link, f.client.scheduler, again));
    EXPECT_EQ(FrameReader(TakeSent(f.client)).Word(0), 7);
}

TEST(FrameCodec, ResetNetBuffersEmptiesBothRings) {
    FakeClient f;
    f.Arrive(FrameBuilder(Command::Draw));
    CommandRecord r{.Code = 24};
    SendCmd(f.client.link, f.client.scheduler, r);
    ResetNetBuffers(f.client.link);
    EXPECT_EQ(f.client.link.ReceiveUnread(), 0);
    EXPECT_EQ(f.client.link.SendUnread(), 0);
    EXPECT_EQ(f.client.link.ReceiveWrite, 0);
    EXPECT_EQ(f.client.link.SendWrite, 0);
}

TEST(FrameCodec, SendCmdPacksTheRecordByteByByte) {
    FakeClient f;
    f.client.link.SessionBytes = {0x12, 0x34};
    f.client.scheduler.TaskTicks[Task::Send] = 5;
    CommandRecord r{.Code = 0x1F2, .A = 3, .Seat = Wind::South, .B = 9, .Data = {1, 0x4015, -2, -32768}};
    ASSERT_TRUE(SendCmd(f.client.link, f.client.scheduler, r));

    ServerFrame expected{};
    expected[2] = 0x01;
    expected[3] = 0xF2;
    expected[5] = 3;
    expected[6] = 4;
    expected[7] = 9;
    const std::uint8_t words[8] = {0x00, 0x01, 0x40, 0x15, 0xFF, 0xFE, 0x80, 0x00};
    std::copy(words, words + 8, expected.begin() + 8);
    expected[260] = 0x12;
    expected[261] = 0x34;
    EXPECT_EQ(TakeSent(f.client), expected);
    // Negative words keep only their low 15 bits in the caller's record.
    EXPECT_EQ(r.Data, (std::array<std::int16_t, 4>{1, 0x4015, 0x7FFE, 0}));
    // The send task runs at the next tick.
    EXPECT_EQ(f.client.scheduler.TaskFlag[Task::Send], -1);
    EXPECT_EQ(f.client.scheduler.TaskTicks[Task::Send], 0);
}

TEST(FrameCodec, Command7CarriesItsExtraByte) {
    FakeClient f;
    CommandRecord claim{.Code = 7, .Seat = Wind::East, .Data = {8, 0x2011, 0x2011, 0x2011}};
    SendCmd(f.client.link, f.client.scheduler, claim, 2);
    CommandRecord next{.Code = 7, .Seat = Wind::East, .Data = {1, 0, 0, 0}};
    SendCmd(f.client.link, f.client.scheduler, next);
    EXPECT_EQ(TakeSent(f.client)[17], 2);
    EXPECT_EQ(TakeSent(f.client)[17], 0);

    // Other commands carry none.
    CommandRecord ready{.Code = 16, .Data = {0, 0, 0, 1}};
    SendCmd(f.client.link, f.client.scheduler, ready, 5);
    EXPECT_EQ(TakeSent(f.client)[17], 0);
}

TEST(FrameCodec, Command19CarriesTheChatLine) {
    FakeClient f;
    CommandRecord chat{.Code = 19, .Seat = Wind::West};

    // Nothing to say: nothing queued, and no message.
    EXPECT_FALSE(SendCmd(f.client.link, f.client.scheduler, chat));
    EXPECT_EQ(f.client.link.SendUnread(), 0);

    // 120 characters: the first 100 go, the line is emptied.
    QString longLine;
    for (int i = 0; i < 120; ++i) longLine += QChar('a' + i % 26);
    f.client.link.OutgoingChat = longLine;
    ASSERT_TRUE(SendCmd(f.client.link, f.client.scheduler, chat));
    EXPECT_TRUE(f.client.link.OutgoingChat.isEmpty());
    ServerFrame sent = TakeSent(f.client);
    EXPECT_EQ(FrameReader(sent).Bytes(16, 100), longLine.left(100).toLatin1());
    EXPECT_EQ(sent[116], 0);

    // 100 double-byte characters fill [16..215] exactly, and read back the same.
    QString wide;
    for (int i = 0; i < 100; ++i) wide += QString::fromUtf8(i % 2 ? "麻" : "将");
    f.client.link.OutgoingChat = wide + QStringLiteral("zz");
    SendCmd(f.client.link, f.client.scheduler, chat);
    sent = TakeSent(f.client);
    EXPECT_EQ(FrameReader(sent).Bytes(16, 200), ToAnsi(wide));
    for (int i = 216; i < 260; ++i) ASSERT_EQ(sent[i], 0) << i;
    EXPECT_EQ(FrameReader(sent).Text(16, 200), wide);
    // The same frame coming back from the server shows the same text.
    f.client.table.Own().Wind = Wind::West;
    f.Dispatch(sent);
    ASSERT_EQ(f.chat->filtered.size(), 1);
    EXPECT_EQ(f.chat->filtered[0], wide);
}

TEST(FrameCodec, QueueFrameStampsTheSessionIntoTheCallersFrame) {
    FakeClient f;
    f.client.link.SessionBytes = {0xAA, 0x55};
    ServerFrame frame = FrameBuilder(Command::PluginRequest).Word(0, 1035).U8(100, 7);
    ASSERT_TRUE(QueueFrame(f.client.link, f.client.scheduler, frame));
    EXPECT_EQ(frame[260], 0xAA);
    EXPECT_EQ(frame[261], 0x55);
    EXPECT_EQ(TakeSent(f.client), frame);
    EXPECT_EQ(f.client.scheduler.TaskFlag[Task::Send], -1);
}

TEST(FrameCodec, PlayerNamesAreAppendedByWind) {
    FakeClient f;
    f.client.table.NamesByWind[BitIndex(Wind::South)] = "old";
    f.Dispatch(FrameBuilder(Command::PlayerName).Seat(Wind::South).Bytes(16, QByteArray("alice\0junk", 10)));
    EXPECT_EQ(f.client.table.NamesByWind[BitIndex(Wind::South)], QByteArray("oldalice"));
    // A name filling all 16 bytes, with a double-byte character kept as raw bytes.
    FakeClient g;
    g.Dispatch(FrameBuilder(Command::PlayerName)
                   .Seat(0xF8)
                   .Bytes(16,
                          "\xc4\xe3"
                          "abcdefghijklmnopq"));
    EXPECT_EQ(g.client.table.NamesByWind[BitIndex(Wind::East)], QByteArray("\xc4\xe3"
                                                                           "abcdefghijklmn"));
}

TEST(FrameCodec, PlugInChatFramesAreNotShown) {
    for (const std::uint32_t marker : {272u, 260u}) {
        // Plug-in off: dropped.
        FakeClient off;
        off.Dispatch(FrameBuilder(Command::Chat)
                         .Seat(Wind::East)
                         .Text(16, QStringLiteral("hidden"))
                         .BE32(236, marker));
        EXPECT_TRUE(off.chat->filtered.isEmpty());
        EXPECT_EQ(off.chat->talk.ListCount(), 0);
        EXPECT_EQ(off.client.link.ReceiveRead, FrameSize);

        // Plug-in running: it gets the whole frame.
        FakeClient on;
        auto& plugin = on.StartProps();
        const ServerFrame frame =
            FrameBuilder(Command::Chat).Text(16, QStringLiteral("hidden")).BE32(236, marker);
        on.Dispatch(frame);
        ASSERT_EQ(plugin.received.size(), 1u);
        EXPECT_EQ(plugin.received[0], frame);
        EXPECT_TRUE(on.chat->filtered.isEmpty());
    }
    // Any other marker is a chat line, the little-endian spelling of 272 included.
    FakeClient f;
    auto& plugin = f.StartProps();
    f.Dispatch(FrameBuilder(Command::Chat).Text(16, QStringLiteral("shown")).LE32(236, 272));
    EXPECT_TRUE(plugin.received.empty());
    EXPECT_EQ(f.chat->filtered, QStringList{QStringLiteral("shown")});
    // Props not available (-1): dropped too.
    FakeClient unavailable;
    auto& idle = unavailable.StartProps();
    unavailable.client.props.PropsState = PropsStates::Unavailable;
    unavailable.Dispatch(FrameBuilder(Command::Chat).BE32(236, 272));
    EXPECT_TRUE(idle.received.empty());
}

}  // namespace
}  // namespace tovrak
