// The hand-start commands through the dispatcher: the names and winds, the hand start (held frames, flags,
// wall, dealer, dice, wall pointers, doublings, claim buttons), the wild tile, the dealer and state, the
// deal's groups and seat order, and the draw.
#include "protocol/HandStartCommands.h"

#include <gtest/gtest.h>

#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "dispatch/Dispatcher.h"
#include "frames/FrameBuilder.h"
#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "support/FakeAudioDevice.h"
#include "support/FrameDelivery.h"
#include "support/LobbySimProcess.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

// A laid-out client with the player's table, recording stand-ins for the rest, every sound effect playable,
// and four seats whose winds are known: own East, left South, top West, right North.
struct HandStart {
    HandStart() {
        c.commands = &PlayerCommands();
        test::PlayEveryEffect(c, audio);
        const std::uint8_t winds[4] = {Wind::East, Wind::South, Wind::West, Wind::North};
        for (int r = 0; r < 4; ++r) c.table.Seats[static_cast<std::size_t>(r)].Wind = winds[r];
    }

    // The frame arrives, is read and dispatched, as the receive task does it.
    void Dispatch(const ServerFrame& frame) {
        // Puts both ring positions back to the start, so a test can dispatch many frames without
        // the ring filling up or an earlier frame being read first.
        c.link.ReceiveRead = c.link.ReceiveWrite = 0;
        test::ReceiveAndDispatch(c, frame);
    }

    // Counts how often the effect's file was loaded by the fake device, comparing the end of the
    // path because the folder in front may vary. A sound that is switched off leaves no load
    // behind.
    int Effects(int sound) const {
        int n = 0;
        for (const QString& path : audio.Loads())
            n += path.endsWith(c.sound.SoundFiles[static_cast<std::size_t>(sound)]);
        return n;
    }

    // Keeps the log lines that begin with "Receive", in order. This takes in both ReceiveTiles and
    // ReceiveWatchedTiles, so a test also sees which table the tiles went to.
    std::vector<std::string> Deliveries() const {
        std::vector<std::string> got;
        for (const std::string& line : s.log.lines)
            if (line.rfind("Receive", 0) == 0) got.push_back(line);
        return got;
    }

    test::FakeAudio audio;  // outlives the client's sound buffer
    test::SessionClient s;
    // Bound to the client inside s, so it has to stay declared after it.
    Client& c = s.c;
};

// --- The hand start -----------------------------------------------------------------------------------

TEST(HandStart, MarksTheDealerRollsTheDiceAndPlacesTheWallPointers) {
    struct Case {
        std::uint8_t wind;
        int seat;
        std::int16_t front, back;
    };
    // The front pointer is 2t with t = ((seat + 13 - first roll) And 3) x 17 + the sum of the four
    // dice, and the back pointer is 2 less. For seat 0 with dice 3, 4, 2, 5: (13 - 7) And 3 = 2, 2
    // x 17 + 14 = 48, so front 96 and back 94. Seat 2 gives 8 And 3 = 0, t = 14 and front 28.
    const Case cases[] = {{Wind::East, 0, 96, 94},
                          {Wind::South, 1, 130, 128},
                          {Wind::West, 2, 28, 26},
                          {Wind::North, 3, 62, 60}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        // A new client for every dealer, so that the sleep total and the sound counts start from
        // zero.
        HandStart h;
        h.Dispatch(FrameBuilder(Command::HandStart).Seat(k.wind).Words(3, 4, 2, 5));
        for (int r = 0; r < 4; ++r) EXPECT_EQ(h.c.table.Seats[r].IsDealer, r == k.seat ? -1 : 0) << r;
        EXPECT_EQ(h.c.table.WallFront, k.front);
        EXPECT_EQ(h.c.table.WallBack, k.back);
        EXPECT_EQ(h.s.trt.clock.sleptMs, 1800);  // the two rolls' pauses
        EXPECT_EQ(h.Effects(Sound::Dice), 2);
        EXPECT_FALSE(h.s.trt.Ended());
    }
}

