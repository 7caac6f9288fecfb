// A server frame handed to a client as its receive task does: into the receive ring, read, and, for the
// whole task, dispatched inside an entry point.
#pragma once

#include <QByteArrayView>
#include <stdexcept>

#include "client/Client.h"
#include "dispatch/Dispatcher.h"
#include "protocol/FrameCodec.h"

namespace tovrak::test {

// The frame arrives and is read, as the receive task does before it dispatches; the frame as read.
inline const ServerFrame& ReceiveFrame(Client& c, const ServerFrame& frame) {
    if (!AppendReceivedBytes(c.link, QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize)))
        throw std::runtime_error("receive ring full");
    return ReadFrame(c.link);
}

// The frame arrives, is read and is dispatched, with the dispatcher's faults trapped as at any entry point.
inline void ReceiveAndDispatch(Client& c, const ServerFrame& frame) {
    const ServerFrame& read = ReceiveFrame(c, frame);
    c.rt.RunEntry([&] { DoCommand(c, read); });
}

}  // namespace tovrak::test
