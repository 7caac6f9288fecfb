// The new-hand resets: the wall's golden geometry and drawing order at both scales, the seats' origins, what
// each reset clears and what it leaves, and the frames dropped with the rings.
#include "actions/NewHandReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frames/FrameBuilder.h"
#include "protocol/FrameCodec.h"
#include "support/FakeClient.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

constexpr float Small = 0.78125f;

// A client whose table window is laid out at the given scale, as start-up leaves it.
struct Table {
    explicit Table(float scale = 1.0f) {
        c.table.ScaleX = c.table.ScaleY = scale;
        InitImageIds(c.pictures, scale);
        tc.LoadDesignPictures();
        StartLayout(c);
        LayoutTable2(c.View());
    }
    Sprite& Tile(int i) const { return c.controls.MJ_Image[i]; }
    int Z(int image) const { return c.controls.Pic1.ZOrderOf(Tile(image)); }

    test::TestClient tc;
    Client& c = tc.c;
};

struct Place {
    int image;
    float left, top, width, height;
};

void ExpectWall(const Table& t, const std::vector<Place>& places) {
    for (const Place& p : places) {
        SCOPED_TRACE("MJ_Image(" + std::to_string(p.image) + ")");
        const Sprite& s = t.Tile(p.image);
        // Single precision, as the controls keep it: 809 + 0.4 x 36 is 823.4 to within a float's step.
        EXPECT_NEAR(s.Left(), p.left, 1e-3);
        EXPECT_NEAR(s.Top(), p.top, 1e-3);
        EXPECT_EQ(s.Width(), p.width);
        EXPECT_EQ(s.Height(), p.height);
        EXPECT_FALSE(s.Visible()) << "the wall shows only when it is built";
    }
}

TEST(ResetTableAndBuildWall, WallEndsOnTheNormalScreen) {
    Table t;
    ResetTableAndBuildWall(t.c);
    ExpectWall(t, {
                      // Bottom side, right to left; the second tile of a stack 22 lower.
                      {0, 823.4f, 476, 36, 50},
                      {1, 823.4f, 498, 36, 50},
                      {2, 787.4f, 476, 36, 50},
                      {34, 211.4f, 476, 36, 50},
                      {35, 211.4f, 498, 36, 50},
                      // Left side, climbing and leaning right.
                      {36, 164, 476, 48, 35},
                      {37, 164, 496, 48, 35},
                      {38, 168, 461, 48, 35},
                      {70, 232, 221, 48, 35},
                      {71, 232, 241, 48, 35},
                      // Top side, left to right.
                      {72, 236, 192, 30, 36},
                      {73, 236, 208, 30, 36},
                      {74, 266, 192, 30, 36},
                      {106, 746, 192, 30, 36},
                      {107, 746, 208, 30, 36},
                      // Right side, descending and leaning right.
                      {108, 748, 207, 48, 35},
                      {109, 748, 227, 48, 35},
                      {110, 752, 222, 48, 35},
                      {142, 816, 462, 48, 35},
                      {143, 816, 482, 48, 35},
                  });
}

TEST(ResetTableAndBuildWall, WallEndsOnTheSmallScreen) {
    Table t(Small);
    ResetTableAndBuildWall(t.c);
    // 36 x 0.78125 = 28.125 and 30 x 0.78125 = 23.4375 round down; 48 x 0.78125 = 37.5 goes to even 38.
    EXPECT_EQ(t.c.table.TileWidth, (std::array<std::int16_t, 4>{28, 38, 23, 38}));
    EXPECT_EQ(t.c.table.TileHeight, (std::array<std::int16_t, 4>{39, 27, 28, 27}));
    ExpectWall(t, {
                      // 809 x 0.78125 + 0.4 x 28, then 28 to the left per stack.
                      {0, 643.23125f, 371.875f, 28, 39},
                      {1, 643.23125f, 389.0625f, 28, 39},
                      {34, 167.23125f, 371.875f, 28, 39},
                      {35, 167.23125f, 389.0625f, 28, 39},
                      {36, 128.125f, 371.875f, 38, 27},
                      {37, 128.125f, 387.5f, 38, 27},
                      {70, 181.25f, 172.65625f, 38, 27},
                      {71, 181.25f, 188.28125f, 38, 27},
                      {72, 184.375f, 150, 23, 28},
                      {73, 184.375f, 162.5f, 23, 28},
                      {106, 575.375f, 150, 23, 28},
                      {108, 584.375f, 161.71875f, 38, 27},
                      {109, 584.375f, 177.34375f, 38, 27},
                      {142, 637.5f, 360.9375f, 38, 27},
                      {143, 637.5f, 376.5625f, 38, 27},
                  });
}