TEST(HandStart, ADieOfZeroCountsAsOneForTheWallToo) {
    HandStart h;
    // Both zeros of the first roll count as one, in the roll and in the sum of four: 1 + 1 + 2 + 3
    // = 7. Left as 0 they would give t = 1 x 17 + 5 = 22 and a front pointer of 44.
    h.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(0, 0, 2, 3));
    // t = ((0 + 13 - 2) And 3) x 17 + 7 = 58.
    EXPECT_EQ(h.c.table.WallFront, 116);
    EXPECT_EQ(h.c.table.WallBack, 114);
}

TEST(HandStart, WithoutASeatOfTheDealersWindNothingIsRolledAndThePointersStay) {
    // 0x0C names two winds at once: no seat has that wind, whole as it is compared.
    for (const int seatByte : {0x0C, 0x00, 0x30}) {
        SCOPED_TRACE(seatByte);
        HandStart h;
        // Values that no default would give, so the checks below can tell untouched pointers from
        // reset ones.
        h.c.table.WallFront = 77;
        h.c.table.WallBack = 75;
        // Shown beforehand, so that finding it hidden proves the claim buttons are reset even when
        // no dealer is found.
        h.c.controls.Operation[1].SetVisible(true);
        h.Dispatch(FrameBuilder(Command::HandStart).Seat(seatByte).Words(3, 4, 2, 5));
        for (int r = 0; r < 4; ++r) EXPECT_EQ(h.c.table.Seats[r].IsDealer, 0) << r;
        EXPECT_EQ(h.c.table.WallFront, 77);
        EXPECT_EQ(h.c.table.WallBack, 75);
        EXPECT_EQ(h.s.trt.clock.sleptMs, 0);
        EXPECT_EQ(h.Effects(Sound::Dice), 0);
        // The rest of the hand start happens all the same.
        EXPECT_TRUE(h.c.controls.MJ_Image[143].Visible());
        EXPECT_FALSE(h.c.controls.Operation[1].Visible());
        EXPECT_EQ(h.c.table.HandInProgress, -1);
    }
}

TEST(HandStart, SetsTheHandsFlagsBuildsTheWallAndResetsTheClaimButtons) {
    HandStart h;
    Client& c = h.c;
    // The lobby has to be open before the frame comes, as its message is checked below.
    h.s.OpenLobby();
    // What follows puts each flag, counter and button in the opposite state to the one the hand
    // start should leave, so a step that is skipped shows up as a failed check.
    c.form.AutoContinue = -1;
    c.form.TableClosed = -1;
    c.form.GameStarted = 0;
    c.link.HoldLeaveFrames = -1;
    c.table.HandCounter = 4;
    c.table.SeenTiles[2][5] = 3;
    h.s.window->exitVisible = true;
    for (int i = 0; i < 4; ++i) c.controls.OK[i].SetVisible(true);
    for (int i = 0; i <= 4; ++i) {
        c.controls.Operation[i].SetVisible(true);
        c.controls.Operation[i].SetEnabled(true);
    }

    h.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::South).Words(1, 2, 3, 4));

    EXPECT_EQ(c.link.HoldLeaveFrames, 0);
    // This flag becomes 1, not -1 like most of its neighbours, so a comparison with -1 elsewhere
    // would miss it.
    EXPECT_EQ(c.form.GameStarted, 1);
    EXPECT_EQ(c.form.AutoContinue, 0);
    EXPECT_EQ(c.form.LeaveNoticeArmed, -1);
    EXPECT_FALSE(h.s.window->exitVisible);
    EXPECT_EQ(c.form.TableClosed, 0);
    EXPECT_EQ(c.form.NewHandResetDone, 0);  // the player's reset went with the ready
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Blink], -1);
    EXPECT_EQ(c.scheduler.TaskTicks[Task::Blink], 0);
    EXPECT_EQ(c.table.HandInProgress, -1);
    EXPECT_EQ(c.form.HandSheetPending, -1);
    EXPECT_EQ(c.table.HandCounter, 5);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(c.controls.OK[i].Visible()) << i;
    for (int i = 0; i < TileCount; ++i) EXPECT_TRUE(c.controls.MJ_Image[i].Visible()) << i;
    EXPECT_EQ(h.Effects(Sound::Shuffle), 1);
    EXPECT_TRUE(h.s.LobbyGot(0x467));
    for (Sprite* s : {&c.controls.ZhiNan, &c.controls.Host, &c.controls.Zhuang}) EXPECT_TRUE(s->Visible());
    // The dealer's wind must end as the topmost sprite. The wall's tiles are made visible in the
    // same hand start, and anything raised after it would cover it.
    EXPECT_EQ(c.controls.Pic1.ZOrderOf(c.controls.Zhuang), c.controls.Pic1.SpriteCount() - 1);
    for (const auto& suit : c.table.SeenTiles)
        for (const std::int16_t n : suit) EXPECT_EQ(n, 0);
    for (int i = 0; i <= 4; ++i) {
        const Sprite& button = c.controls.Operation[i];
        EXPECT_FALSE(button.Visible()) << i;
        EXPECT_FALSE(button.Enabled()) << i;
        // The buttons' pictures lie three apart, and the reset picks the first of each group:
        // button 2 takes picture index 6.
        EXPECT_EQ(button.PictureId(), c.pictures.ClaimButtonImageIds(3 * i)) << i;
    }
    EXPECT_FALSE(h.s.trt.Ended());
}

