// Frames held out of the stream for a while: the props plug-in's first outgoing frame of each of two kinds
// between a hand-over and the next hand start, and a player-left frame while the hand's end is shown.
#include "protocol/HoldBack.h"

#include "platform/Clock.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "state/LinkState.h"
#include "table/TableModel.h"

namespace tovrak {

namespace {

constexpr int KindA = 129;  // Data(0) 1032..1039
constexpr int KindB = 386;  // Data(0) 3088..3095

void Empty(ServerFrame& frame) {
    frame.fill(0);
}

void RequeueIfCaught(LinkState& link, SchedulerState& scheduler, ServerFrame& held, std::int16_t flag,
                     std::uint8_t ownWind) {
    if (held[FrameAt::Code] == 0 || flag != 0) return;
    held[FrameAt::Seat] = ownWind;
    QueueFrame(link, scheduler, held);
    held[FrameAt::Code] = 0;
}

}  // namespace

bool HoldBackOutgoing(LinkState& link, const TableState& table, const ServerFrame& frame) {
    if (frame[FrameAt::Code] != ByteOf(Command::PluginRequest)) return false;
    // Data(0) is read as a signed word, so one with its top bit set is never held.
    const auto w = static_cast<std::int16_t>(frame[FrameAt::Data] << 8 | frame[FrameAt::Data + 1]);
    const int q = w / 8;
    if (q == KindA && link.HoldFlagA != 0) {
        link.HeldFrameA = frame;
        link.HoldFlagA = 0;
        return true;
    }
    if (q == KindB && link.HoldFlagB != 0 && table.HandInProgress == 0) {
        link.HeldFrameB = frame;
        link.HoldFlagB = 0;
        return true;
    }
    return false;
}

void ArmHoldBack(LinkState& link) {
    link.HoldFlagA = -1;
    link.HoldFlagB = -1;
    Empty(link.HeldFrameA);
    Empty(link.HeldFrameB);
}

void RequeueHeldFrames(LinkState& link, SchedulerState& scheduler, std::uint8_t ownWind) {
    RequeueIfCaught(link, scheduler, link.HeldFrameA, link.HoldFlagA, ownWind);
    RequeueIfCaught(link, scheduler, link.HeldFrameB, link.HoldFlagB, ownWind);
    link.HoldFlagA = 0;
}

void ClearHoldBack(LinkState& link) {
    link.HoldFlagA = 0;
    link.HoldFlagB = 0;
    Empty(link.HeldFrameA);
    Empty(link.HeldFrameB);
}

bool HoldBackLeaveFrame(LinkState& link, std::uint8_t ownWind, Timer& keepAlive) {
    if (link.HoldLeaveFrames == 0 || link.RxCommand.Code != CodeOf(Command::PlayerLeft)) return false;
    link.ReceiveRead = (link.ReceiveRead + RingSize - FrameSize) % RingSize;
    if (link.RxCommand.Seat != ownWind && !keepAlive.Enabled()) keepAlive.SetEnabled(true);
    return true;
}

}  // namespace tovrak