TEST(ResetTableAndBuildWall, SeatOriginsAreRoundedHalvesToEven) {
    struct Case {
        float scale;
        // hand X, Y and river X, Y per relative seat
        std::array<std::array<int, 4>, 4> origins;
    };
    const Case cases[] = {
        {1.0f, {{{19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}}}},
        // 560 x 0.78125 = 437.5 -> 438.
        {Small, {{{15, 441, 280, 342}, {127, 150, 224, 186}, {658, 95, 496, 186}, {736, 438, 592, 342}}}},
        // No screen has this scale; it shows the halves: 19 x 1.5 = 28.5 -> 28, 163 x 1.5 = 244.5 -> 244.
        {1.5f, {{{28, 846, 537, 657}, {244, 288, 430, 357}, {1263, 183, 952, 357}, {1413, 840, 1137, 657}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("scale " + std::to_string(k.scale));
        Table t(k.scale);
        for (SeatState& s : t.c.table.Seats) s.DiscardX = s.DiscardY = s.DiscardRowX = s.DiscardRowY = 999;
        ResetTableAndBuildWall(t.c);
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(seat));
            const SeatState& s = t.c.table.Seats[seat];
            EXPECT_EQ(s.HandX, k.origins[seat][0]);
            EXPECT_EQ(s.HandY, k.origins[seat][1]);
            EXPECT_EQ(s.DiscardX, k.origins[seat][2]);
            EXPECT_EQ(s.DiscardY, k.origins[seat][3]);
            EXPECT_EQ(s.DiscardRowX, s.DiscardX);
            EXPECT_EQ(s.DiscardRowY, s.DiscardY);
        }
    }
}

TEST(ResetTableAndBuildWall, DrawingOrderOfTheWall) {
    Table t;
    // The order must not depend on how the tiles were stacked before: shuffle them.
    for (int i = 0; i < TileCount; i += 3) t.Tile(i).BringToFront();
    for (int i = TileCount - 1; i >= 0; i -= 5) t.Tile(i).SendToBack();
    ResetTableAndBuildWall(t.c);

    // The last tiles brought to the front, bottom first: both side walls from their far end to their near end
    // (the left from stack 17 down to 0, the right from stack 0 up to 17), each stack's lower tile beneath
    // its upper one; then the corners. The warehouse button lies above them all.
    std::vector<int> top;
    for (int k = 0; k <= 17; ++k) top.insert(top.end(), {71 - 2 * k, 70 - 2 * k});
    for (int k = 0; k <= 17; ++k) top.insert(top.end(), {109 + 2 * k, 108 + 2 * k});
    top.insert(top.end(), {1, 0, 3, 2, 35, 34, 73, 75});
    const SpriteLayer& pic1 = t.c.controls.Pic1;
    const int n = pic1.SpriteCount();
    ASSERT_EQ(&pic1.SpriteAt(n - 1), &t.c.controls.Bank);
    for (std::size_t i = 0; i < top.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i) + " from the top of the wall's order");
        EXPECT_EQ(&pic1.SpriteAt(n - 1 - static_cast<int>(top.size()) + static_cast<int>(i)),
                  &t.Tile(top[i]));
    }

    // The rest keep the order of the stacking pass: along the bottom and the top side each stack lies over
    // the one before it, and its second tile over its first.
    for (int k = 2; k <= 16; ++k) {
        SCOPED_TRACE("bottom stack " + std::to_string(k));
        EXPECT_LT(t.Z(2 * k), t.Z(2 * k + 1));
        EXPECT_LT(t.Z(2 * k + 1), t.Z(2 * k + 2));
    }
    for (int k = 2; k <= 17; ++k) {
        SCOPED_TRACE("top stack " + std::to_string(k));
        EXPECT_LT(t.Z(72 + 2 * k), t.Z(73 + 2 * k));
        if (k > 2) {
            EXPECT_LT(t.Z(71 + 2 * k), t.Z(72 + 2 * k)) << "over the stack before";
        }
    }
}

