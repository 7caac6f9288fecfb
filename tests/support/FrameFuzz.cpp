// The fuzz entry of the frame reader: arbitrary bytes go through the receive ring into ReadFrame, and each
// frame read also through the hold-back rules and the send ring.
#include "support/FrameFuzz.h"

#include <QByteArrayView>
#include <algorithm>

#include "client/Client.h"
#include "client/WindowServices.h"
#include "protocol/FrameCodec.h"
#include "protocol/HoldBack.h"
#include "support/ManualClock.h"
#include "support/ProgramClient.h"
#include "support/RecordingChat.h"
#include "support/RecordingProps.h"
#include "support/TestRuntime.h"

namespace tovrak::test {

namespace {

// Returns the first broken rule, or an empty text. ReceiveWrite may stand anywhere in the ring
// because arrivals have any length, while the other three indexes move by whole frames and must
// stay on a frame boundary.
std::string CheckRings(const LinkState& link) {
    if (link.ReceiveRead % FrameSize != 0 || link.ReceiveRead < 0 || link.ReceiveRead >= RingSize)
        return "ReceiveRead off a frame boundary";
    if (link.ReceiveWrite < 0 || link.ReceiveWrite >= RingSize) return "ReceiveWrite outside the ring";
    if (link.SendRead % FrameSize != 0 || link.SendWrite % FrameSize != 0) return "send indexes off a frame";
    if (link.SendRead < 0 || link.SendRead >= RingSize || link.SendWrite < 0 || link.SendWrite >= RingSize)
        return "send indexes outside the ring";
    return {};
}

}  // namespace

std::string FuzzReceive(const std::uint8_t* data, std::size_t size) {
    // The three header bytes must be there; with exactly three the stream is empty and only the
    // final ring check runs.
    if (size < 3) return {};
    // The clock, recorders and random source are declared before the runtime and client built on
    // them, so they are destroyed after them.
    ManualClock clock;
    RecordingExit exit;
    RecordingBoxes boxes;
    Random random(1);
    Runtime rt(clock, exit, boxes, random, QString());
    ProgramClient client(rt);
    auto chat = std::make_unique<RecordingChat>();
    // Taken before the move, since `chat` is null afterwards; the object itself lives on in the
    // client.
    RecordingChat& chatRef = *chat;
    client.chat = std::move(chat);
    const auto keepAlive = clock.CreateTimer();

    const std::uint8_t flags = data[0];
    LinkState& link = client.link;
    link.HoldLeaveFrames = (flags & 1) ? -1 : 0;
    if (flags & 2) {
        client.props.PropsState = 1;
        client.props.PropsPlugin = std::make_unique<RecordingPropsPlugin>();
    }
    static_cast<PlainWindowServices&>(*client.window).minimized = (flags & 4) != 0;
    if (flags & 8) {
        for (int i = 0; i < 3; ++i) {
            chatRef.phrases1.AddItem(QStringLiteral("phrase %1").arg(i));
            chatRef.phrases2.AddItem(QStringLiteral("voice %1").arg(i));
        }
    }
    if (flags & 16) link.PlayerInfo[0].Nickname = QStringLiteral("me");
    client.table.Own().Wind = data[1];
    // With 7 here, a stream of 20 bytes arrives as 7, 7 and 6. With 0 the arrival is the whole
    // input size, which the min below cuts to what is left.
    const std::size_t arrival = data[2] ? data[2] : size;

    std::size_t at = 3;
    while (at < size) {
        const std::size_t n = std::min(arrival, size - at);
        const QByteArrayView bytes(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n));
        // A full ring ends the program; nothing more would be read.
        if (!AppendReceivedBytes(link, bytes)) break;
        at += n;
        // Takes out each whole frame before the next arrival. A partial frame stays in the ring
        // until later bytes complete it.
        while (link.ReceiveUnread() >= FrameSize) {
            ReadFrame(client.link);
            // A held frame is not passed on; once the flag is cleared, the loop reads again
            // instead of stopping on the same frame for good.
            if (HoldBackLeaveFrame(client.link, client.table.Own().Wind, *keepAlive)) {
                // Stays at the head until the flag clears; clear it so the stream goes on.
                link.HoldLeaveFrames = 0;
                continue;
            }
            ServerFrame f = link.FrameBuffer;
            if (!HoldBackOutgoing(link, client.table, f)) QueueFrame(client.link, client.scheduler, f);
            // Frames taken here are thrown away. Draining down to fewer than 64 unread frames
            // makes room for the next ones and moves SendRead along behind SendWrite.
            ServerFrame out;
            while (link.SendUnread() >= FrameSize * 64) TakeSendFrame(link, out);
            // Checked after each frame that gets this far, so a broken index is reported before
            // later frames can hide it.
            if (std::string bad = CheckRings(link); !bad.empty()) return bad;
        }
    }
    // Covers a stream that ends in a partial frame or stops early at a full ring.
    return CheckRings(link);
}

}  // namespace tovrak::test
