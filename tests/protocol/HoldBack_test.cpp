#include "protocol/HoldBack.h"

#include <gtest/gtest.h>

#include "client/ChatServices.h"
#include "frames/FrameBuilder.h"
#include "frames/FrameReader.h"
#include "support/FakeClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using frames::FrameReader;
using test::FakeClient;

ServerFrame PluginFrame(int word, int tag = 0) {
    return FrameBuilder(Command::PluginRequest)
        .Seat(Wind::South)
        .Word(0, word)
        .LE32(16, static_cast<std::uint32_t>(tag));
}

// The send task's decision for each frame queued so far: the tags of the frames that went to the socket.
std::vector<std::uint32_t> SendQueued(Client& client) {
    std::vector<std::uint32_t> sent;
    ServerFrame f;
    while (TakeSendFrame(client.link, f)) {
        if (!HoldBackOutgoing(client.link, client.table, f)) sent.push_back(FrameReader(f).LE32(16));
    }
    return sent;
}

void Queue(Client& client, ServerFrame frame) {
    ASSERT_TRUE(QueueFrame(client.link, client.scheduler, frame));
}

TEST(HoldBack, KindAIsHeldUntilTheHandStartThenSentWithTheOwnWind) {
    FakeClient f;
    Client& c = f.client;
    c.table.Own().Wind = Wind::North;
    c.link.SessionBytes = {1, 2};
    ArmHoldBack(c.link);  // the hand-over

    Queue(c, PluginFrame(1035, 1));
    Queue(c, PluginFrame(1032, 2));  // the second of the kind goes out at once
    Queue(c, PluginFrame(1040, 3));  // w \ 8 = 130: not the kind
    EXPECT_EQ(SendQueued(c), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(c.link.HoldFlagA, 0);
    EXPECT_EQ(FrameReader(c.link.HeldFrameA).LE32(16), 1u);

    c.link.SessionBytes = {7, 8};
    RequeueHeldFrames(c.link, c.scheduler, c.table.Own().Wind);  // the hand start
    ServerFrame out;
    ASSERT_TRUE(TakeSendFrame(c.link, out));
    EXPECT_EQ(FrameReader(out).LE32(16), 1u);
    EXPECT_EQ(out[FrameAt::Seat], Wind::North);
    EXPECT_EQ(out[FrameAt::Session], 7);
    EXPECT_EQ(out[FrameAt::Session + 1], 8);
    EXPECT_FALSE(TakeSendFrame(c.link, out));
    EXPECT_EQ(c.link.HeldFrameA[FrameAt::Code], 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Send], -1);

    // After the hand start nothing is held.
    Queue(c, PluginFrame(1035, 4));
    EXPECT_EQ(SendQueued(c), std::vector<std::uint32_t>{4});
}

TEST(HoldBack, KindBIsHeldOnlyWhileNoHandRunsAndItsFlagSurvivesTheHandStart) {
    FakeClient f;
    Client& c = f.client;
    c.table.Own().Wind = Wind::East;
    ArmHoldBack(c.link);

    // During a hand it goes out, and the hold stays armed.
    c.table.HandInProgress = -1;
    Queue(c, PluginFrame(3090, 1));
    EXPECT_EQ(SendQueued(c), std::vector<std::uint32_t>{1});
    EXPECT_EQ(c.link.HoldFlagB, -1);

    // Nothing caught: the hand start re-queues nothing, and HoldFlagB stays armed.
    RequeueHeldFrames(c.link, c.scheduler, c.table.Own().Wind);
    EXPECT_EQ(c.link.SendUnread(), 0);
    EXPECT_EQ(c.link.HoldFlagA, 0);
    EXPECT_EQ(c.link.HoldFlagB, -1);

    // Once no hand runs the first one is caught, and goes out at the next hand start.
    c.table.HandInProgress = 0;
    Queue(c, PluginFrame(3095, 2));
    Queue(c, PluginFrame(3088, 3));
    EXPECT_EQ(SendQueued(c), std::vector<std::uint32_t>{3});
    RequeueHeldFrames(c.link, c.scheduler, c.table.Own().Wind);
    ServerFrame out;
    ASSERT_TRUE(TakeSendFrame(c.link, out));
    EXPECT_EQ(FrameReader(out).LE32(16), 2u);
    EXPECT_EQ(out[FrameAt::Seat], Wind::East);
}

TEST(HoldBack, OnlyArmedFlagsAndNonNegativeWordsOfCommand45AreHeld) {
    struct Case {
        const char* what;
        ServerFrame frame;
        bool held;
    };
    const Case cases[] = {
        {"kind A", PluginFrame(1039), true},
        {"kind B", PluginFrame(3088), true},
        {"other command", FrameBuilder(Command::PluginTraffic).Word(0, 1035), false},
        {"below kind A", PluginFrame(1031), false},
        // 0x8000 | 1035 as a signed word is negative: q is never 129.
        {"top bit set, kind A bits", PluginFrame(0x8000 | 1035), false},
        {"top bit set, kind B bits", PluginFrame(0x8000 | 3090), false},
        {"-1032", PluginFrame(-1032), false},
    };
    for (const Case& k : cases) {
        FakeClient f;
        ArmHoldBack(f.client.link);
        EXPECT_EQ(HoldBackOutgoing(f.client.link, f.client.table, k.frame), k.held) << k.what;
    }
    // Nothing armed, nothing held.
    FakeClient f;
    EXPECT_FALSE(HoldBackOutgoing(f.client.link, f.client.table, PluginFrame(1035)));
    EXPECT_FALSE(HoldBackOutgoing(f.client.link, f.client.table, PluginFrame(3090)));
}