// Fills every per-hand field that a reset touches with something left over from a hand.
void DirtyHand(Client& c) {
    TableState& t = c.table;
    for (int seat = 0; seat < 4; ++seat) {
        SeatState& s = t.Seats[seat];
        s.HandCoins = 120;
        s.IsDealer = -1;
        for (int k = 0; k < SlotCount; ++k)
            s.Slots[k] = {SlotPeng, 0x23, static_cast<std::int16_t>(k + 36 * seat)};
        s.FirstConcealedSlot = 7;
        s.ConcealedCount = 11;
        s.WildCount = 2;
        s.RedAsideCount = 1;
        s.WildAsideCount = 1;
        s.MeldWriteIndex = 9;
        s.Wind = Wind::East;
        s.Name = "player";
        c.results.HandResult[seat].fill(7);
        c.results.HandScore[seat] = 3.5;
        t.NamesByWind[seat] = "name";
        c.link.PlayerInfo[seat].DialectCode = QStringLiteral("00");
    }
    t.WildTile = 0x21;
    t.ReplacementDraw = 0;
    t.DiscardDue = -1;
    t.NameCount = 3;
    t.RevealedTiles[2][5] = 0x11;
    t.RightRiverImages = {1, 2, 3, 40};
    t.RightRiverCount = 4;
    t.AsideImages[1][4] = 20;
    t.Winner = 2;
    t.SettleFrameCount = 4;
    t.HandInProgress = -1;
    t.LastDiscardImage = 17;
    t.RiverLaidImage = 17;
    t.BlinkPrevImage = 18;
    t.LeftFlowerImages[11] = 5;
    t.FlowersShown[3] = 2;
    t.ReceivedSeat = 1;
    t.RightFlowerImages[0] = 9;
    t.RightFlowerCount = 1;
    t.GangLog.kind[15][3] = 16;
    t.GangLog.tile[0] = 0x31;
    t.GangLog.discarder[15] = 2;
    t.GangLog.count = 16;
    t.WallFront = 37;
    c.sound.VoiceFolder = QStringLiteral("/elsewhere/");
}

// After both resets no seat has a slot in use, whichever ran first.
void ExpectNoSlotInUse(const Client& c) {
    for (const SeatState& s : c.table.Seats)
        for (const TileSlot& slot : s.Slots)
            EXPECT_EQ((std::array{slot.State, slot.Tile, slot.Image}),
                      (std::array<std::int16_t, 3>{0, 0, -1}));
}