TEST(HandStart, SendsTheHeldPluginFramesWhoseHoldIsOverWithTheOwnWind) {
    HandStart h;
    LinkState& link = h.c.link;
    link.SessionBytes = {0x12, 0x34};
    // Both frames are built with the North wind, while the own seat is East. The seat byte of the
    // sent frame shows that the wind is written again when the frame is released.
    link.HeldFrameA = FrameBuilder(Command::PluginRequest).Seat(Wind::North).Words(1033);
    link.HoldFlagA = 0;  // caught, hold over: goes out
    link.HeldFrameB = FrameBuilder(Command::PluginRequest).Seat(Wind::North).Words(3090);
    link.HoldFlagB = -1;  // still held

    h.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(1, 1, 1, 1).Session(0x12, 0x34));

    // One frame can be taken and the second attempt fails, so B was not sent along with A.
    ServerFrame sent{};
    ASSERT_TRUE(TakeSendFrame(link, sent));
    EXPECT_EQ(sent[3], ByteOf(Command::PluginRequest));
    EXPECT_EQ(sent[6], Wind::East);
    // The held frame was built without session bytes; they are filled in from the link on the way
    // out.
    EXPECT_EQ(sent[260], 0x12);
    EXPECT_FALSE(TakeSendFrame(link, sent));
    EXPECT_EQ(link.HeldFrameA[3], 0);
    // The code byte is still in the slot, so frame B waits with its hold unchanged, while slot A
    // was emptied.
    EXPECT_EQ(link.HeldFrameB[3], 45);
    EXPECT_EQ(link.HoldFlagA, 0);
    EXPECT_EQ(link.HoldFlagB, -1);
}

TEST(HandStart, AWatchedTableIsResetHere) {
    HandStart h;
    h.c.modes.ObserverMode = -1;
    h.c.commands = &ObserverCommands();
    // A dealer mark and a name left from the hand before. An observer has no ready step that would
    // have cleared them, so the hand start does it.
    h.c.table.Seats[2].IsDealer = -1;
    h.c.table.NamesByWind[1] = "bob";
    h.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(1, 1, 1, 1));
    EXPECT_EQ(h.c.form.NewHandResetDone, -1);
    EXPECT_TRUE(h.c.table.NamesByWind[1].isEmpty());
    EXPECT_EQ(h.c.table.Seats[2].IsDealer, 0);
    // The reset has to run before the dealer is marked; the other way round it would wipe the new
    // mark at seat 0.
    EXPECT_EQ(h.c.table.Seats[0].IsDealer, -1);
}