TEST(HoldBack, LoginReplyAndHandOverResetTheHeldFrames) {
    FakeClient f;
    LinkState& link = f.client.link;
    ArmHoldBack(link);
    HoldBackOutgoing(link, f.client.table, PluginFrame(1035));
    HoldBackOutgoing(link, f.client.table, PluginFrame(3090));
    ASSERT_NE(link.HeldFrameA[FrameAt::Code], 0);
    ASSERT_NE(link.HeldFrameB[FrameAt::Code], 0);

    ClearHoldBack(link);
    EXPECT_EQ(link.HoldFlagA, 0);
    EXPECT_EQ(link.HoldFlagB, 0);
    EXPECT_EQ(link.HeldFrameA, ServerFrame{});
    EXPECT_EQ(link.HeldFrameB, ServerFrame{});

    HoldBackOutgoing(link, f.client.table, PluginFrame(1035));
    EXPECT_EQ(link.HeldFrameA, ServerFrame{});
    ArmHoldBack(link);
    EXPECT_EQ(link.HoldFlagA, -1);
    EXPECT_EQ(link.HoldFlagB, -1);
    // A frame caught but still flagged is never re-queued (its flag is the proof it was caught).
    link.HeldFrameA = PluginFrame(1035);
    RequeueHeldFrames(f.client.link, f.client.scheduler, f.client.table.Own().Wind);
    EXPECT_EQ(link.SendUnread(), 0);
}

TEST(HoldBack, HeldLeaveFrameBlocksEveryFrameBehindItUntilTheFlagClears) {
    FakeClient f;
    Client& c = f.client;
    c.table.Own().Wind = Wind::East;
    auto keepAlive = f.runtime.clock.CreateTimer();
    keepAlive->SetInterval(5000);
    c.link.HoldLeaveFrames = -1;

    f.Arrive(FrameBuilder(Command::Draw).Seat(Wind::East));
    f.Arrive(FrameBuilder(Command::PlayerLeft).Seat(Wind::South));
    f.Arrive(FrameBuilder(Command::Chat).Seat(Wind::South).Text(16, QStringLiteral("after")));

    // The receive task's view: read, then dispatch unless held.
    std::vector<int> dispatched;
    const auto tick = [&] {
        if (c.link.ReceiveUnread() < FrameSize) return;
        ReadFrame(c.link);
        if (!HoldBackLeaveFrame(c.link, c.table.Own().Wind, *keepAlive))
            dispatched.push_back(c.link.RxCommand.Code);
    };
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(dispatched, std::vector<int>{5});
    // Read, so RxCommand shows it, but put back at the head.
    EXPECT_EQ(c.link.RxCommand.Code, 21);
    EXPECT_EQ(c.link.ReceiveRead, FrameSize);
    EXPECT_TRUE(c.chat->TalkList().ListCount() == 0);
    // Another seat left while the keep-alive was off: it is switched on.
    EXPECT_TRUE(keepAlive->Enabled());

    c.link.HoldLeaveFrames = 0;
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(dispatched, (std::vector<int>{5, 21, 19}));
}

TEST(HoldBack, HeldLeaveFrameOfTheOwnSeatLeavesTheKeepAliveAlone) {
    FakeClient f;
    Client& c = f.client;
    c.table.Own().Wind = Wind::West;
    auto keepAlive = f.runtime.clock.CreateTimer();
    c.link.HoldLeaveFrames = -1;
    f.Receive(FrameBuilder(Command::PlayerLeft).Seat(Wind::West));
    EXPECT_TRUE(HoldBackLeaveFrame(c.link, c.table.Own().Wind, *keepAlive));
    EXPECT_FALSE(keepAlive->Enabled());

    // Other commands are never held back on the receive side.
    c.link.HoldLeaveFrames = -1;
    f.Arrive(FrameBuilder(Command::PlayerProfile));
    ReadFrame(c.link);  // the held 21 again
    ReadFrame(c.link);
    EXPECT_FALSE(HoldBackLeaveFrame(c.link, c.table.Own().Wind, *keepAlive));
    EXPECT_EQ(c.link.ReceiveRead, 2 * FrameSize);
}

TEST(HoldBack, HeldLeaveFrameAtTheRingsEndIsPutBackThere) {
    FakeClient f;
    Client& c = f.client;
    auto keepAlive = f.runtime.clock.CreateTimer();
    // The last frame slot of the ring.
    c.link.ReceiveRead = c.link.ReceiveWrite = RingSize - FrameSize;
    f.Arrive(FrameBuilder(Command::PlayerLeft).Seat(Wind::South));
    c.link.HoldLeaveFrames = -1;
    ReadFrame(c.link);
    EXPECT_EQ(c.link.ReceiveRead, 0);
    EXPECT_TRUE(HoldBackLeaveFrame(c.link, c.table.Own().Wind, *keepAlive));
    EXPECT_EQ(c.link.ReceiveRead, RingSize - FrameSize);
    EXPECT_EQ(c.link.ReceiveUnread(), FrameSize);
}

}  // namespace
}  // namespace tovrak