TEST(ResetSeats, ClearsTheSeatRecordsAndLeavesTheTileCodes) {
    Table t;
    Client& c = t.c;
    DirtyHand(c);
    ResetSeats(c);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const SeatState& s = c.table.Seats[seat];
        EXPECT_EQ(s.HandCoins, 0);
        EXPECT_EQ(s.IsDealer, 0);
        for (const TileSlot& slot : s.Slots) {
            EXPECT_EQ(slot.State, SlotEmpty);
            EXPECT_EQ(slot.Image, -1);
            EXPECT_EQ(slot.Tile, 0x23) << "the codes stay until the hand data are reset";
        }
        EXPECT_EQ(s.FirstConcealedSlot, 4);
        EXPECT_EQ(s.ConcealedCount, 0);
        EXPECT_EQ(s.WildCount, 0);
        EXPECT_EQ(s.RedAsideCount, 0);
        EXPECT_EQ(s.WildAsideCount, 0);
        EXPECT_EQ(s.MeldWriteIndex, seat == 0 ? 3 : 4);
        EXPECT_EQ(s.Wind, Wind::East) << "the seats keep their players";
        EXPECT_EQ(s.Name, "player");
        EXPECT_EQ(c.results.HandResult[seat][16], 0);
        EXPECT_EQ(c.results.HandResult[seat][15], 7) << "only field 16 is cleared";
        EXPECT_EQ(c.results.HandResult[seat][21], 7);
        EXPECT_EQ(c.results.HandScore[seat], 0);
        EXPECT_TRUE(c.table.NamesByWind[seat].isEmpty());
    }
    const TableState& h = c.table;
    EXPECT_EQ(h.WildTile, -1);
    EXPECT_EQ(h.ReplacementDraw, -1);
    EXPECT_EQ(h.DiscardDue, 0);
    EXPECT_EQ(h.NameCount, 0);
    EXPECT_EQ(h.RevealedTiles[2][5], 0);
    EXPECT_TRUE(h.RightRiverImages.empty());
    EXPECT_EQ(h.RightRiverCount, 0);
    EXPECT_EQ(h.AsideImages[1][4], 0);
    EXPECT_EQ(h.Winner, -1);
    EXPECT_EQ(h.SettleFrameCount, 0);
    EXPECT_EQ(h.HandInProgress, 0);
    // What the hand data reset owns stays.
    EXPECT_EQ(h.LastDiscardImage, 17);
    EXPECT_EQ(h.GangLog.count, 16);
    EXPECT_EQ(h.ReceivedSeat, 1);

    ResetHandData(c);
    ExpectNoSlotInUse(c);
}

TEST(ResetHandData, ClearsTheTileDataAndLeavesTheSlotStates) {
    for (const bool observer : {false, true}) {
        SCOPED_TRACE(observer ? "observer" : "player");
        Table t(Small);
        Client& c = t.c;
        DirtyHand(c);
        TableControls& w = c.controls;
        for (int i = 0; i < TileCount; ++i) SetTileImage(c.View(), i, 8);
        for (int i = 0; i <= 4; ++i) {
            w.Operation[i].SetEnabled(true);
            w.Operation[i].SetVisible(true);
        }
        w.DN_Image.SetVisible(true);
        w.Zhuang.SetCaption(QStringLiteral("东"));

        // A watched table resets the hand records alone.
        if (observer)
            ResetHandRecords(c);
        else
            ResetHandData(c);

        const TableState& h = c.table;
        EXPECT_EQ(h.LastDiscardImage, -1);
        EXPECT_EQ(h.RiverLaidImage, -1);
        EXPECT_EQ(h.BlinkPrevImage, -1);
        EXPECT_EQ(h.TileWidth, (std::array<std::int16_t, 4>{28, 38, 23, 38}));
        EXPECT_EQ(h.TileHeight, (std::array<std::int16_t, 4>{39, 27, 28, 27}));
        for (int i = 0; i < TileCount; ++i) {
            EXPECT_FALSE(t.Tile(i).Visible());
            EXPECT_FALSE(t.Tile(i).HasPicture());
            EXPECT_EQ(t.Tile(i).PictureId(), 0);
        }
        for (const SeatState& s : h.Seats) {
            for (const TileSlot& slot : s.Slots) {
                EXPECT_EQ(slot.Tile, 0);
                EXPECT_EQ(slot.State, SlotPeng) << "states and images stay until the seats are reset";
                EXPECT_GE(slot.Image, 0);
            }
            EXPECT_EQ(s.ConcealedCount, 11);
        }
        EXPECT_EQ(h.LeftFlowerImages, (std::array<std::int16_t, 12>{}));
        EXPECT_EQ(h.FlowersShown, (std::array<std::int16_t, 4>{}));
        EXPECT_EQ(h.ReceivedSeat, 4);
        EXPECT_EQ(h.RightFlowerImages, (std::array<std::int16_t, 4>{}));
        EXPECT_EQ(h.RightFlowerCount, 0);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_FALSE(w.Operation[i].Enabled());
            EXPECT_FALSE(w.Operation[i].Visible());
        }
        EXPECT_EQ(h.GangLog.kind[15][3], 0);
        EXPECT_EQ(h.GangLog.tile[0], 0);
        EXPECT_EQ(h.GangLog.discarder[15], 0);
        EXPECT_EQ(h.GangLog.count, 0);
        for (const QByteArray& name : h.NamesByWind) EXPECT_TRUE(name.isEmpty());
        for (const PlayerInfo& p : c.link.PlayerInfo) EXPECT_EQ(p.DialectCode, QStringLiteral("27"));
        EXPECT_EQ(c.sound.VoiceFolder, c.rt.programFolder + "/../common/tovrak/");
        EXPECT_FALSE(w.DN_Image.Visible());
        EXPECT_EQ(w.Zhuang.Caption(), observer ? QStringLiteral("东") : QString());
        // The seat records and the per-hand flags are the seat reset's.
        EXPECT_EQ(h.WildTile, 0x21);
        EXPECT_EQ(h.Winner, 2);
        EXPECT_EQ(h.WallFront, 37);

        ResetSeats(c);
        ExpectNoSlotInUse(c);
    }
}

