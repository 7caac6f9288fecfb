// What setting a hand up does to the table: the names and winds, the hand start, the wild tile, the dealer
// and state, the deal and the draw.
#include "actions/HandStart.h"

#include "actions/ClaimButtons.h"
#include "actions/HandStartAnimations.h"
#include "actions/NewHandReset.h"
#include "actions/WallPointers.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "client/WindowServices.h"
#include "platform/Arith.h"
#include "protocol/HoldBack.h"
#include "sound/SoundPlayback.h"

namespace tovrak {

namespace {

void ShowReadyMarks(Client& c, bool on) {
    for (int i = 0; i < 4; ++i) c.controls.OK[i].SetVisible(on);
}

void LoadPicture(Client& c, int id, Sprite& target) {
    LoadGifResource(*c.pictureSource, id, target);
}

void DealerMarkerToFront(Client& c) {
    c.controls.Host.SetVisible(true);
    c.controls.Zhuang.SetVisible(true);
    c.controls.Zhuang.BringToFront();
}

// The dice-doubling panel shows the second roll and its sum, the factor; without the doubling the table's
// rule labels stand in its place.
void ShowDiceDoubling(Client& c, const std::array<std::int16_t, 4>& dice) {
    TableControls& w = c.controls;
    if (c.table.DiceDoubling != 0) {
        for (int i = 0; i <= 2; ++i) w.lbfont[i].SetVisible(false);
        w.lblDifen.SetCaption(QString::number(dice[2] + dice[3]));
        w.lblDifen.SetVisible(true);
        w.imgBeishu.SetVisible(true);
        for (int i = 0; i <= 1; ++i) {
            LoadPicture(c, c.pictures.SmallDiceImageIds(DieFace(dice[static_cast<std::size_t>(2 + i)])),
                        w.imgsezi[i]);
            w.imgsezi[i].SetVisible(true);
        }
    } else {
        for (Sprite* s : {&w.lblDifen, &w.imgBeishu, &w.imgsezi[0], &w.imgsezi[1]}) s->SetVisible(false);
        for (int i = 0; i <= 2; ++i) {
            w.lbfont[i].SetVisible(false);
            w.lbfont[i].BringToFront();
        }
    }
}

void ShowWealthDoubling(Client& c) {
    TableControls& w = c.controls;
    const bool on = c.table.WealthDoubling != 0;
    if (on) c.table.WealthText = w.lbwealth.Caption();
    w.Imgwealth.SetVisible(on);
    w.lbwealth.SetVisible(on);
}

}  // namespace

void StorePlayerName(TableState& t, std::uint8_t wind, const QByteArray& name) {
    t.NamesByWind[BitIndex(wind)].append(name);
}

void SeatPlayersByName(Client& c) {
    WindowState& form = c.form;
    TableState& t = c.table;
    form.AutoContinue = 0;
    ShowReadyMarks(c, false);
    t.HandCounter = 0;
    ++t.NameCount;
    form.SeatDrawPending = -1;
    if (t.NameCount < 4) return;

    // The profiles count on from here.
    t.NameCount = 0;
    LoadPicture(c, c.pictures.ButtonImageIds(StartButtonReadyPicture),
                c.controls.AnNiu[CommandButton::Start]);
    form.ButtonFlags[CommandButton::Start] = -1;

    // The own wind is the one our account's name came with; should two winds carry it, the higher wins.
    for (int u = 3; u >= 0; --u) {
        if (t.NamesByWind[static_cast<std::size_t>(u)] != t.Own().Name) continue;
        for (int r = 0; r < 4; ++r) {
            SeatState& seat = t.Seats[static_cast<std::size_t>(r)];
            seat.Wind = static_cast<std::uint8_t>(Pow2(static_cast<std::int16_t>((u + 4 - r) % 4)));
            seat.Name = t.NamesByWind[BitIndex(seat.Wind)];
        }
        break;
    }

    if (c.props.Running())
        for (std::int16_t seat = 1; seat <= 3; ++seat) c.props.PropsPlugin->ClearUser(seat);
}

void ReceivePlayerName(Client& c, const PlayerNameReport& name) {
    StorePlayerName(c.table, name.wind, name.name);
    // A full table needs no keep-alive.
    c.scheduler.TaskFlag[Task::Gate] = 0;
    c.timers.TimerKeepAlive->SetEnabled(false);
    SeatPlayersByName(c);
}

void BeginHand(Client& c) {
    WindowState& form = c.form;

    RequeueHeldFrames(c.link, c.scheduler, c.table.Own().Wind);
    c.link.HoldLeaveFrames = 0;
    form.GameStarted = 1;
    form.AutoContinue = 0;
    form.LeaveNoticeArmed = -1;
    c.window->UnloadExitDialog();
    form.TableClosed = 0;
}

void PlayHandStart(Client& c, const HandStartReport& start) {
    const std::uint8_t dealerWind = start.dealerWind;
    std::array<std::int16_t, 4> dice = start.dice;
    WindowState& form = c.form;
    TableState& t = c.table;
    TableControls& w = c.controls;
    c.scheduler.Arm(Task::Blink);
    t.HandInProgress = -1;
    ShowReadyMarks(c, false);
    form.HandSheetPending = -1;
    ++t.HandCounter;

    ResetTableAndBuildWall(c);
    AnimateWallBuild(c);

    // The dealer is the seat whose wind is dealerWind, compared whole; with none, the dice and the wall
    // pointers stay as they were.
    for (int r = 0; r < 4; ++r) {
        SeatState& seat = t.Seats[static_cast<std::size_t>(r)];
        if (seat.Wind != dealerWind) continue;
        seat.IsDealer = -1;
        AnimateDice(c, r, dice);
        const WallPointers wall = WallPointersFor(r, dice);
        t.WallFront = wall.front;
        t.WallBack = wall.back;
        break;
    }

    t.DiceDoubling = start.diceDoubling;
    ShowDiceDoubling(c, dice);
    ShowWealthDoubling(c);
    w.ZhiNan.SetVisible(true);
    DealerMarkerToFront(c);
    for (auto& suit : t.SeenTiles) suit.fill(0);
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Hide | ClaimReset::Disable);
}

