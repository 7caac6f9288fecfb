// The client object: it owns all state of the table client, as plain structs the subsystems share, and the
// runtime services they use. A test builds a fresh one.
#pragma once

#include <memory>

#include "chat/ChatServices.h"
#include "platform/PictureSource.h"
#include "platform/Runtime.h"
#include "platform/SdlAudioDevice.h"
#include "props/PropsData.h"
#include "server/LinkState.h"
#include "server/LobbyLink.h"
#include "sound/SoundState.h"
#include "table/PictureTables.h"
#include "table/TableControls.h"
#include "table/TableModel.h"
#include "window/SchedulerState.h"
#include "window/WindowServices.h"

namespace tovrak {

class Client {
public:
    explicit Client(Runtime& runtime) : rt(runtime) {}
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Runtime& rt;
    TableState table;

    // The lobby link: what the lobby's messages run, then the lobby's title, the window link and the
    // listeners under our own titles (declared after the handler, so they go first).
    std::unique_ptr<LobbyMessageHandler> lobbyMessages = std::make_unique<IgnoreLobbyMessages>();
    LobbyLinkState lobby;

    // Sound: the switches, file table and buffer, and how the device is opened (tests put a fake here).
    SoundState sound;
    AudioDeviceFactory openAudioDevice = OpenSdlAudioDevice;

    // Game server link: frame rings, the last frame received, hold-back, profiles.
    LinkState link;
    SchedulerState scheduler;
    PropsData props;
    // Services of later subsystems; tests put recording ones in their place.
    std::unique_ptr<ChatServices> chat = std::make_unique<PlainChatServices>();
    std::unique_ptr<WindowServices> window = std::make_unique<PlainWindowServices>();

    // Pictures by resource id (tests put a fake source here), the id tables, and the table window's controls.
    std::unique_ptr<PictureSource> pictureSource = std::make_unique<ResourcePictureSource>();
    PictureTables pictures;
    TableControls controls;
};

}  // namespace tovrak