TEST(HandStart, TheDiceDoublingShowsTheSecondRollAndItsSum) {
    HandStart h;
    Client& c = h.c;
    // Byte 20 switches the dice doubling on. The panel uses the second roll, 3 and 4: the sum 7 is
    // the caption, and the faces become picture indexes 2 and 3, as the index is the face minus
    // one.
    h.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(2, 5, 3, 4).U8(20, 1));
    EXPECT_EQ(c.table.DiceDoubling, 1);
    EXPECT_EQ(c.controls.lblDifen.Caption(), QStringLiteral("7"));
    EXPECT_TRUE(c.controls.lblDifen.Visible());
    EXPECT_TRUE(c.controls.imgBeishu.Visible());
    EXPECT_EQ(c.controls.imgsezi[0].PictureId(), c.pictures.SmallDiceImageIds(2));
    EXPECT_EQ(c.controls.imgsezi[1].PictureId(), c.pictures.SmallDiceImageIds(3));
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(c.controls.imgsezi[i].Visible());
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(c.controls.lbfont[i].Visible());

    // Without it, the rule labels take the panel's place (still hidden until a profile shows them).
    HandStart plain;
    plain.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(2, 5, 3, 4));
    const TableControls& w = plain.c.controls;
    for (const Sprite* s : {&w.lblDifen, &w.imgBeishu, &w.imgsezi[0], &w.imgsezi[1]})
        EXPECT_FALSE(s->Visible());
    const int top = w.Pic1.SpriteCount() - 1;
    // The last rule label sits directly under the dealer's wind, so the labels are raised first
    // and the wind after them.
    EXPECT_EQ(w.Pic1.ZOrderOf(w.lbfont[2]), top - 1);  // only the dealer's wind comes above them
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(w.lbfont[i].Visible());
}

TEST(HandStart, DoublingDiceWithoutAFaceShowTheNearestFace) {
    // No seat has the dealer's wind, so nothing turns the 0 into 1 before the small dice are shown.
    HandStart h;
    // The second roll is 9 and 0. The caption shows the plain sum 9, but the picture index is
    // limited to 0 to 5: 9 - 1 = 8 becomes 5, and 0 - 1 = -1 becomes 0.
    h.Dispatch(FrameBuilder(Command::HandStart).Seat(0x0C).Words(2, 5, 9, 0).U8(20, 1));
    EXPECT_FALSE(h.s.trt.Ended());
    EXPECT_EQ(h.c.controls.lblDifen.Caption(), QStringLiteral("9"));
    EXPECT_EQ(h.c.controls.imgsezi[0].PictureId(), h.c.pictures.SmallDiceImageIds(5));
    EXPECT_EQ(h.c.controls.imgsezi[1].PictureId(), h.c.pictures.SmallDiceImageIds(0));
}

TEST(HandStart, TheWealthDoublingTakesItsFactorFromTheLabel) {
    HandStart h;
    h.c.table.WealthDoubling = 20;
    h.c.controls.lbwealth.SetCaption(QStringLiteral("20"));
    h.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(1, 1, 1, 1));
    // The wall's reset has put the label back to 1 by then.
    EXPECT_EQ(h.c.table.WealthText, QStringLiteral("1"));
    EXPECT_EQ(h.c.controls.lbwealth.Caption(), QStringLiteral("1"));
    EXPECT_TRUE(h.c.controls.Imgwealth.Visible());
    EXPECT_TRUE(h.c.controls.lbwealth.Visible());

    HandStart none;
    // Shown beforehand, so the check proves that a hand without the doubling hides the picture and
    // the label and doesn't just leave them as they were.
    none.c.controls.Imgwealth.SetVisible(true);
    none.c.controls.lbwealth.SetVisible(true);
    none.Dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(1, 1, 1, 1));
    EXPECT_FALSE(none.c.controls.Imgwealth.Visible());
    EXPECT_FALSE(none.c.controls.lbwealth.Visible());
}

// --- Names and winds ----------------------------------------------------------------------------------

ServerFrame NameFrame(std::uint8_t wind, const QByteArray& name) {
    return FrameBuilder(Command::PlayerName).Seat(wind).Bytes(16, name);
}