void StartHand(Client& c, const HandStartReport& start) {
    BeginHand(c);
    PlayHandStart(c, start);
}

void SetWildTile(TableState& t, std::int16_t wildTile, std::int16_t wildIndicatorTile) {
    t.WildIndicatorTile = wildIndicatorTile;
    t.WildTile = wildTile;
}

void NameWildTile(Client& c, const WildTileReport& wild) {
    SetWildTile(c.table, wild.wildTile, wild.indicatorTile);
}

void SetDealerAndState(Client& c, const DealerAndStateReport& state) {
    TableState& t = c.table;
    TableControls& w = c.controls;
    for (int i = 0; i <= 2; ++i) c.form.ButtonFlags[static_cast<std::size_t>(i)] = -1;
    ResetForNewHand(c);
    for (int i = 0; i <= 2; ++i) {
        w.AnNiu[i].SetEnabled(false);
        LoadPicture(c, c.pictures.ButtonImageIds(2 * i + 1), w.AnNiu[i]);
    }
    // The dealer's wind by wind index: North, West, South, East.
    static const QString DealerWinds = QStringLiteral("北西南东");
    w.Zhuang.SetCaption(DealerWinds.mid(BitIndex(state.dealer), 1));
    DealerMarkerToFront(c);
    t.Dealer = state.dealer;
    t.WildTile = state.wildTile;
    t.WildIndicatorTile = state.indicatorTile;
    t.Dice[0] = state.dice[0];
    t.Dice[1] = state.dice[1];
}

void DeliverToTable(Client& c, std::uint8_t seat, std::uint8_t count, std::array<std::int16_t, 4>& tiles) {
    c.tableActions->ReceiveTiles(c, seat, count, tiles);
}

void DealTilesBy(Client& c, const DealReport& deal, Delivery deliver) {
    TableState& t = c.table;
    if (t.Own().ConcealedCount == 0 && c.props.PropsState > 0) c.propsServices->HideBoxes(c);
    const std::uint8_t ownIndex = BitIndex(t.Own().Wind);
    const bool forOwnSeat = ((ownIndex - BitIndex(deal.seat) + 4) & 3) == OwnSeat;
    t.DiscardTaken = 0;

    // Only the own seat's deal carries tile codes; the others' deal shows backs.
    const DealWords shown = forOwnSeat ? deal.tiles : DealWords{};
    std::array<std::int16_t, 4> words{};
    for (int k = 0; k < deal.groups; ++k) {
        for (int j = 0; j < 4; ++j) words[static_cast<std::size_t>(j)] = shown[4 * k + j];
        // The own seat first, then by rising wind index: right, top, left.
        for (int j = 0; j < 4; ++j) {
            const auto seat = static_cast<std::uint8_t>(Pow2(static_cast<std::int16_t>((ownIndex + j) % 4)));
            PlayEffectAtFullVolume(c.sound, Sound::Draw);
            deliver(c, seat, 4, words);
        }
    }
}

void DealTiles(Client& c, const DealReport& deal) {
    DealTilesBy(c, deal, DeliverToTable);
}

void DrawTileBy(Client& c, const DrawReport& draw, Delivery deliver) {
    c.form.KoupaiShown = 0;
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    std::array<std::int16_t, 4> tiles = draw.words;
    deliver(c, draw.seat, 1, tiles);
    // A new tile never covers a bubble.
    BringBubblesToFront(c.controls);
}

void DrawTile(Client& c, const DrawReport& draw) {
    DrawTileBy(c, draw, DeliverToTable);
}

}  // namespace tovrak