TEST(ResetTableAndBuildWall, HidesTheHandsWidgetsAndShowsTheWarehouseButton) {
    Table t;
    Client& c = t.c;
    auto recording = std::make_unique<test::RecordingChat>();
    test::RecordingChat* chat = recording.get();
    c.chat = std::move(recording);
    chat->SetTalkVisible(true);

    TableControls& w = c.controls;
    std::vector<Sprite*> hidden = {&w.Time_Img, &w.Number,    &w.ZhiNan,   &w.Host,     &w.Zhuang,
                                   &w.lblDifen, &w.imgBeishu, &w.lbwealth, &w.Imgwealth};
    for (SpriteArray* a : {&w.Operation, &w.Speak, &w.Chi, &w.Gang, &w.imgsezi, &w.lbfont, &w.MJ_Image})
        for (int i = 0; i <= a->UBound(); ++i) hidden.push_back(&(*a)[i]);
    for (Sprite* s : hidden) s->SetVisible(true);
    w.lblDifen.SetCaption(QStringLiteral("4"));
    w.lbwealth.SetCaption(QStringLiteral("8"));
    w.Bank.SetVisible(false);
    c.props.ShutdownAfterSheet = -1;
    c.props.SheetState = 1;
    c.props.BoxesPlayed = -1;
    c.props.HideBoxesGuard = -1;

    ResetTableAndBuildWall(c);

    for (Sprite* s : hidden)
        EXPECT_FALSE(s->Visible()) << s->Name().toStdString() << "(" << s->Index() << ")";
    EXPECT_FALSE(chat->TalkVisible()) << "the chat log window";
    EXPECT_EQ(w.lblDifen.Caption(), QStringLiteral("1"));
    EXPECT_EQ(w.lbwealth.Caption(), QStringLiteral("1"));
    EXPECT_EQ(c.props.ShutdownAfterSheet, 0);
    EXPECT_EQ(c.props.SheetState, 0);
    EXPECT_EQ(c.props.BoxesPlayed, 0);
    EXPECT_EQ(c.props.HideBoxesGuard, 0);
    EXPECT_TRUE(w.Bank.Visible());
    EXPECT_EQ(&w.Pic1.SpriteAt(w.Pic1.SpriteCount() - 1), &w.Bank);
}

