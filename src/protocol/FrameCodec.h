// The frame codec: packing command records into the send ring, taking frames off the receive ring and
// decoding their headers, and the ring bookkeeping between the socket and the rest of the client.
#pragma once

#include <QByteArrayView>
#include <cstdint>

#include "state/LinkState.h"

namespace tovrak {

struct SchedulerState;

// Both rings empty: the four indexes back to 0.
void ResetNetBuffers(LinkState& link);

// Drops every frame queued to send and every whole frame received but not read, on a connection that stays
// open: the first bytes of a frame still arriving stay, moved to the start of ReceiveRing, so the rest of
// that frame and every frame after it keep their boundaries.
void DropQueuedFrames(LinkState& link);

// A new connection: the first bytes of a frame the old one died in the middle of are dropped, so the frames
// of the new one keep their boundaries; whole unread frames and the queued sends stay.
void DropPartialFrame(LinkState& link);

// Appends bytes from the socket to ReceiveRing. False, with nothing written, when they do not fit (at most
// 34,815 unread bytes); the program cannot go on then, and the caller ends it.
[[nodiscard]] bool AppendReceivedBytes(LinkState& link, QByteArrayView bytes);

// The header of a received frame: the command is byte [3] alone; the data words are signed 16-bit values
// in commands 15 and 17 and their low byte in every other command.
CommandRecord DecodeHeader(const std::uint8_t* frame);

// Takes the frame at ReceiveRead into FrameBuffer and RxCommand and moves ReceiveRead on by one frame; the
// frame is returned for the dispatcher to hand to its decoder. The caller makes sure a whole frame is
// waiting; without one this is a RuntimeError.
const ServerFrame& ReadFrame(LinkState& link);

// Stamps SessionBytes into [260..261] of the caller's frame and appends it to SendRing, arming the send task.
// A full SendRing refuses the frame (false, logged): unsent frames are never overwritten.
bool QueueFrame(LinkState& link, SchedulerState& scheduler, ServerFrame& frame);

// Builds a frame from the record and queues it as QueueFrame does. Command 7 carries actionExtra at [17];
// command 19 carries OutgoingChat (at most 100 characters) and is not queued at all while it is empty.
// A negative data word keeps only its low 15 bits in the record afterwards. False when nothing was queued.
bool SendCmd(LinkState& link, SchedulerState& scheduler, CommandRecord& record, std::uint8_t actionExtra = 0);

// The packed form of a record, without the chat text, the extra byte or the session stamp.
ServerFrame PackRecord(CommandRecord& record);

// Takes the frame at SendRead off SendRing for the send task; false when no whole frame is waiting.
bool TakeSendFrame(LinkState& link, ServerFrame& frame);

// The leave frame: 272 zero bytes but the command's low byte (16) and the own wind at [6]. It carries no
// session bytes, unlike the ready frame of the same command.
ServerFrame LeaveFrame(std::uint8_t ownWind);

}  // namespace tovrak
