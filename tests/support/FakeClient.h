// A fresh client on the fake runtime, with the recording chat and props stand-ins in place, and small steps
// to hand it frames as if the server sent them.
#pragma once

#include <QByteArrayView>
#include <memory>

#include "client/Client.h"
#include "client/WindowServices.h"
#include "protocol/FrameCodec.h"
#include "support/FrameDelivery.h"
#include "support/ProgramClient.h"
#include "support/RecordingChat.h"
#include "support/RecordingProps.h"
#include "support/TestRuntime.h"

namespace tovrak::test {

struct FakeClient {
    FakeClient() {
        auto c = std::make_unique<RecordingChat>();
        chat = c.get();
        client.chat = std::move(c);
        auto w = std::make_unique<PlainWindowServices>();
        window = w.get();
        client.window = std::move(w);
    }

    // The props plug-in starts running (state 1) with a recording plug-in.
    RecordingPropsPlugin& StartProps() {
        auto p = std::make_unique<RecordingPropsPlugin>();
        RecordingPropsPlugin& ref = *p;
        client.props.PropsPlugin = std::move(p);
        client.props.PropsState = 1;
        return ref;
    }

    // Bytes arrive from the server; a failure here means the ring was full.
    void Arrive(QByteArrayView bytes) {
        if (!AppendReceivedBytes(client.link, bytes)) throw std::runtime_error("receive ring full");
    }
    void Arrive(const ServerFrame& frame) {
        Arrive(QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize));
    }
    // The frame arrives and is read at once.
    void Receive(const ServerFrame& frame) {
        Arrive(frame);
        ReadFrame(client.link);
    }
    // The frame arrives, is read and is dispatched, as the receive task does.
    void Dispatch(const ServerFrame& frame) { ReceiveAndDispatch(client, frame); }

    TestRuntime runtime;
    ProgramClient client{runtime.rt};
    RecordingChat* chat = nullptr;
    PlainWindowServices* window = nullptr;
};

}  // namespace tovrak::test