TEST(PlayerName, TheFourthNameGivesEverySeatItsWindAndName) {
    HandStart h;
    Client& c = h.c;
    // The own name is held as GBK bytes, the form in which it comes in the frame, so names are
    // matched byte by byte without decoding.
    const QByteArray own = ToAnsi(QStringLiteral("东风小王"));
    // Clears the winds set by the constructor; otherwise the seats would look assigned before the
    // fourth name.
    for (SeatState& seat : c.table.Seats) seat.Wind = 0;
    c.table.Own().Name = own;
    c.timers.TimerKeepAlive->SetEnabled(true);
    c.scheduler.TaskFlag[Task::Gate] = -1;
    c.table.HandCounter = 3;
    c.controls.OK[2].SetVisible(true);
    c.form.ButtonFlags[2] = 0;

    const std::pair<std::uint8_t, QByteArray> names[] = {
        {Wind::East, "alice"}, {Wind::South, own}, {Wind::West, "bob"}, {Wind::North, "carol"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Set again in every round, because each name frame puts the hand counter back to 0, not
        // just the first or the fourth.
        c.table.HandCounter = 3;
        h.Dispatch(NameFrame(names[i].first, names[i].second));
        EXPECT_EQ(c.table.HandCounter, 0);
        // The count goes 1, 2, 3 and returns to 0 with the fourth name, so a new set of names can
        // follow without another reset.
        EXPECT_EQ(c.table.NameCount, i < 3 ? i + 1 : 0);
        EXPECT_EQ(c.form.SeatDrawPending, -1);
        EXPECT_FALSE(c.timers.TimerKeepAlive->Enabled());
        EXPECT_EQ(c.scheduler.TaskFlag[Task::Gate], 0);
        EXPECT_FALSE(c.controls.OK[2].Visible());
        // Until the fourth name has come, the own wind is unknown and no seat may be given one.
        if (i < 3) {
            EXPECT_EQ(c.table.Own().Wind, 0);
            EXPECT_EQ(c.form.ButtonFlags[2], 0);
        }
    }
    // Own South: the left seat is West, the top North, the right East.
    const std::uint8_t winds[4] = {Wind::South, Wind::West, Wind::North, Wind::East};
    const QByteArray seated[4] = {own, "bob", "carol", "alice"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(c.table.Seats[r].Wind, winds[r]) << r;
        EXPECT_EQ(c.table.Seats[r].Name, seated[r]) << r;
    }
    EXPECT_EQ(c.controls.AnNiu[2].PictureId(), c.pictures.ButtonImageIds(6));
    EXPECT_EQ(c.form.ButtonFlags[2], -1);
}

TEST(PlayerName, TwoSeatsWithTheOwnNameGiveTheHigherWindAndNoneChangesNothing) {
    HandStart h;
    Client& c = h.c;
    c.table.Own().Name = "dup";
    for (const auto& [wind, name] : std::vector<std::pair<std::uint8_t, QByteArray>>{
             {Wind::North, "dup"}, {Wind::West, "x"}, {Wind::South, "dup"}, {Wind::East, "y"}})
        h.Dispatch(NameFrame(wind, name));
    // The own name came with North (1) and with South (4), and the higher value is taken. The left
    // seat is then West, whose name is "x".
    EXPECT_EQ(c.table.Own().Wind, Wind::South);
    EXPECT_EQ(c.table.Seats[1].Name, QByteArray("x"));

    HandStart none;
    none.c.table.Own().Name = "nobody";
    for (const std::uint8_t wind : {Wind::North, Wind::West, Wind::South, Wind::East})
        none.Dispatch(NameFrame(wind, "someone"));
    const std::uint8_t unchanged[4] = {Wind::East, Wind::South, Wind::West, Wind::North};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(none.c.table.Seats[r].Wind, unchanged[r]) << r;
        // Seat 0 is left out because the test itself gave it a name; the other three must still be
        // without one.
        EXPECT_TRUE(none.c.table.Seats[r].Name.isEmpty() || r == 0) << r;
    }
    // The count starts over even when no name matched, so the next four names get a new try.
    EXPECT_EQ(none.c.table.NameCount, 0);
}

