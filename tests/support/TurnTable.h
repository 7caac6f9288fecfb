// A laid-out client in the middle of a hand, for the turn commands: four seats with their winds and voices,
// face-down hands of tile images, the fake sound device, and recording stand-ins for the action display and
// the watched table. Frames go through the real reader and dispatcher.
#pragma once

#include <vector>

#include "actions/NewHandReset.h"
#include "client/TableActions.h"
#include "dispatch/Dispatcher.h"
#include "protocol/FrameCodec.h"
#include "sound/SpokenCall.h"
#include "support/RecordingLaterWork.h"
#include "support/TableClient.h"

namespace tovrak::test {

struct TurnTable : TableClient {
    explicit TurnTable(bool smallScreen = false, std::uint8_t ownWind = Wind::East)
        : TableClient(smallScreen) {
        Client& c = client;
        auto actions = std::make_unique<RecordingTableActions>(log);
        c.tableActions = std::move(actions);
        c.observer = std::make_unique<RecordingObserverServices>(log);

        ResetHandData(c);
        ResetTableAndBuildWall(c);
        ResetSeats(c);
        c.connection.TableActive = -1;
        c.sound.VoiceFolder = VoiceFolder;
        for (int r = 0; r < 4; ++r) {
            c.table.Seats[r].Wind = WindOf(ownWind, r);
            PlayerInfo& p = c.link.PlayerInfo[r];
            p.DialectCode = QString::fromLatin1(RegionalDialect);
            p.VoiceVariant = QString::number(r + 1);
            p.Sex = static_cast<std::uint8_t>(r % 2);
            p.VoiceSex = static_cast<std::uint8_t>(2 + r % 2);
        }
    }

    static constexpr const char* VoiceFolder = "/voices/";

    // The wind bit of relative seat r when the player sits at ownWind.
    static std::uint8_t WindOf(std::uint8_t ownWind, int r) { return WindOfSeat(ownWind, r); }
    std::uint8_t WindOf(int r) const { return client.table.Seats[r].Wind; }

    // Gives seat r a concealed row of `count` tiles from slot 4 on, holding images first, first + 1, ...
    void GiveHand(int r, int count, int firstImage) {
        SeatState& s = client.table.Seats[r];
        s.FirstConcealedSlot = 4;
        s.ConcealedCount = static_cast<std::int16_t>(count);
        for (int i = 0; i < count; ++i) {
            s.Slots[4 + i].State = SlotConcealed;
            s.Slots[4 + i].Image = static_cast<std::int16_t>(firstImage + i);
        }
    }

    // The frame arrives, is read and dispatched, as the receive task does.
    void Dispatch(const ServerFrame& frame) { ReceiveAndDispatch(client, frame); }

    // The frames queued for the server since the last call.
    std::vector<ServerFrame> TakeSent() {
        std::vector<ServerFrame> sent;
        ServerFrame f;
        while (TakeSendFrame(client.link, f)) sent.push_back(f);
        return sent;
    }

    // The files loaded into the sound buffer since the last call, in order.
    QStringList TakeLoads() {
        QStringList loads = audio.Loads();
        audio.log.clear();
        return loads;
    }

    Sprite& Image(int image) const { return client.controls.MJ_Image[image]; }
    int Z(const Sprite& s) const { return client.controls.Pic1.ZOrderOf(s); }
    bool Ended() const { return runtime.Ended(); }

    CallLog log;
};

}  // namespace tovrak::test
