// Frame transfer between transport controls on 127.0.0.1: frames, formats and rates from one host to the
// other directly and through the relay, the fragments on the wire, the send-side limits, and reassembly
// under fragments out of order, repeated, older, malformed or missing.
#include <gtest/gtest.h>

#include "Transport.h"

namespace pellox::test {
namespace {

namespace dg = datagrams;

// length bytes counting up from seed, so a fragment out of place shows.
QByteArray Pattern(qsizetype length, int seed = 0) {
    QByteArray bytes(length, '\0');
    for (qsizetype i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return bytes;
}

ErrorKind KindOfFailure(const std::function<void()>& call) {
    try {
        call();
    } catch (const TemboError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "the call did not fail";
    return ErrorKind::InvalidValue;
}

class TransportFrames : public TransportTest {
protected:
    // alice and bob, who have called each other and reached each other directly or through the relay.
    std::pair<Host*, Host*> Punched(bool relayed) {
        sim.deadPorts = relayed;
        Host& a = LoggedIn(QStringLiteral("alice"));
        Host& b = LoggedIn(QStringLiteral("bob"));
        a->Connect(1, QStringLiteral("bob"));
        if (relayed) {
            EXPECT_TRUE(PumpUntil([&] { return b->state(1) == 1 && sim.DeadReceived().size() == 2; }));
            for (int tick = 0; tick < 101; ++tick) clock.Advance(200);
        }
        const int reached = relayed ? 14 : 15;
        EXPECT_TRUE(PumpUntil([&] { return a->state(1) == reached && b->state(1) == reached; }));
        return {&a, &b};
    }

    // Sends bob's datagrams to alice, then a RateInfo that shows they were all handled.
    void Deliver(RawPeer& bob, Host& a, const std::vector<QByteArray>& datagrams) {
        for (const QByteArray& d : datagrams) bob.Send(*a, d);
        const std::string seen = "RateChange 1 " + std::to_string(++markers_);
        bob.Send(*a, dg::RateInfo("bob", static_cast<std::uint8_t>(markers_)));
        ASSERT_TRUE(PumpUntil([&] { return a.Saw(seen); }));
    }

    static QByteArray Frag(int seq, int count, int index, const QByteArray& data) {
        return dg::FrameFragment(static_cast<std::uint16_t>(seq), static_cast<std::uint8_t>(count),
                                 static_cast<std::uint8_t>(index), "bob", data);
    }

private:
    int markers_ = 0;
};

class TransportFrameWays : public TransportFrames, public ::testing::WithParamInterface<bool> {};

TEST_P(TransportFrameWays, FramesFormatsAndRatesArrive) {
    const bool relayed = GetParam();
    auto [a, b] = Punched(relayed);
    EXPECT_EQ((*a)->User(1).Relayed, relayed);

    const std::vector<QByteArray> frames{Pattern(1350, 1), Pattern(1351, 2), Pattern(27'000, 3),
                                         Pattern(1, 4)};
    for (const QByteArray& f : frames) (*a)->SendFrame(1, ByteArray::FromElements(f));
    ASSERT_TRUE(PumpUntil([&] { return b->frames.size() == frames.size(); }));
    EXPECT_EQ(b->frames, frames);

    // 21 fragments go out and never arrive whole; the library's own arrays carry their spare 0 too.
    (*a)->SendFrame(1, ByteArray::FromElements(Pattern(27'001, 5)));
    (*a)->SendFrame(1, ByteArray::FromData("last"));
    ASSERT_TRUE(PumpUntil([&] { return b->frames.size() == frames.size() + 1; }));
    EXPECT_EQ(b->frames.back(), QByteArray("last", 5));
    EXPECT_EQ((*a)->User(1).FrameSeq, 6);

    QByteArray format(45, '\0');
    for (int i = 0; i < 44; ++i) format[i] = static_cast<char>(0x30 + i);
    (*a)->MakeFormat(1, ByteArray::FromElements(format));
    (*a)->MakeRate(1, 8);
    ASSERT_TRUE(PumpUntil([&] { return b->Saw("RateChange 1 8"); }));
    ASSERT_EQ(b->formats.size(), 1u);
    EXPECT_EQ(b->formats[0].Elements(), format);
    EXPECT_EQ(b->events[b->events.size() - 2], "FormatChange 1 45");

    SettleServer();
    int envelopes = 0;
    for (const auto& d : sim.Received())
        if (d.Command() == dg::cmd::RelayEnvelope && d.bytes.size() == 83) {
            EXPECT_EQ(d.bytes.mid(19), dg::FormatInfo("alice", format));
            ++envelopes;
        }
    EXPECT_EQ(envelopes, relayed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TransportFrameWays, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& way) {
                             return way.param ? std::string("Relayed") : std::string("Direct");
                         });

TEST_F(TransportFrames, FragmentsOnTheWire) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    const QByteArray frame = Pattern(1351);
    a->SendFrame(1, ByteArray::FromElements(frame));
    EXPECT_EQ(bob.CountOf(dg::cmd::FrameFragment), 2);
    const QByteArray first = bob.got[bob.got.size() - 2];
    const QByteArray second = bob.got.back();
    EXPECT_EQ(first, dg::FrameFragment(1, 2, 1, "alice", frame.first(1350)));
    EXPECT_EQ(second, dg::FrameFragment(1, 2, 2, "alice", frame.sliced(1350)));
    EXPECT_EQ(second.size(), 24);

    a->MakeFormat(1, ByteArray::FromElements(QByteArray(45, '\x11')));
    EXPECT_EQ(bob.Drain().back().size(), 64);
    a->MakeRate(1, 255);
    EXPECT_EQ(bob.Drain().back(), dg::RateInfo("alice", 255));

    const std::size_t sent = bob.Drain().size();
    EXPECT_EQ(KindOfFailure([&] { a->MakeRate(1, 300); }), ErrorKind::Overflow);
    EXPECT_EQ(KindOfFailure([&] { a->MakeRate(1, -1); }), ErrorKind::Overflow);
    EXPECT_EQ(KindOfFailure([&] { a->SendFrame(7, ByteArray::FromData("x")); }), ErrorKind::InvalidValue);
    EXPECT_EQ(KindOfFailure([&] { a->MakeFormat(-1, ByteArray::FromData("x")); }), ErrorKind::InvalidValue);
    // An empty array counts a frame and sends nothing.
    a->SendFrame(1, ByteArray());
    EXPECT_EQ(a->User(1).FrameSeq, 2);
    // More than 255 fragments: the frame is counted, then refused.
    EXPECT_EQ(KindOfFailure([&] { a->SendFrame(1, ByteArray::FromElements(QByteArray(256 * 1350, 'x'))); }),
              ErrorKind::Overflow);
    EXPECT_EQ(a->User(1).FrameSeq, 3);
    // A free slot has no address: nothing goes anywhere.
    a->SendFrame(2, ByteArray::FromData("x"));
    EXPECT_EQ(bob.Drain().size(), sent);

    // The sequence stops at 32767 until the slot is reset.
    while (a->User(1).FrameSeq < 32'767) a->SendFrame(1, ByteArray());
    EXPECT_EQ(KindOfFailure([&] { a->SendFrame(1, ByteArray::FromData("x")); }), ErrorKind::Overflow);
    EXPECT_EQ(a->User(1).FrameSeq, 32'767);
    EXPECT_EQ(bob.Drain().size(), sent);
    a->Connect(1, QStringLiteral("bob"));
    EXPECT_EQ(a->User(1).FrameSeq, 0);
}

TEST_F(TransportFrames, NothingIsSentBeforeTheLogin) {
    Host& h = NewHost();
    h->SendFrame(1, ByteArray::FromData("frame"));
    h->MakeFormat(1, ByteArray::FromData("format"));
    h->MakeRate(1, 8);
    EXPECT_EQ(h->User(1).FrameSeq, 0);
    SettleServer();
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(TransportFrames, FragmentsOutOfOrderAndRepeatedMakeOneFrame) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    const QByteArray f1 = Pattern(1350, 1), f2 = Pattern(1350, 2), f3 = Pattern(10, 3);
    Deliver(bob, a, {Frag(1, 3, 2, f2), Frag(1, 3, 1, f1), Frag(1, 3, 2, Pattern(1350, 9))});
    EXPECT_TRUE(a.frames.empty());
    Deliver(bob, a, {Frag(1, 3, 3, f3)});
    ASSERT_EQ(a.frames.size(), 1u);
    // The repeat replaced the data it repeated.
    EXPECT_EQ(a.frames[0], f1 + Pattern(1350, 9) + f3);
    // Late repeats of a delivered frame deliver nothing.
    Deliver(bob, a, {Frag(1, 3, 1, f1), Frag(1, 3, 3, f3)});
    EXPECT_EQ(a.frames.size(), 1u);
}

TEST_F(TransportFrames, ANewerFrameGivesUpTheOneInProgress) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    Deliver(bob, a, {Frag(7, 3, 1, "7a"), Frag(8, 2, 1, "8a"), Frag(7, 3, 2, "7b"), Frag(7, 3, 3, "7c")});
    EXPECT_TRUE(a.frames.empty());
    Deliver(bob, a, {Frag(8, 2, 2, "8b")});
    EXPECT_EQ(a.frames, std::vector<QByteArray>{"8a8b"});
    // A one-fragment frame with the last sequence number is delivered again; an older one is not.
    Deliver(bob, a, {Frag(8, 1, 1, "8"), Frag(8, 1, 1, "8"), Frag(7, 1, 1, "7")});
    EXPECT_EQ(a.frames, (std::vector<QByteArray>{"8a8b", "8", "8"}));
}

TEST_F(TransportFrames, MalformedFragmentsAreDropped) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    QByteArray pastTheEnd = Frag(2, 1, 1, "abc");
    pastTheEnd[5] = 4;
    Deliver(bob, a,
            {Frag(2, 2, 0, "zero"), Frag(2, 0, 1, "none"), Frag(2, 2, 3, "beyond"), pastTheEnd,
             dg::FrameFragment(2, 1, 1, "zed", "stranger")});
    EXPECT_TRUE(a.frames.empty());
    Deliver(bob, a, {Frag(2, 2, 1, "a"), Frag(2, 2, 2, "b")});
    EXPECT_EQ(a.frames, std::vector<QByteArray>{"ab"});
    QByteArray longFormat = dg::FormatInfo("bob", QByteArray(45, '\0'));
    longFormat[17] = 45;
    Deliver(bob, a, {longFormat});
    EXPECT_TRUE(a.formats.empty());
}

TEST_F(TransportFrames, AFrameNeverHoldsAnotherFramesBytes) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    // Frame 3 stays incomplete; the one-fragment frame 4 gives it up; a stray third fragment numbered 4
    // finds nothing to complete.
    Deliver(bob, a, {Frag(3, 3, 1, "3a"), Frag(3, 3, 2, "3b"), Frag(4, 1, 1, "4"), Frag(4, 3, 3, "4c")});
    EXPECT_EQ(a.frames, std::vector<QByteArray>{"4"});
    // A frame with a fragment missing is never delivered; the next frame holds only its own bytes.
    Deliver(bob, a, {Frag(5, 3, 1, "5a"), Frag(5, 3, 3, "5c"), Frag(6, 2, 2, "6b"), Frag(6, 2, 1, "6a")});
    EXPECT_EQ(a.frames, (std::vector<QByteArray>{"4", "6a6b"}));
    // A frame of 21 fragments is never delivered.
    std::vector<QByteArray> big;
    for (int i = 1; i <= 21; ++i) big.push_back(Frag(7, 21, i, "x"));
    Deliver(bob, a, big);
    EXPECT_EQ(a.frames.size(), 2u);
}

TEST_F(TransportFrames, AResetSendersFramesAreDroppedUntilTheReceiverResetsToo) {
    RawPeer bob;
    Host& a = WithRawPeer(bob);
    Deliver(bob, a, {Frag(5, 1, 1, "five")});
    // bob's side starts again at 1: alice still expects 5 or more.
    Deliver(bob, a, {Frag(1, 1, 1, "one")});
    EXPECT_EQ(a.frames, std::vector<QByteArray>{"five"});
    a->Quit(1);
    FromServer(a, dg::CallInfo(bob.Reported("bob")));
    ASSERT_TRUE(PumpUntil([&] { return a->state(1) == 1 && a->User(1).DirectPort == bob.Port(); }));
    Deliver(bob, a, {Frag(1, 1, 1, "one")});
    EXPECT_EQ(a.frames, (std::vector<QByteArray>{"five", "one"}));
}

}  // namespace
}  // namespace pellox::test
