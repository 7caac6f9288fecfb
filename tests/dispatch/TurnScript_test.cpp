// A hand's first turns played by tablesim against the client in this process, headless on the manual clock:
// the deal and the draws, every discard spoken and shown at the centre, then laid into its river by the next
// draw, the own claim offers with their clock, the clock beside the other seats and the announcement bubble.
#include <gtest/gtest.h>

#include <functional>

#include "actions/PlainTableActions.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "sound/SoundPlayback.h"
#include "support/AnnouncementRun.h"
#include "support/FakeAudioDevice.h"
#include "support/LobbySimProcess.h"
#include "support/RecordingCommands.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

// What the table showed right after a frame's row ran.
struct Shot {
    int code = 0;
    int seatByte = 0;
    int timeoutPlays = 0;  // time-out plays before this frame
    // Command 6.
    QPointF clock;
    QString seconds;
    bool clockShown = false;
    std::array<bool, 5> buttonShown{};
    std::array<int, 5> buttonPicture{};
    // Command 2.
    int discardImage = -1;
    QRectF discardRect;
    int bubbleShown = -1;  // the tsSpeak bubble that is up, -1 none
    int bubblePicture = 0;
};

// The turns script against the client with the player's rows watched, the table actions' deliveries and a
// fake sound device, each seat speaking in a voice of its own.
class TurnsRun {
public:
    TurnsRun() {
        Client& c = run.s.c;
        // The client's own rows, with a look at the table after each, before the rest of its tick runs.
        c.commands = &watched;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.table.Own().Name = "alice";
        test::SpeakInSeatVoices(c, audio);
    }

    // Plays the script; on a busy machine the last frames may still wait in the receive ring when the server
    // is done, so the client ticks on until the last offer is shown.
    int Play() {
        const int exitCode = run.Play(60000);
        run.TickUntil([&] { return Of(6).size() >= 6 || run.s.trt.Ended(); });
        return exitCode;
    }

    std::vector<Shot> Of(int code) const {
        std::vector<Shot> found;
        for (const Shot& shot : shots)
            if (shot.code == code) found.push_back(shot);
        return found;
    }

    // The files the sound buffer loaded from the voice folder, in order.
    QStringList SpokenCalls() const { return audio.LoadsUnder(run.s.c.sound.VoiceFolder); }

    test::FakeAudio audio;  // outlives the client's sound buffer
    std::vector<Shot> shots;
    const CommandTable watched = ModeTable(
        test::Followed(PlayerGameRows(), [this](Command) { shots.push_back(Take()); }), ResetHandData);
    test::ScriptRun run{QStringLiteral("turns.tss")};

private:
    Shot Take() const {
        const Client& c = run.s.c;
        const TableControls& w = c.controls;
        Shot shot;
        shot.code = c.link.FrameBuffer[3];
        shot.seatByte = c.link.FrameBuffer[6];
        shot.timeoutPlays = run.s.log.Count("TimeoutPlay");
        shot.clock = {w.Time_Img.Left(), w.Time_Img.Top()};
        shot.seconds = w.Number.Caption();
        shot.clockShown = w.Time_Img.Visible() && w.Number.Visible();
        for (int b = 0; b < 5; ++b) {
            shot.buttonShown[b] = w.Operation[b].Visible();
            shot.buttonPicture[b] = w.Operation[b].PictureId();
        }
        shot.discardImage = c.table.LastDiscardImage;
        if (shot.discardImage >= 0) shot.discardRect = w.MJ_Image[shot.discardImage].Rect();
        for (int b = 0; b <= 2; ++b)
            if (w.tsSpeak[b].Visible()) {
                shot.bubbleShown = b;
                shot.bubblePicture = w.tsSpeak[b].PictureId();
            }
        return shot;
    }
};

