// A client in the middle of a hand, for the player's own turn: the table window laid out for a 1024 x 768 or
// an 800 x 600 screen and put back by the new-hand resets, the own hand dealt into its concealed row, the
// table active with a hand running, and the frames it queues read back off the send ring.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "actions/NewHandReset.h"
#include "frames/FrameBuilder.h"
#include "platform/Arith.h"
#include "protocol/FrameCodec.h"
#include "support/RecordingFormWindow.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/StartUp.h"

namespace tovrak::test {

struct OwnHandTable {
    // The own seat sits East; its first dealt tile lies on this image.
    static constexpr int FirstHandImage = 40;
    static constexpr std::uint8_t Session0 = 0x12, Session1 = 0x34;

    explicit OwnHandTable(bool smallScreen = false) {
        tc.LoadDesignPictures();
        FitToScreen(c, form, smallScreen ? 800 : 1024, smallScreen ? 600 : 768);
        InitImageIds(c.pictures, c.table.ScaleX);
        StartLayout(c);
        LayoutTable2(c.View());
        ResetHandData(c);
        ResetTableAndBuildWall(c);
        ResetSeats(c);
        TableState& t = c.table;
        const std::uint8_t winds[4] = {Wind::East, Wind::North, Wind::West, Wind::South};
        for (int r = 0; r < 4; ++r) t.Seats[r].Wind = winds[r];
        t.TileWidth[OwnSeat] = CInt(48 * t.ScaleX);
        t.TileHeight[OwnSeat] = CInt(78 * t.ScaleY);
        c.connection.TableActive = -1;
        c.form.ButtonFlags[2] = -1;  // a hand runs: the start button is closed
        c.link.SessionBytes = {Session0, Session1};
    }

    // Deals the tiles into the own concealed row from its first slot, on images FirstHandImage on, standing
    // side by side as the deal leaves them.
    void DealOwn(std::initializer_list<int> tiles) {
        DealOwn(std::span<const int>(tiles.begin(), tiles.size()));
    }
    void DealOwn(std::span<const int> tiles) {
        TableState& t = c.table;
        SeatState& own = t.Own();
        int slot = own.FirstConcealedSlot;
        for (int tile : tiles) {
            TileSlot& s = own.Slots[slot];
            s.State = SlotConcealed;
            s.Tile = static_cast<std::int16_t>(tile);
            s.Image = static_cast<std::int16_t>(FirstHandImage + slot - own.FirstConcealedSlot);
            Sprite& image = c.controls.MJ_Image[s.Image];
            image.Move(static_cast<float>(own.HandX + slot * t.TileWidth[OwnSeat]), own.HandY,
                       t.TileWidth[OwnSeat], t.TileHeight[OwnSeat]);
            SetTileImage(c.View(), s.Image, TilePicture(OwnHandViewSet, tile));
            ++slot;
        }
        own.ConcealedCount = static_cast<std::int16_t>(tiles.size());
    }

    // The server offers the own turn: a discard due, the pass button up, the turn count-down running.
    void OfferOwnTurn() {
        c.table.DiscardDue = -1;
        c.scheduler.ActionState = 0;
        c.scheduler.RequestPending = 0;
        c.modes.TurnLimit = 8;
        c.scheduler.CountdownSeconds = 6;
        c.scheduler.Arm(Task::TurnCountdown);
        for (int i = 0; i < 5; ++i) c.controls.Operation[i].SetVisible(true);
        c.controls.Operation[4].SetEnabled(true);
        c.controls.Time_Img.SetVisible(true);
        c.controls.Number.SetVisible(true);
    }

    Sprite& Image(int image) const { return c.controls.MJ_Image[image]; }
    SeatState& Own() { return c.table.Own(); }
    // The image of own slot `slot`.
    Sprite& SlotImage(int slot) { return Image(Own().Slots[slot].Image); }
    // The own row's tile codes in slot order.
    std::vector<int> RowTiles() {
        std::vector<int> tiles;
        for (int i = 0; i < Own().ConcealedCount; ++i)
            tiles.push_back(Own().Slots[Own().FirstConcealedSlot + i].Tile);
        return tiles;
    }

    // The frames queued since the last call, in order.
    std::vector<ServerFrame> TakeSent() {
        std::vector<ServerFrame> frames;
        ServerFrame f;
        while (TakeSendFrame(c.link, f)) frames.push_back(f);
        return frames;
    }
    // The frames the own seat's pass and discard requests are, byte for byte.
    static ServerFrame Pass() {
        return frames::FrameBuilder(Command::ActionRequest)
            .Seat(Wind::East)
            .Words(1, 0, 0, 0)
            .Session(Session0, Session1);
    }
    static ServerFrame Discard(int word) {
        return frames::FrameBuilder(Command::DiscardRequest)
            .Seat(Wind::East)
            .Words(0, 0, 0, word)
            .Session(Session0, Session1);
    }
    // The own seat's claim request: action, its three words and byte [17].
    static ServerFrame Claim(int action, int w1, int w2, int w3, int extra = 0) {
        return frames::FrameBuilder(Command::ActionRequest)
            .Seat(Wind::East)
            .Words(action, w1, w2, w3)
            .U8(17, extra)
            .Session(Session0, Session1);
    }

    TestClient tc;
    Client& c = tc.c;
    RecordingFormWindow form;
};

}  // namespace tovrak::test
