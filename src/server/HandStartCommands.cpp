// The commands that set a hand up: the players' names and winds, the hand start with its wall and dice, the
// wild tile, the dealer and state, the deal and the draw. Each is one branch of the dispatcher.
#include "server/HandStartCommands.h"

#include <algorithm>

#include "actions/ClaimButtons.h"
#include "platform/Arith.h"
#include "server/HoldBack.h"
#include "sound/SoundPlayback.h"
#include "actions/HandStartAnimations.h"
#include "actions/NewHandReset.h"
#include "actions/WallPointers.h"
#include "client/Client.h"

namespace tovrak {

namespace {

// The ready button's second normal picture, shown once the table is full.
// Frame bytes of the hand start and the deal.
constexpr int DiceDoublingAt = 20;
constexpr int DealTileWords = 12;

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

// One delivery, to the player's table or to the watched one.
void Deliver(Client& c, std::uint8_t seat, std::uint8_t count, std::array<std::int16_t, 4>& tiles) {
    if (c.modes.ObserverMode)
        c.observer->ReceiveWatchedTiles(c, seat, count, tiles);
    else
        c.tableActions->ReceiveTiles(c, seat, count, tiles);
}

}  // namespace

int DealGroups(int tilesPerSeat) {
    const auto last = static_cast<int>(RoundHalfEven(tilesPerSeat / 4.0 - 1));
    return std::clamp(last + 1, 0, DealTileWords / 4);
}

void OnPlayerName(Client& c, CommandRecord&) {
    WindowState& form = c.form;
    TableState& t = c.table;
    form.AutoContinue = 0;
    if (!c.modes.ObserverMode) {
        // A full table needs no keep-alive.
        c.scheduler.TaskFlag[Task::Gate] = 0;
        c.timers.TimerKeepAlive->SetEnabled(false);
    }
    ShowReadyMarks(c, false);
    t.HandCounter = 0;
    ++t.NameCount;
    form.SeatDrawPending = -1;
    if (t.NameCount < 4) return;

    // The profiles count on from here.
    t.NameCount = 0;
    LoadPicture(c, c.pictures.ButtonImageIds(StartButtonReadyPicture), c.controls.AnNiu[CommandButton::Start]);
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

void OnHandStart(Client& c, CommandRecord& record) {
    WindowState& form = c.form;
    TableState& t = c.table;
    TableControls& w = c.controls;

    RequeueHeldFrames(c);
    c.link.HoldLeaveFrames = 0;
    form.GameStarted = 1;
    form.AutoContinue = 0;
    form.LeaveNoticeArmed = -1;
    c.window->UnloadExitDialog();
    form.TableClosed = 0;
    // A player's table was reset when the ready went out; a watched one is reset here.
    if (c.modes.ObserverMode) ResetForNewHand(c);
    c.scheduler.Arm(Task::Blink);
    t.HandInProgress = -1;
    ShowReadyMarks(c, false);
    form.HandSheetPending = -1;
    ++t.HandCounter;

    ResetTableAndBuildWall(c);
    AnimateWallBuild(c);

    // The dealer is the seat whose wind is the frame's seat byte as it stands; with none, the dice and the
    // wall pointers stay as they were.
    for (int r = 0; r < 4; ++r) {
        SeatState& seat = t.Seats[static_cast<std::size_t>(r)];
        if (seat.Wind != record.Seat) continue;
        seat.IsDealer = -1;
        AnimateDice(c, r, record.Data);
        const WallPointers wall = WallPointersFor(r, record.Data);
        t.WallFront = wall.front;
        t.WallBack = wall.back;
        break;
    }

    t.DiceDoubling = c.link.FrameBuffer[DiceDoublingAt];
    ShowDiceDoubling(c, record.Data);
    ShowWealthDoubling(c);
    w.ZhiNan.SetVisible(true);
    DealerMarkerToFront(c);
    for (auto& suit : t.SeenTiles) suit.fill(0);
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Hide | ClaimReset::Disable);
}

void OnWildTile(Client& c, CommandRecord& record) {
    c.table.WildIndicatorTile = static_cast<std::int16_t>(record.Data[3] & 255);
    c.table.WildTile = static_cast<std::int16_t>(record.Data[2] & 255);
}

void OnDealerAndState(Client& c, CommandRecord& record) {
    TableState& t = c.table;
    TableControls& w = c.controls;
    for (int i = 0; i <= 2; ++i) c.form.ButtonFlags[static_cast<std::size_t>(i)] = -1;
    ResetForNewHand(c);
    record.Seat &= 0x0F;
    for (int i = 0; i <= 2; ++i) {
        w.AnNiu[i].SetEnabled(false);
        LoadPicture(c, c.pictures.ButtonImageIds(2 * i + 1), w.AnNiu[i]);
    }
    // The dealer's wind by wind index: North, West, South, East.
    static const QString DealerWinds = QStringLiteral("北西南东");
    w.Zhuang.SetCaption(DealerWinds.mid(BitIndex(record.Seat), 1));
    DealerMarkerToFront(c);
    t.Dealer = record.Seat;
    t.WildTile = record.Data[2];
    t.WildIndicatorTile = record.Data[3];
    t.Dice[0] = record.Data[0];
    t.Dice[1] = record.Data[1];
}

void OnDeal(Client& c, CommandRecord& record) {
    TableState& t = c.table;
    if (t.Own().ConcealedCount == 0 && c.props.PropsState > 0) c.propsServices->HideBoxes(c);
    const std::uint8_t ownIndex = BitIndex(t.Own().Wind);
    const bool forOwnSeat = ((ownIndex - BitIndex(record.Seat) + 4) & 3) == OwnSeat;
    t.DiscardTaken = 0;

    // Only the own seat's frame carries tile codes; the others' deal shows backs.
    std::array<std::int16_t, DealTileWords> DealTiles{};
    if (forOwnSeat) {
        const ServerFrame& f = c.link.FrameBuffer;
        for (int i = 0; i < DealTileWords; ++i)
            DealTiles[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(f[FrameAt::Body + 2 * i] << 8 | f[FrameAt::Body + 2 * i + 1]);
    }

    const int groups = DealGroups(record.Data[1]);
    for (int k = 0; k < groups; ++k) {
        for (int j = 0; j < 4; ++j) record.Data[static_cast<std::size_t>(j)] = DealTiles[4 * k + j];
        // The own seat first, then by rising wind index: right, top, left.
        for (int j = 0; j < 4; ++j) {
            record.Seat = static_cast<std::uint8_t>(Pow2(static_cast<std::int16_t>((ownIndex + j) % 4)));
            PlayEffectAtFullVolume(c.sound, Sound::Draw);
            Deliver(c, record.Seat, 4, record.Data);
        }
    }
}

void OnDraw(Client& c, CommandRecord& record) {
    c.form.KoupaiShown = 0;
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    Deliver(c, record.Seat, 1, record.Data);
    // A new tile never covers a bubble.
    BringBubblesToFront(c.controls);
}

}  // namespace tovrak