TEST(ResetSeatsAndNetBuffers, DropsEveryQueuedAndUnreadFrame) {
    test::FakeClient f;
    Client& c = f.client;
    DirtyHand(c);
    // Two frames arrived that the scheduler has not dispatched yet, and one waits to be sent.
    f.Arrive(FrameBuilder(Command::Draw).Words(1, 2, 3, 4));
    f.Arrive(FrameBuilder(Command::ClaimOptions));
    CommandRecord ready{.Code = 16, .Seat = Wind::East, .Data = {0, 0, 0, 1}};
    ASSERT_TRUE(SendCmd(c.link, c.scheduler, ready));
    ASSERT_EQ(c.link.ReceiveUnread(), 2 * FrameSize);

    ResetSeatsAndNetBuffers(c);

    EXPECT_EQ(c.link.ReceiveUnread(), 0);
    EXPECT_EQ(c.link.SendUnread(), 0);
    EXPECT_EQ((std::array{c.link.ReceiveRead, c.link.ReceiveWrite, c.link.SendRead, c.link.SendWrite}),
              (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(c.table.Seats[1].MeldWriteIndex, 4) << "the seats are reset as well";
    EXPECT_EQ(c.table.ReplacementDraw, -1);
    EXPECT_EQ(c.table.Winner, -1);

    // The next frame from the server is the next one read.
    f.Receive(FrameBuilder(Command::DealerAndState).Words(8, 3, 4, 0));
    EXPECT_EQ(c.link.RxCommand.Code, 41);
    EXPECT_EQ(c.link.ReceiveUnread(), 0);

    // ResetSeats alone leaves the rings as they are.
    f.Arrive(FrameBuilder(Command::Draw));
    ResetSeats(c);
    EXPECT_EQ(c.link.ReceiveUnread(), FrameSize);
}

TEST(ResetSeatsAndNetBuffers, KeepsTheBeginningOfAFrameStillArriving) {
    test::FakeClient f;
    Client& c = f.client;
    f.Receive(FrameBuilder(Command::Draw));
    f.Receive(FrameBuilder(Command::Draw));
    const QByteArray next = FrameBuilder(Command::DealerAndState).Words(8, 3, 4, 0).ToBytes();
    f.Arrive(FrameBuilder(Command::ClaimOptions));
    f.Arrive(next.first(100));
    ASSERT_EQ(c.link.ReceiveUnread(), FrameSize + 100);

    ResetSeatsAndNetBuffers(c);

    EXPECT_EQ(c.link.ReceiveRead, 0);
    EXPECT_EQ(c.link.ReceiveWrite, 100);
    f.Arrive(next.sliced(100));
    ReadFrame(c.link);
    EXPECT_EQ(c.link.RxCommand.Code, 41) << "the frame cut by the reset is read whole, not from its middle";
    EXPECT_EQ(c.link.RxCommand.Data[1], 3);
    EXPECT_EQ(c.link.ReceiveUnread(), 0);
}

// For people: TOVRAK_SCREENSHOTS=<folder> saves the laid-out table after a new-hand reset, with the whole
// wall shown in its lying backs, at both scales (wall-1024.png, wall-800.png).
TEST(ResetTableAndBuildWall, ScreenshotOfTheWall) {
    const QString folder = qEnvironmentVariable("TOVRAK_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set TOVRAK_SCREENSHOTS to a folder to save the pictures";
    for (const float scale : {1.0f, Small}) {
        test::TestClient tc;
        Client& c = tc.c;
        c.pictureSource = std::make_unique<ResourcePictureSource>();
        MainForm form(c);
        c.table.ScaleX = c.table.ScaleY = scale;
        TableControls& w = c.controls;
        if (scale < 1) {
            // The small screen's table, as start-up fits it.
            w.Pic1Window.Move(0, 0, 800 * TwipsPerPixel, 600 * TwipsPerPixel);
            w.Pic1.SetPicture(w.Pic2.PictureId(), w.Pic2.Picture());
            for (int i = 0; i < 2; ++i) w.Sysmsg[i].SetFontSize(8);
        }
        InitImageIds(c.pictures, scale);
        StartLayout(c);
        LayoutTable2(c.View());
        ResetHandData(c);
        ResetTableAndBuildWall(c);
        ResetSeats(c);
        for (int i = 0; i < TileCount; ++i) SetTileImage(c.View(), i, LyingBackPicture(i / 36));
        const QString name = scale < 1 ? "/wall-800.png" : "/wall-1024.png";
        ASSERT_TRUE(form.Pic1Surface().grab().save(folder + name));
    }
}

}  // namespace
}  // namespace tovrak
