// The automatic-play launch mode against tablesim: every offer runs out on the manual clock and the client
// answers by itself through its own branches, its time-out and its automatic-play step; every frame it sends
// is compared byte for byte, and a fake sound device records the own calls.
#include <gtest/gtest.h>

#include <vector>

#include "actions/TableActions.h"
#include "autoplay/AutoPlay.h"
#include "server/CommandBranches.h"
#include "support/FakeAudioDevice.h"
#include "support/OwnHandTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

ServerFrame Claim(int action, int w1, int w2, int w3, int extra = 0) {
    return frames::FrameBuilder(Command::ActionRequest)
        .Seat(Wind::East)
        .Words(action, w1, w2, w3)
        .U8(17, extra)
        .Session(OwnHandTable::Session0, OwnHandTable::Session1);
}

class LaunchModeRun {
public:
    LaunchModeRun() {
        c.branches = std::make_unique<GameCommandBranches>();
        run.s.branches = nullptr;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.autoPlay = std::make_unique<GameAutoPlay>();
        c.modes.AutoPlayMode = -1;
        c.table.Own().Name = QByteArrayLiteral("alice");
        test::PlayEveryEffect(c, audio);
    }

    // What the server's confirmation of an own chi or peng will do: the two hand tiles that the request
    // copied into the next meld leave the concealed row, which closes up three slots on.
    void LayRequestedMeld() {
        SeatState& own = c.table.Own();
        const int v = own.MeldWriteIndex;
        if (own.Slots[v].State != SlotChi && own.Slots[v].State != SlotPeng) return;
        std::vector<TileSlot> row;
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Image != own.Slots[v - 2].Image && own.Slots[i].Image != own.Slots[v - 1].Image)
                row.push_back(own.Slots[i]);
        own.MeldWriteIndex = static_cast<std::int16_t>(v + 3);
        own.FirstConcealedSlot = static_cast<std::int16_t>(own.FirstConcealedSlot + 3);
        own.ConcealedCount = static_cast<std::int16_t>(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) own.Slots[own.FirstConcealedSlot + i] = row[i];
    }

    QStringList Calls() const {
        QStringList calls;
        const QString& folder = c.sound.VoiceFolder;
        for (const QString& path : audio.Loads())
            if (path.startsWith(folder)) calls << path.mid(folder.size());
        return calls;
    }

    test::FakeAudio audio;  // outlives the client's sound buffer
    test::ScriptRun run{QStringLiteral("autoplay-steps.tss")};
    Client& c = run.s.c;
};

TEST(AutoPlayScript, TheLaunchModeAnswersEveryOfferByItself) {
    LaunchModeRun p;
    const int code = p.run.Play(90000, [&] { p.LayRequestedMeld(); });
    EXPECT_EQ(code, 0) << qPrintable(p.run.server.Output());

    std::vector<ServerFrame> game;
    for (const ServerFrame& f : p.run.server.Recorded())
        if (f[3] != 18 && f[3] != 24) game.push_back(f);
    const std::vector<ServerFrame> expected = {
        Claim(ActionCode::Chi, 0x2027, 0x2028, 0x2029),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4017),
        Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4049),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4086),
        Claim(ActionCode::Hu, 0, 0, 0),
    };
    EXPECT_EQ(game, expected);
    // Every discard spoken, and the own calls in the short clips whatever the dialect (every seat speaks the
    // regional one after a hand start).
    EXPECT_EQ(p.Calls(),
              (QStringList{"v270029.wav", "v270001.wav", "v270011.wav", "v270002.wav", "v270013.wav",
                           "v270014.wav", "v270015.wav", "v270015.wav", "v270087.wav", "v270009.wav"}));
    EXPECT_FALSE(p.run.s.trt.Ended());
}

}  // namespace
}  // namespace tovrak