TEST(PlayerName, AWatchedTableKeepsItsKeepAliveAndTheRunningPluginForgetsTheOtherSeats) {
    HandStart h;
    Client& c = h.c;
    c.modes.ObserverMode = -1;
    c.commands = &ObserverCommands();
    c.timers.TimerKeepAlive->SetEnabled(true);
    auto& plugin = h.s.StartProps();
    for (const std::uint8_t wind : {Wind::North, Wind::West, Wind::South, Wind::East})
        h.Dispatch(NameFrame(wind, "someone"));
    EXPECT_TRUE(c.timers.TimerKeepAlive->Enabled());
    // The own seat, 0, is not cleared; the plug-in forgets seats 1 to 3.
    EXPECT_EQ(plugin.clearedUsers, (std::vector<std::int16_t>{1, 2, 3}));

    HandStart off;
    // The plug-in is there but not running, and in that state it must not be called.
    auto& idle = off.s.StartProps(0);
    for (const std::uint8_t wind : {Wind::North, Wind::West, Wind::South, Wind::East})
        off.Dispatch(NameFrame(wind, "someone"));
    EXPECT_TRUE(idle.clearedUsers.empty());
}

// --- Wild tile, dealer and state ----------------------------------------------------------------------

TEST(WildTile, NamesTheWildTileAndItsIndicatorAndDrawsNothing) {
    HandStart h;
    // Only the low byte of each word names a tile: 0x125 gives 0x25 and 0x0224 gives 0x24.
    h.Dispatch(FrameBuilder(Command::WildTile).Words(0, 0, 0x125, 0x0224));
    EXPECT_EQ(h.c.table.WildTile, 0x25);
    EXPECT_EQ(h.c.table.WildIndicatorTile, 0x24);
    EXPECT_FALSE(h.c.controls.DN_Image.Visible());
}

TEST(DealerAndState, ResetsTheTableAndRecordsTheDealerTheDiceAndTheWildTile) {
    // The third row has an extra bit in the seat byte: 0x14 is stored as dealer 4. Unlike the hand
    // start, which compares the whole byte, this command ignores that bit.
    const struct {
        int seatByte;
        std::uint8_t dealer;
        const char* caption;
    } cases[] = {{0x01, 1, "北"}, {0x02, 2, "西"}, {0x14, 4, "南"}, {0x08, 8, "东"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caption);
        HandStart h;
        Client& c = h.c;
        // A dealer mark, a name and a visible tile from an earlier hand, to show that the table is
        // reset before the new values are recorded.
        c.table.Seats[1].IsDealer = -1;
        c.table.NamesByWind[2] = "bob";
        c.controls.MJ_Image[7].SetVisible(true);
        h.Dispatch(FrameBuilder(Command::DealerAndState).Seat(k.seatByte).Words(5, 6, 0x17, 0x16));
        for (int i = 0; i <= 2; ++i) {
            EXPECT_EQ(c.form.ButtonFlags[i], -1);
            EXPECT_FALSE(c.controls.AnNiu[i].Enabled());
            // Each button has two neighbouring pictures here, and the odd one goes with the
            // disabled state: indexes 1, 3 and 5.
            EXPECT_EQ(c.controls.AnNiu[i].PictureId(), c.pictures.ButtonImageIds(2 * i + 1));
        }
        EXPECT_EQ(c.form.NewHandResetDone, -1);
        EXPECT_EQ(c.table.Seats[1].IsDealer, 0);
        EXPECT_TRUE(c.table.NamesByWind[2].isEmpty());
        EXPECT_FALSE(c.controls.MJ_Image[7].Visible());
        EXPECT_EQ(c.controls.Zhuang.Caption(), QString::fromUtf8(k.caption));
        EXPECT_TRUE(c.controls.Host.Visible());
        EXPECT_TRUE(c.controls.Zhuang.Visible());
        EXPECT_EQ(c.table.Dealer, k.dealer);
        EXPECT_EQ(c.table.Dice, (std::array<std::int16_t, 2>{5, 6}));
        EXPECT_EQ(c.table.WildTile, 0x17);
        EXPECT_EQ(c.table.WildIndicatorTile, 0x16);
    }
}

