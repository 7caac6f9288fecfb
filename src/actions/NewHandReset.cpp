// The resets that put the table back for a new hand: the per-hand tile data, the wall of 144 tile images
// with the seats' hand and river origins, the seat records, and the seat records with both frame rings.
#include "actions/NewHandReset.h"

#include "actions/ClaimButtons.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "platform/Arith.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Every wall tile of a side has that side's size, rounded from the design size.
void SetWallTileSizes(TableState& t) {
    for (int side = 0; side < 4; ++side) UseTileSize(t, side, WallTileSizes[side]);
}

// Each stack's second tile lies this much lower than its first, per side, before scaling.
constexpr float LayerDrop[4] = {22, 20, 16, 20};

// Places both tiles of stack k of a side. Stack 0 starts the side; every later stack follows the first tile
// of the stack before it: the bottom side runs leftwards and the top side rightwards tile by tile, the left
// side climbs the screen and the right side descends it, each leaning 4 pixels to the right per stack.
void PlaceStack(Client& c, int side, int k) {
    const float sx = c.table.ScaleX;
    const float sy = c.table.ScaleY;
    SpriteArray& tiles = c.controls.MJ_Image;
    float left = 0;
    float top = 0;
    if (k == 0) {
        switch (side) {
            case OwnSeat:
                left = static_cast<float>(809 * sx + 0.4 * c.table.TileWidth[OwnSeat]);
                top = 476 * sy;
                break;
            case LeftSeat:
                left = 164 * sx;
                top = 476 * sy;
                break;
            case TopSeat:
                left = 236 * sx;
                top = 192 * sy;
                break;
            default:
                left = 748 * sx;
                top = 192 * sy + 15 * sy;
                break;
        }
    } else {
        const Sprite& before = tiles[WallImageIndex(side, k - 1, 0)];
        switch (side) {
            case OwnSeat:
                left = before.Left() - before.Width();
                top = before.Top();
                break;
            case LeftSeat:
                left = before.Left() + 4 * sx;
                top = before.Top() - 15 * sy;
                break;
            case TopSeat:
                left = before.Left() + before.Width();
                top = before.Top();
                break;
            default:
                left = before.Left() + 4 * sx;
                top = before.Top() + 15 * sy;
                break;
        }
    }
    tiles[WallImageIndex(side, k, 0)].Move(left, top);
    // The second tile keeps the first one's Left whatever the side.
    tiles[WallImageIndex(side, k, 1)].Move(left, top + LayerDrop[side] * sy);
}

void ToFront(Client& c, int image) {
    c.controls.MJ_Image[image].BringToFront();
}

// Hand row origin and river origin per relative seat, before scaling.
struct SeatOrigin {
    int handX, handY, discardX, discardY;
};
constexpr SeatOrigin SeatOrigins[4] = {
    {19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}};

void ResetSeatRecords(Client& c, bool dropFrames) {
    TableState& t = c.table;
    for (int seat = 0; seat < 4; ++seat) {
        SeatState& s = t.Seats[seat];
        s.HandCoins = 0;
        s.IsDealer = 0;
        for (TileSlot& slot : s.Slots) {
            slot.State = SlotEmpty;
            slot.Image = -1;
        }
        s.FirstConcealedSlot = 4;
        s.ConcealedCount = 0;
        s.WildCount = 0;
        s.RedAsideCount = 0;
        s.WildAsideCount = 0;
        s.MeldWriteIndex = seat == OwnSeat ? 3 : 4;
        c.results.HandResult[seat][16] = 0;
        c.results.HandScore[seat] = 0;
        t.NamesByWind[seat].clear();
    }

    t.WildTile = NoWildTile;
    t.ReplacementDraw = -1;
    t.DiscardDue = 0;
    t.NameCount = 0;
    // The empty discards of one hand say nothing about the next one's tiles.
    t.ConsumedSpecial.fill(0);

    if (dropFrames) DropQueuedFrames(c.link);

    for (auto& row : t.RevealedTiles) row.fill(0);
    t.RightRiverImages.clear();
    t.RightRiverCount = 0;
    for (auto& row : t.AsideImages) row.fill(0);

    t.Winner = -1;
    t.SettleFrameCount = 0;
    t.HandInProgress = 0;
}

// What follows the hand records in the reset before a hand.
void ResetTableAndSeats(Client& c) {
    ResetTableAndBuildWall(c);
    ResetSeats(c);
    c.form.NewHandResetDone = -1;
}

}  // namespace

