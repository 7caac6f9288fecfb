// The dispatcher's branches for the play of a hand: a discard (2), the claim options of a turn (6), an action
// (7), a flower replacement (8) and a hand laid open (15).
#include "server/TurnCommands.h"

#include <QColor>

#include "actions/ClaimButtons.h"
#include "actions/DiscardDisplay.h"
#include "server/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "client/Client.h"
#include "window/Countdowns.h"
#include "actions/OwnTurn.h"

namespace tovrak {

namespace {

inline constexpr std::int16_t Offered = 2;

// A discard frame whose word 0 is this comes with the announcement bubble beside its seat.
constexpr std::int16_t AnnouncedDiscard = 3;
// Byte of a claim-options frame with the seconds of the turn; the own turn never counts down from less
// than 2, and a player who is away gets 1.
constexpr int TurnSecondsAt = 100;
constexpr std::int16_t DefaultTurnSeconds = 8;
constexpr std::int16_t AwayTurnSeconds = 1;
// Byte of an action frame handed on to the announcement as it came.
constexpr int ActionExtraAt = 17;
// The next tiles of the wall in a reveal frame: two at the back, then up to three at the front.
constexpr int RevealTilesAt = 16;
constexpr int RevealListSize = 5;

constexpr int DiscardCommand = 2;
constexpr std::int16_t GangOptions =
    ActionCode::ExposedGang | ActionCode::ConcealedGang | ActionCode::AddedGang;

int SuitIndex(int tile) {
    return BitIndex(static_cast<std::uint8_t>(TileSuit(tile)));
}

// The seen-tile entry of a suit index and rank; a rank outside 1 to 9 is a RuntimeError.
std::int16_t& SeenEntry(TableState& t, int suit, int rank) {
    CheckedIndex(rank, 1, 9, "seen tile rank");
    return t.SeenTiles[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
}

bool SameSuit(int a, int b) {
    return TileSuit(a) == TileSuit(b);
}

// --- Command 2 --------------------------------------------------------------------------------------------

// The announcement bubble beside the opponent r (1 to 3) who discarded, and no other bubble.
void ShowAnnouncementBubble(Client& c, int r) {
    TableControls& w = c.controls;
    const float sx = c.table.ScaleX;
    const float sy = c.table.ScaleY;
    Sprite& bubble = w.tsSpeak[r - 1];
    switch (r) {
        case LeftSeat:
            bubble.Move(8 * sx, 280 * sy);
            break;
        case TopSeat: {
            const Sprite& avatar = w.Tou[TopSeat];
            bubble.Move(avatar.Left() + 0.8f * avatar.Width() - 60 * sy,
                        avatar.Top() + 0.8f * avatar.Height() + 65 * sy);
            break;
        }
        default:
            bubble.Move(936 * sx, 280 * sy);
            break;
    }
    LoadGifResource(*c.pictureSource, c.pictures.DiscardBubbleImageIds(r - 1), bubble);
    w.Speak[r - 1].SetVisible(false);
    bubble.BringToFront();
    bubble.SetVisible(true);

    SchedulerState& s = c.scheduler;
    s.SpeechBubbleShown = -1;
    s.TaskTicks[Task::ActionBubbles] = 0;
    s.SpeechBubbleSeat = static_cast<std::int16_t>(r - 1);
    for (int other = 0; other <= 2; ++other) {
        if (other == r - 1) continue;
        w.Speak[other].SetVisible(false);
        w.tsSpeak[other].SetVisible(false);
    }
}

// --- Command 6 --------------------------------------------------------------------------------------------

// The clock and its count-down label go together, shown or not: a clock left up by another seat's turn must
// not leave its digits behind.
void PlaceClock(Client& c, float left, float top) {
    TableControls& w = c.controls;
    w.Time_Img.Move(left, top);
    w.Number.Move(w.Time_Img.Left() + 48 * c.table.ScaleX, w.Time_Img.Top() + 5 * c.table.ScaleY);
}

void ShowCountdown(Client& c) {
    TableControls& w = c.controls;
    w.Number.SetCaption(QString::number(c.scheduler.CountdownSeconds));
    w.Number.SetForeColor(QColor::fromRgb(CountdownGreen));
    w.Time_Img.SetVisible(true);
    w.Time_Img.BringToFront();
    w.Number.SetVisible(true);
    w.Number.BringToFront();
    c.scheduler.Arm(Task::TurnCountdown);
}

void LightButton(Client& c, int button) {
    Sprite& b = c.controls.Operation[button];
    b.SetEnabled(true);
    LoadGifResource(*c.pictureSource, c.pictures.ClaimButtonImageIds(3 * button + 1), b);
    c.table.ClaimOffer[static_cast<std::size_t>(button)] = Offered;
}

// With no concealed tile and nothing but a pass or peng on offer there is nothing to decide: the player
// passes at once and, unless peng was offered, discards nothing so the server's turn moves on.
void GiveUpTurn(Client& c) {
    TableState& t = c.table;
    const std::uint8_t own = t.Own().Wind;
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Disable);
    SendPassRequest(c);
    if (t.ClaimOffer[ClaimButton::Peng] == 0) {
        ++t.ConsumedSpecial[OwnSeat];
        CommandRecord emptyDiscard{DiscardCommand, 0, own, 0, {0, 0, 0, 0}};
        SendCmd(c, emptyDiscard);
    }
    t.ClaimOffer[ClaimButton::Peng] = 0;
}

void OwnClaimOptions(Client& c, const CommandRecord& record) {
    TableState& t = c.table;
    SchedulerState& s = c.scheduler;
    TableControls& w = c.controls;
    const int options = record.Data[0] & 0xFF;
    s.RequestPending = 0;
    s.ActionState = 0;
    t.ClaimOffer.fill(0);

    for (int bit = 1; bit <= ActionCode::Hu; bit <<= 1) {
        if (!(options & bit)) continue;
        switch (bit) {
            case ActionCode::Pass:
                LightButton(c, ClaimButton::Pass);
                break;
            case ActionCode::Chi:
                LightButton(c, ClaimButton::Chi);
                break;
            case ActionCode::Peng:
                LightButton(c, ClaimButton::Peng);
                break;
            case ActionCode::ExposedGang:
            case ActionCode::ConcealedGang:
            case ActionCode::AddedGang:
                t.ServerOptions = record.Data[0];
                LightButton(c, ClaimButton::Gang);
                break;
            case ActionCode::Hu:
                LightButton(c, ClaimButton::Hu);
                break;
            default:  // bit 2 offers nothing
                break;
        }
    }

    const std::int16_t concealed = t.Own().ConcealedCount;
    const bool decide = concealed > 0 || (options & (GangOptions | ActionCode::Hu));
    if (decide) {
        for (int i = 0; i < ClaimButton::Count; ++i) {
            w.Operation[i].SetVisible(true);
            w.Operation[i].BringToFront();
        }
    }
    // 3n + 2 concealed tiles: the turn's draw is in, so a discard is due.
    if ((concealed - 2) % 3 == 0) t.DiscardDue = -1;

    if (c.modes.AwayMode) {
        s.CountdownSeconds = AwayTurnSeconds;
    } else {
        s.CountdownSeconds = c.link.FrameBuffer[TurnSecondsAt];
        if (s.CountdownSeconds < 2) s.CountdownSeconds = DefaultTurnSeconds;
    }

    PlaceClock(c, w.Imgwealth.Left(), w.Imgwealth.Top() + 200 * t.ScaleY);
    if (decide)
        ShowCountdown(c);
    else
        GiveUpTurn(c);
}

// Another seat's turn: the clock moves beside that seat and counts down for everyone to see.
void OtherClaimOptions(Client& c, CommandRecord& record) {
    TableState& t = c.table;
    TableControls& w = c.controls;
    const int r = t.SeatOfWind(record.Seat);
    record.Seat = static_cast<std::uint8_t>(r);
    c.scheduler.CountdownSeconds = c.modes.AwayMode ? AwayTurnSeconds : c.link.FrameBuffer[TurnSecondsAt];

    switch (r) {
        case LeftSeat:
            PlaceClock(c, w.Host.Left(), w.Host.Top() + w.Host.Height() + 20 * t.ScaleY);
            break;
        case TopSeat:
            PlaceClock(c, w.Tou[TopSeat].Left() - 20 * t.ScaleX, w.Host.Top() - 40 * t.ScaleY);
            break;
        case RightSeat:
            PlaceClock(c, w.Darno.Left(), w.Darno.Top() + w.Darno.Height());
            break;
        default:  // a wind that reads as the own seat's: the clock stays where it is
            PlaceClock(c, w.Time_Img.Left(), w.Time_Img.Top());
            break;
    }
    ShowCountdown(c);
}

// --- Command 7 --------------------------------------------------------------------------------------------

// The meld's tiles are now open on the table. The claimed tile was counted as a discard; a gang's tiles are
// all alike, so the gang's count is written onto the entry of its tiles.
void CountActionTiles(TableState& t, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    auto entry = [&](std::size_t i) -> std::int16_t& {
        const int rank = TileRank(tiles[i]);
        // A meld word without a rank counts as the suit's 1.
        return SeenEntry(t, SuitIndex(tiles[i]), rank == 0 ? 1 : rank);
    };
    switch (action) {
        case ActionCode::Chi:
        case ActionCode::Peng:
            ++entry(0);
            ++entry(1);
            break;
        case ActionCode::ExposedGang:
            entry(1) = static_cast<std::int16_t>(entry(2) + 3);
            break;
        case ActionCode::AddedGang:
            entry(1) = static_cast<std::int16_t>(entry(2) + 1);
            break;
        default:
            break;
    }
}

// After the player's own chi the claimed tile may not go straight back out, nor the tile that would make the
// same run at its other end.
void BarChiTiles(TableState& t, const std::array<std::int16_t, 3>& tiles) {
    const int claimed = tiles[2];
    t.BarredTiles[0] = 1;
    t.BarredTiles[1] = static_cast<std::int16_t>(claimed);
    if (tiles[0] < claimed && tiles[1] < claimed && SameSuit(claimed - 3, claimed))
        t.BarredTiles[2] = static_cast<std::int16_t>(claimed - 3);
    else if (claimed < tiles[0] && claimed < tiles[1] && SameSuit(claimed + 3, claimed))
        t.BarredTiles[2] = static_cast<std::int16_t>(claimed + 3);
}

}  // namespace

void OnDiscard(Client& c, CommandRecord& record) {
    PlayEffect(c.sound, Sound::Discard);
    record.Seat &= 0xF;
    const std::int16_t tile = record.Data[3];
    if (c.modes.ObserverMode) {
        c.observer->ShowWatchedDiscard(c, record.Seat, tile, c.table.LastDiscardImage);
        return;
    }
    ShowDiscard(c, record.Seat, tile);

    if (record.Data[0] == AnnouncedDiscard) {
        const int r = c.table.SeatOfWind(record.Seat);
        if (r != OwnSeat) ShowAnnouncementBubble(c, r);
    }
    BringBubblesToFront(c.controls);

    // Honours and flowers are not counted; an empty discard (tile 0) neither.
    const int suit = SuitIndex(tile);
    if (suit >= 1 && suit <= 3) ++SeenEntry(c.table, suit, TileRank(tile));
}

void OnClaimOptions(Client& c, CommandRecord& record) {
    if ((record.Seat & 0xF) == (c.table.Own().Wind & 0xF))
        OwnClaimOptions(c, record);
    else
        OtherClaimOptions(c, record);
    BringBubblesToFront(c.controls);
}

void OnActionResult(Client& c, CommandRecord& record) {
    TableState& t = c.table;
    std::array<std::int16_t, 3> tiles{record.Data[1], record.Data[2], record.Data[3]};
    const std::int16_t action = record.Data[0];
    if (c.modes.ObserverMode) {
        c.observer->ShowWatchedAction(c, action, record.Seat, tiles);
        BringBubblesToFront(c.controls);
        return;
    }

    CountActionTiles(t, action, tiles);
    if ((record.Seat & 0xF) == (t.Own().Wind & 0xF) && action == ActionCode::Chi &&
        t.Own().ConcealedCount > 5)
        BarChiTiles(t, tiles);

    std::int16_t extra = c.link.FrameBuffer[ActionExtraAt];
    c.tableActions->ShowAction(c, action, record.Seat, tiles, extra);
    BringBubblesToFront(c.controls);
}

void OnFlowerReplacement(Client& c, CommandRecord&) {
    ServerFrame frame = c.link.FrameBuffer;
    c.tableActions->OnFlowerReplacement(c, frame);
    BringBubblesToFront(c.controls);
}

void OnRevealHand(Client& c, CommandRecord& record) {
    TableState& t = c.table;
    record.Seat &= 0xF;
    c.tableActions->RevealHand(c, record.Seat, record.Data);

    // The first reveal of a hand also tells what the wall still held, for the player to turn up by clicking.
    if (t.RevealCount == 0) {
        const ServerFrame& f = c.link.FrameBuffer;
        for (int i = 0; i < RevealListSize; ++i) {
            t.RevealTiles[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(RevealTilesAt + i)];
            if (f[static_cast<std::size_t>(RevealTilesAt + i)] != 0) ++t.RevealCount;
        }
        // The next two tiles at the back, in the order replacements take them.
        t.RevealImages[0] = t.WallBack;
        t.RevealImages[1] = static_cast<std::int16_t>(t.WallBack % 2 != 0 ? (t.WallBack + 141) % TileCount
                                                                          : (t.WallBack + 1) % TileCount);
        for (int i = 2; i < t.RevealCount; ++i)
            t.RevealImages[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>((t.WallFront + i - 2) % TileCount);
    }
    BringBubblesToFront(c.controls);
}

}  // namespace tovrak