// --- The deal and the draw ----------------------------------------------------------------------------

ServerFrame DealFrame(std::uint8_t seat, int tilesPerSeat) {
    FrameBuilder f(1);
    f.Seat(seat).Words(0, tilesPerSeat);
    // Twelve big-endian words fill bytes 16 to 39 with the tiles 0x41 to 0x4C, so a tile's value
    // tells its place in the frame.
    for (int i = 0; i < 12; ++i) f.BE16(16 + 2 * i, 0x41 + i);
    // Past the twelve tile words: never read as tiles.
    for (int at = 40; at < 56; ++at) f.U8(at, 0xEE);
    return f;
}

TEST(DealGroups, FromTheTilesPerSeatButNeverPastTheTwelveWords) {
    // The values equal n / 4 - 1 rounded half to even, plus one, with a limit of 3. For 6 that is
    // 0.5, rounded to 0, so 1 group; for 10 it is 1.5, rounded to 2, so 3 groups; 16 would give 4
    // and is cut to 3. Ordinary rounding would give 6 tiles a second group.
    const int expected[17] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
    for (int n = 0; n <= 16; ++n) EXPECT_EQ(DealGroups(n), expected[n]) << n;
    EXPECT_EQ(DealGroups(255), 3);
}

TEST(Deal, TheOwnFrameGivesEverySeatFourTilesPerGroupOwnSeatFirst) {
    HandStart h;
    h.c.table.DiscardTaken = -1;
    h.Dispatch(DealFrame(Wind::East, 13));
    // Own East, then by rising wind index: North (right), West (top), South (left).
    std::vector<std::string> expected;
    // The groups form the outer loop: the four seats take their first four tiles before a second
    // group begins. Group k starts at 0x41 + 4k, so the second one is 45 46 47 48 in hexadecimal.
    for (int k = 0; k < 3; ++k) {
        char words[32];
        std::snprintf(words, sizeof words, " 4 %x %x %x %x", 0x41 + 4 * k, 0x42 + 4 * k, 0x43 + 4 * k,
                      0x44 + 4 * k);
        for (const int seat : {8, 1, 2, 4})
            expected.push_back("ReceiveTiles " + std::to_string(seat) + words);
    }
    EXPECT_EQ(h.Deliveries(), expected);
    // One sound for each delivery, 3 groups x 4 seats, and not one for each tile.
    EXPECT_EQ(h.Effects(Sound::Draw), 12);
    EXPECT_EQ(h.c.table.DiscardTaken, 0);
    EXPECT_FALSE(h.s.trt.Ended());
}

TEST(Deal, AnotherSeatsFrameDealsTheSameWayWithBacksOnly) {
    HandStart h;
    // Own seat West (2), so the order starts there and goes on with 4, 8 and 1. The frame belongs
    // to North, but the order follows the own seat and not the frame's.
    h.c.table.Own().Wind = Wind::West;
    h.Dispatch(DealFrame(Wind::North, 8));
    // A tile of 0 stands for a back. The values in another seat's frame are not passed on, not
    // even for that seat.
    const std::vector<std::string> group = {"ReceiveTiles 2 4 0 0 0 0", "ReceiveTiles 4 4 0 0 0 0",
                                            "ReceiveTiles 8 4 0 0 0 0", "ReceiveTiles 1 4 0 0 0 0"};
    std::vector<std::string> expected = group;
    expected.insert(expected.end(), group.begin(), group.end());
    EXPECT_EQ(h.Deliveries(), expected);
}

TEST(Deal, TheGroupsFollowDataWordOneUpToThreeAndNoFurther) {
    for (const int n : {0, 1, 2, 6, 7, 10, 14, 15, 16, 200}) {
        SCOPED_TRACE(n);
        HandStart h;
        h.Dispatch(DealFrame(Wind::East, n));
        const std::vector<std::string> got = h.Deliveries();
        // For 200 this is 12 deliveries, the same as for 10: a large count in the frame must not
        // lead the reading past the tile words.
        EXPECT_EQ(static_cast<int>(got.size()), 4 * DealGroups(n));
        for (const std::string& line : got) EXPECT_EQ(line.find("ee"), std::string::npos) << line;
        EXPECT_FALSE(h.s.trt.Ended());
    }
}

