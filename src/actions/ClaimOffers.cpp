// The claim offers of a turn: the lit buttons, the clock placed and counting down, and the own turn given up
// when there is nothing to decide.
#include "actions/ClaimOffers.h"

#include "actions/ClaimButtons.h"
#include "actions/OwnTurn.h"
#include "actions/TurnClock.h"
#include "client/Client.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"

namespace tovrak {

namespace {

inline constexpr std::int16_t Offered = 2;

// The own turn never counts down from less than 2 seconds; a player who is away gets 1.
constexpr std::int16_t DefaultTurnSeconds = 8;
constexpr std::int16_t AwayTurnSeconds = 1;

constexpr std::int16_t GangOptions =
    ActionCode::ExposedGang | ActionCode::ConcealedGang | ActionCode::AddedGang;

void LightButton(Client& c, int button) {
    Sprite& b = c.controls.Operation[button];
    b.SetEnabled(true);
    LoadGifResource(*c.pictureSource, c.pictures.ClaimButtonImageIds(3 * button + 1), b);
    c.table.ClaimOffer[static_cast<std::size_t>(button)] = Offered;
}

// With no concealed tile and nothing but a pass or peng on offer there is nothing to decide: the player
// passes at once and, unless peng was offered, discards nothing so the server's turn moves on. A count-down
// that another seat's turn started stops with the clock, or its time-out would play and count against a
// player who had nothing to decide.
void GiveUpTurn(Client& c) {
    TableState& t = c.table;
    const std::uint8_t own = t.Own().Wind;
    StopTurnCountdown(c);
    HideClock(c);
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Disable);
    SendPassRequest(c);
    if (t.ClaimOffer[ClaimButton::Peng] == 0) {
        ++t.ConsumedSpecial[OwnSeat];
        CommandRecord emptyDiscard{CodeOf(Command::DiscardRequest), 0, own, 0, {0, 0, 0, 0}};
        SendCmd(c.link, c.scheduler, emptyDiscard);
    }
    t.ClaimOffer[ClaimButton::Peng] = 0;
}

void OwnClaimOptions(Client& c, std::int16_t offered, std::uint8_t seconds) {
    TableState& t = c.table;
    SchedulerState& s = c.scheduler;
    TableControls& w = c.controls;
    const int options = offered & 0xFF;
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
                t.ServerOptions = offered;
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
        s.CountdownSeconds = seconds;
        if (s.CountdownSeconds < 2) s.CountdownSeconds = DefaultTurnSeconds;
    }

    PlaceClock(c, w.Imgwealth.Left(), w.Imgwealth.Top() + 200 * t.ScaleY);
    if (decide)
        ShowCountdown(c);
    else
        GiveUpTurn(c);
}

// Another seat's turn: the clock moves beside that seat and counts down for everyone to see.
void OtherClaimOptions(Client& c, int r, std::uint8_t seconds) {
    TableState& t = c.table;
    TableControls& w = c.controls;
    c.scheduler.CountdownSeconds = c.modes.AwayMode ? AwayTurnSeconds : seconds;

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

}  // namespace

void OfferClaims(Client& c, const TurnOffer& offer) {
    if (offer.own)
        OwnClaimOptions(c, offer.options, offer.seconds);
    else
        OtherClaimOptions(c, offer.seat, offer.seconds);
    BringBubblesToFront(c.controls);
}

void OfferTurn(Client& c, const ClaimOptionsReport& options) {
    TurnOffer offer;
    offer.own = (options.wind & 0xF) == (c.table.Own().Wind & 0xF);
    if (!offer.own) offer.seat = c.table.SeatOfWind(options.wind);
    offer.options = options.options;
    offer.seconds = options.seconds;
    OfferClaims(c, offer);
}

}  // namespace tovrak