void ResetHandRecords(Client& c) {
    TableState& t = c.table;
    TableControls& w = c.controls;

    t.LastDiscardImage = -1;
    t.RiverLaidImage = -1;
    t.BlinkPrevImage = -1;
    SetWallTileSizes(t);
    for (int i = 0; i < TileCount; ++i) {
        Sprite& tile = w.MJ_Image[i];
        tile.SetVisible(false);
        tile.ClearPicture();
    }
    for (SeatState& seat : t.Seats)
        for (TileSlot& slot : seat.Slots) slot.Tile = 0;

    t.LeftFlowerImages.fill(0);
    t.FlowersShown.fill(0);
    t.ReceivedSeat = 4;
    t.RightFlowerImages.fill(0);
    t.RightFlowerCount = 0;

    ResetClaimButtons(c, ClaimReset::Hide | ClaimReset::Disable);

    t.GangLog = GangLogState{};
    for (QByteArray& name : t.NamesByWind) name.clear();

    // Every hand starts in the regional voice set, whatever the profiles chose.
    for (PlayerInfo& profile : c.link.PlayerInfo) profile.DialectCode = QString::fromLatin1(RegionalDialect);
    SetVoiceFolder(c.sound, RegionalVoiceFolder(c.rt.programFolder));

    w.DN_Image.SetVisible(false);
}

void ResetHandData(Client& c) {
    ResetHandRecords(c);
    c.controls.Zhuang.SetCaption(QString());
}

void ResetTableAndBuildWall(Client& c) {
    TableState& t = c.table;
    TableControls& w = c.controls;

    for (int i = 0; i < TileCount; ++i) w.MJ_Image[i].SetVisible(false);
    for (Sprite* s : {&w.Time_Img, &w.Number}) s->SetVisible(false);
    ResetClaimButtons(c, ClaimReset::Hide);
    for (Sprite* s : {&w.ZhiNan, &w.Host, &w.Zhuang}) s->SetVisible(false);
    for (int i = 0; i <= 2; ++i) w.Speak[i].SetVisible(false);
    for (int i = 0; i <= 5; ++i) w.Chi[i].SetVisible(false);
    for (int i = 0; i <= 4; ++i) w.Gang[i].SetVisible(false);
    c.chat->SetTalkVisible(false);

    SetWallTileSizes(t);
    for (int side = 0; side < 4; ++side)
        for (int i = 36 * side; i < 36 * side + 36; ++i) {
            w.MJ_Image[i].SetWidth(t.TileWidth[side]);
            w.MJ_Image[i].SetHeight(t.TileHeight[side]);
        }

    // The order in which the stacks go to the front decides how they overlap: each side's stacks nearer
    // the player cover the ones behind them, and the corners are settled last.
    for (int side = 0; side < 4; ++side) PlaceStack(c, side, 0);
    ToFront(c, 108);
    for (int k = 1; k <= 17; ++k) {
        PlaceStack(c, OwnSeat, k);
        ToFront(c, WallImageIndex(OwnSeat, k, 0));
        ToFront(c, WallImageIndex(OwnSeat, k, 1));
        PlaceStack(c, LeftSeat, k);
        PlaceStack(c, TopSeat, k);
        ToFront(c, WallImageIndex(TopSeat, k, 0));
        ToFront(c, WallImageIndex(TopSeat, k, 1));
        PlaceStack(c, RightSeat, k);
        ToFront(c, WallImageIndex(RightSeat, k, 1));
        ToFront(c, WallImageIndex(RightSeat, k, 0));
    }
    ToFront(c, 0);
    ToFront(c, 2);
    for (int k = 0; k <= 17; ++k) {
        ToFront(c, 71 - 2 * k);
        ToFront(c, 70 - 2 * k);
    }
    for (int k = 0; k <= 17; ++k) {
        ToFront(c, 109 + 2 * k);
        ToFront(c, 108 + 2 * k);
    }
    for (int image : {1, 0, 3, 2, 35, 34, 73, 75}) ToFront(c, image);

    for (int seat = 0; seat < 4; ++seat) {
        const SeatOrigin& o = SeatOrigins[seat];
        SeatState& s = t.Seats[seat];
        s.HandX = CInt(o.handX * t.ScaleX);
        s.HandY = CInt(o.handY * t.ScaleY);
        s.DiscardX = CInt(o.discardX * t.ScaleX);
        s.DiscardY = CInt(o.discardY * t.ScaleY);
        s.DiscardRowX = s.DiscardX;
        s.DiscardRowY = s.DiscardY;
    }

    w.lblDifen.SetCaption(QStringLiteral("1"));
    w.lblDifen.SetVisible(false);
    for (int i = 0; i <= 1; ++i) w.imgsezi[i].SetVisible(false);
    w.imgBeishu.SetVisible(false);
    for (int i = 0; i <= 2; ++i) w.lbfont[i].SetVisible(false);
    w.lbwealth.SetCaption(QStringLiteral("1"));
    w.lbwealth.SetVisible(false);
    w.Imgwealth.SetVisible(false);

    c.props.ShutdownAfterSheet = 0;
    c.props.SheetState = 0;
    c.props.BoxesPlayed = 0;
    c.props.HideBoxesGuard = 0;

    w.Bank.SetVisible(true);
    w.Bank.BringToFront();
}

void ResetSeats(Client& c) {
    ResetSeatRecords(c, false);
}

void ResetSeatsAndNetBuffers(Client& c) {
    ResetSeatRecords(c, true);
}

void ResetForNewHand(Client& c) {
    ResetHandData(c);
    ResetTableAndSeats(c);
}

void ResetTableForWatchedHand(Client& c) {
    ResetHandRecords(c);
    ResetTableAndSeats(c);
}

}  // namespace tovrak