TEST(Deal, IsSilentWithSoundsOffAndGoesToTheWatchedTableInObserverMode) {
    HandStart h;
    h.c.sound.SoundOn = false;
    h.c.modes.ObserverMode = -1;
    h.c.commands = &ObserverCommands();
    // In observer mode the four seats get the same face-up tiles from the frame, and they go
    // through ReceiveWatchedTiles.
    h.Dispatch(DealFrame(Wind::East, 4));
    EXPECT_EQ(h.Deliveries(),
              (std::vector<std::string>{
                  "ReceiveWatchedTiles 8 4 41 42 43 44", "ReceiveWatchedTiles 1 4 41 42 43 44",
                  "ReceiveWatchedTiles 2 4 41 42 43 44", "ReceiveWatchedTiles 4 4 41 42 43 44"}));
    EXPECT_EQ(h.Effects(Sound::Draw), 0);
}

TEST(Deal, TheFirstDealOfAHandPutsTheLastTreasureBoxesAway) {
    HandStart h;
    h.s.StartProps();
    h.Dispatch(DealFrame(Wind::East, 4));
    // The own seat holds no tiles yet, which is how the first deal of a hand is recognised.
    EXPECT_EQ(h.s.log.Count("HideBoxes"), 1);

    HandStart later;
    later.s.StartProps();
    // Four tiles already in the own hand make this a later deal, so boxes on show must stay.
    later.c.table.Own().ConcealedCount = 4;
    later.Dispatch(DealFrame(Wind::East, 4));
    EXPECT_EQ(later.s.log.Count("HideBoxes"), 0);

    HandStart noProps;
    noProps.Dispatch(DealFrame(Wind::East, 4));
    EXPECT_EQ(noProps.s.log.Count("HideBoxes"), 0);
}

TEST(Draw, HandsTheTileOnStopsTheReadyCountdownAndKeepsBubblesOnTop) {
    HandStart h;
    Client& c = h.c;
    c.form.KoupaiShown = -1;
    c.scheduler.Arm(Task::ReadyCountdown);
    c.controls.Speak[1].SetVisible(true);
    c.controls.tsSpeak[2].SetVisible(true);
    // Raises the tiles over the bubbles, so the bubbles can only end on top if the draw raises
    // them again.
    for (int i = 0; i < TileCount; ++i) c.controls.MJ_Image[i].BringToFront();

    h.Dispatch(FrameBuilder(Command::Draw).Seat(Wind::North).Words(0, 0, 0, 0x27));

    // The drawn tile comes in data word 3 and is handed on as the last of the four values with a
    // count of 1. It is passed on as sent even though North is not the own seat.
    EXPECT_EQ(h.Deliveries(), std::vector<std::string>{"ReceiveTiles 1 1 0 0 0 27"});
    EXPECT_EQ(c.form.KoupaiShown, 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
    const SpriteLayer& table = c.controls.Pic1;
    const int top = table.SpriteCount() - 1;
    // The visible bubbles are raised in order, Speak before tsSpeak, which puts the tsSpeak one on
    // top. A hidden bubble is not raised and stays below the tiles.
    EXPECT_EQ(table.ZOrderOf(c.controls.Speak[1]), top - 1);
    EXPECT_EQ(table.ZOrderOf(c.controls.tsSpeak[2]), top);
    EXPECT_LT(table.ZOrderOf(c.controls.Speak[0]), table.ZOrderOf(c.controls.MJ_Image[0]));

    HandStart watched;
    watched.c.modes.ObserverMode = -1;
    watched.c.commands = &ObserverCommands();
    watched.Dispatch(FrameBuilder(Command::Draw).Seat(Wind::East).Words(0, 0, 0, 0x11));
    EXPECT_EQ(watched.Deliveries(), std::vector<std::string>{"ReceiveWatchedTiles 8 1 0 0 0 11"});
}

}  // namespace
}  // namespace tovrak
