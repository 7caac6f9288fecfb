// A server frame handed to a client as its receive task does: into the receive ring, read, and, for the
// whole task, dispatched inside an entry point.
#pragma once

#include <QByteArrayView>
#include <stdexcept>

#include "client/Client.h"
#include "protocol/FrameCodec.h"
#include "server/Dispatcher.h"

namespace tovrak::test {

// The frame arrives and is read, as the receive task does before it dispatches.
inline void ReceiveFrame(Client& c, const ServerFrame& frame) {
    if (!AppendReceivedBytes(c.link, QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize)))
        throw std::runtime_error("receive ring full");
    ReadFrame(c.link);
}

// The frame arrives, is read and is dispatched, with the dispatcher's faults trapped as at any entry point.
inline void ReceiveAndDispatch(Client& c, const ServerFrame& frame) {
    ReceiveFrame(c, frame);
    c.rt.RunEntry([&] { DoCommand(c, c.link.RxCommand); });
}

}  // namespace tovrak::test
