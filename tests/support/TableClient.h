// A client whose table window is laid out as start-up leaves it, on a 1024 x 768 or an 800 x 600 screen,
// with fake pictures, the fake sound device playing every effect, and small steps to hand it frames.
#pragma once

#include <memory>

#include "client/Client.h"
#include "protocol/FrameCodec.h"
#include "support/FakeAudioDevice.h"
#include "support/FakePictureSource.h"
#include "support/FrameDelivery.h"
#include "support/ProgramClient.h"
#include "support/RecordingChat.h"
#include "support/RecordingFormWindow.h"
#include "support/TestRuntime.h"
#include "table/PictureTables.h"
#include "table/TableLayout.h"
#include "window/StartUp.h"

namespace tovrak::test {

struct TableClient {
    explicit TableClient(bool smallScreen = false) {
        auto source = std::make_unique<FakePictureSource>();
        pictures = source.get();
        client.pictureSource = std::move(source);
        auto chat = std::make_unique<RecordingChat>();
        this->chat = chat.get();
        client.chat = std::move(chat);

        for (int id = 161; id <= 176; ++id) pictures->sizes[id] = {30, 30};
        LoadDesignPictures(client.controls, *pictures);
        FitToScreen(client, form, smallScreen ? 800 : 1024, smallScreen ? 600 : 768);
        InitImageIds(client.pictures, client.table.ScaleX);
        StartLayout(client);
        LayoutTable2(client.View());

        PlayEveryEffect(client, audio);
    }

    // The effect files played since the last call, by sound number, in order.
    std::vector<int> TakeEffects() {
        std::vector<int> played;
        for (const QString& path : audio.Loads()) {
            for (int i = 1; i <= 6; ++i)
                if (client.sound.SoundFiles[static_cast<std::size_t>(i)] == path) played.push_back(i);
        }
        audio.log.clear();
        return played;
    }

    // The frame arrives from the server and is read, as the receive task does before it dispatches.
    void Receive(const ServerFrame& frame) { ReceiveFrame(client, frame); }

    TestRuntime runtime;
    // Outlives the client, whose sound buffer reports to it until the end.
    FakeAudio audio;
    ProgramClient client{runtime.rt};
    RecordingFormWindow form;
    FakePictureSource* pictures = nullptr;
    RecordingChat* chat = nullptr;
};

}  // namespace tovrak::test