TEST(TurnScript, AHandsFirstTurnsPlayHeadless) {
    TurnsRun turns;
    ASSERT_EQ(turns.Play(), 0) << qPrintable(turns.run.server.Output());
    const Client& c = turns.run.s.c;
    const TableState& t = c.table;
    const TableControls& w = c.controls;
    ASSERT_EQ(t.Own().Wind, Wind::East);
    ASSERT_EQ(t.Seats[RightSeat].Wind, Wind::North);

    // Every discard in its seat's voice: alice's East, North's bamboo 9, West's dots 5, South's characters 7.
    EXPECT_EQ(turns.SpokenCalls(), (QStringList{"v27102"
                                                "11.wav",
                                                "v27413"
                                                "29.wav",
                                                "v27302"
                                                "85.wav",
                                                "v27213"
                                                "47.wav"}));

    // The own offers light what they offer and start the clock beside the wealth panel; the others' turns
    // move the clock beside their seat.
    const std::vector<Shot> offers = turns.Of(6);
    ASSERT_EQ(offers.size(), 6u);
    const QPointF ownClock(w.Imgwealth.Left(), w.Imgwealth.Top() + 200);
    struct Offer {
        int seatByte;
        QPointF clock;
        const char* seconds;
        std::array<int, 5> picture;  // per claim button: 0 the hand start's first picture, 1 lit, -1 any
    };
    const Offer expected[] = {
        {Wind::East, ownClock, "10", {0, 0, 0, 0, 0}},
        {Wind::North, {w.Darno.Left(), w.Darno.Top() + w.Darno.Height()}, "10", {0, 0, 0, 0, 0}},
        {Wind::East, ownClock, "8", {0, 1, 0, 0, 1}},
        // What an offer lit stays lit until the player's answer puts it back (none here): no offer does.
        {Wind::West, {w.Tou[TopSeat].Left() - 20, w.Host.Top() - 40}, "10", {0, -1, 0, 0, -1}},
        {Wind::South, {w.Host.Left(), w.Host.Top() + w.Host.Height() + 20}, "0", {0, -1, 0, 0, -1}},
        {Wind::East, ownClock, "8", {0, -1, 0, 0, 1}},
    };
    for (std::size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(i);
        const Shot& got = offers[i];
        const Offer& want = expected[i];
        EXPECT_EQ(got.seatByte, want.seatByte);
        EXPECT_EQ(got.clock, want.clock);
        EXPECT_EQ(got.seconds, QString::fromLatin1(want.seconds));
        EXPECT_TRUE(got.clockShown);
        for (int b = 0; b < 5; ++b) {
            if (want.picture[b] >= 0) {
                EXPECT_EQ(got.buttonPicture[b], c.pictures.ClaimButtonImageIds(3 * b + want.picture[b])) << b;
            }
            // Holding tiles, the player sees all five buttons on an own offer; another seat's turn changes
            // none.
            if (want.seatByte == Wind::East) {
                EXPECT_TRUE(got.buttonShown[b]) << b;
            }
        }
    }
    // Alice's first ten seconds ran out before her discard went out.
    EXPECT_EQ(offers[0].timeoutPlays, 0);
    EXPECT_GE(turns.Of(2)[0].timeoutPlays, 1);

    // The others' discards lay at the centre, the top seat's with its bubble, and the next draw laid each
    // into its seat's river, where it shows its face.
    const std::vector<Shot> discards = turns.Of(2);
    ASSERT_EQ(discards.size(), 4u);
    EXPECT_EQ(discards[0].bubbleShown, -1);
    EXPECT_EQ(discards[1].bubbleShown, -1);
    EXPECT_EQ(discards[2].bubbleShown, TopSeat - 1);
    EXPECT_EQ(discards[2].bubblePicture, c.pictures.DiscardBubbleImageIds(TopSeat - 1));
    EXPECT_EQ(discards[3].bubbleShown, -1);  // the bubble task took it down after two seconds
    const int seats[] = {RightSeat, TopSeat, LeftSeat};
    const int tiles[] = {0x29, 0x85, 0x47};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int r = seats[k];
        const Shot& shot = discards[static_cast<std::size_t>(k + 1)];
        const float width = RiverTileSizes[r].width, height = RiverTileSizes[r].height;
        EXPECT_EQ(shot.discardRect, QRectF((1024 - width) / 2, (768 - height) / 2, width, height));
        const Sprite& tile = w.MJ_Image[shot.discardImage];
        EXPECT_TRUE(tile.Visible());
        EXPECT_EQ(tile.PictureId(), c.pictures.TileImageIds(TilePicture(r, tiles[k])));
        EXPECT_EQ(tile.Left(), t.Seats[r].DiscardRowX);
        EXPECT_EQ(tile.Top(), t.Seats[r].DiscardRowY);
        EXPECT_EQ(t.Seats[r].ConcealedCount, 13);
    }
    EXPECT_EQ(t.SeenTiles[1][9], 1);
    EXPECT_EQ(t.SeenTiles[3][5], 1);
    EXPECT_EQ(t.SeenTiles[2][7], 1);

    // The client answered nothing but the login and keep-alives: the time-out play is a recording stand-in.
    for (const ServerFrame& f : turns.run.server.Recorded())
        EXPECT_TRUE(f[3] == 18 || f[3] == 24) << int(f[3]);
    EXPECT_FALSE(turns.run.s.trt.Ended());
}

}  // namespace
}  // namespace tovrak
