// Frames held out of the stream for a while: the props plug-in's first outgoing frame of each of two kinds
// between a hand-over and the next hand start, and a player-left frame while the hand's end is shown.
#pragma once

#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

class Timer;
struct LinkState;
struct SchedulerState;
struct TableState;

// Send side, for the frame the send task has just taken off SendRing: true when it went into HeldFrameA or
// HeldFrameB instead of to the socket (its hold flag is then cleared).
bool HoldBackOutgoing(LinkState& link, const TableState& table, const ServerFrame& frame);

// The hand-over: arms both hold flags and empties both held frames.
void ArmHoldBack(LinkState& link);

// The hand start: each held frame that was caught goes back to SendRing with byte [6] set to the own wind,
// then is emptied; HoldFlagA is cleared, HoldFlagB stays as it is.
void RequeueHeldFrames(LinkState& link, SchedulerState& scheduler, std::uint8_t ownWind);

// The login reply: both flags cleared, both held frames emptied.
void ClearHoldBack(LinkState& link);

// Receive side, right after ReadFrame: while HoldLeaveFrames is set a command-21 frame is put back at the
// head of ReceiveRing (true: do not dispatch it). When it is about another seat, the keep-alive timer is
// switched on if it is off.
bool HoldBackLeaveFrame(LinkState& link, std::uint8_t ownWind, Timer& keepAlive);

}  // namespace tovrak
