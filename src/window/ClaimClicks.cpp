// The claim buttons, the chi and gang choice images and the right-click pass on the bare table.
#include "window/ClaimClicks.h"

#include "actions/ClaimButtons.h"
#include "actions/ClaimChoices.h"
#include "actions/ClaimRequests.h"
#include "actions/OwnTurn.h"
#include "actions/TurnClock.h"
#include "client/Client.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// Turns the player's mouse answers to a claim offer into requests. A claim button click holds
// ActionState at Acting while it works and leaves it at Decided; peng, hu and pass act at once,
// while chi and gang go through OfferChi and OfferGang. The choice image handlers therefore expect
// Decided and turn away only TimedOut, and they take their tiles or slot from ChiChoice and
// GangChoice. A right click on the bare table ends in the same PassOnOffer as the pass button.
constexpr std::int16_t Offered = 2;
constexpr int Decided = 1;
constexpr int Acting = 2;
constexpr int TimedOut = 3;

// The flag means true only at -1; another nonzero value counts as inactive here.
bool TableActive(const Client& c) {
    return c.connection.TableActive == -1;
}

// Both ends are included, and callers rely on the button order chi 0, peng 1, gang 2, hu 3, pass
// 4: Peng to Pass hides 1 to 4 and leaves chi up.
void HideButtons(Client& c, int from, int to) {
    for (int i = from; i <= to; ++i) c.controls.Operation[i].SetVisible(false);
}

// The choice count-down stops where it stands.
void StopChoiceCountdown(Client& c) {
    c.scheduler.TaskFlag[Task::TurnCountdown] = 0;
    c.scheduler.TaskTicks[Task::TurnCountdown] = 0;
}

}  // namespace

void Operation_Click(Client& c, int index) {
    TableState& t = c.table;
    SchedulerState& s = c.scheduler;
    if (index < 0 || index >= ClaimButton::Count) return;
    // An offer below 2 is not clickable, and Decided, Acting and TimedOut (1, 2, 3) all fail the
    // last test, so one offer is answered once.
    if (t.ClaimOffer[static_cast<std::size_t>(index)] < Offered || !TableActive(c) ||
        s.ActionState >= Decided)
        return;
    s.ActionState = Acting;
    t.ClaimOffer.fill(0);
    Sprite& button = c.controls.Operation[index];
    // The picture entries come in steps of three a button, so gang (2) loads the one at 6.
    LoadGifResource(*c.pictureSource, c.pictures.ClaimButtonImageIds(3 * index), button);
    button.SetEnabled(false);
    // For a pass this handler leaves the countdown and the clock alone, as the own turn may still
    // go on.
    if (index != ClaimButton::Pass) {
        StopTurnCountdown(c);
        HideClock(c);
    }
    UseTileSize(t, OwnSeat, OwnHandTileSize);
    s.TimeoutCount = 0;

    const ClipSet clips = ClaimClipSetFor(c.link.PlayerInfo[OwnSeat].DialectCode);
    switch (index) {
        case ClaimButton::Chi:
            t.DiscardDue = 0;
            // The chi button itself stays up beside the choice images; Chi_Click hides it once an
            // option is taken.
            HideButtons(c, ClaimButton::Peng, ClaimButton::Pass);
            SpeakOwnCall(c, Call::Chi, clips);
            OfferChi(c, t.LastDiscardTile);
            break;
        case ClaimButton::Peng:
            t.DiscardDue = 0;
            HideButtons(c, ClaimButton::Chi, ClaimButton::Pass);
            SpeakOwnCall(c, Call::Peng, clips);
            SendPeng(c, t.LastDiscardTile);
            break;
        case ClaimButton::Gang:
            t.DiscardDue = 0;
            HideButtons(c, ClaimButton::Chi, ClaimButton::Pass);
            // A concealed gang looks for four equal tiles side by side.
            if (t.ServerOptions & ActionCode::ConcealedGang)
                SortHand(c.View(), OwnSeat, t.Own().ConcealedCount);
            OfferGang(c);
            break;
        case ClaimButton::Hu:
            t.DiscardDue = 0;
            SendHu(c);
            SpeakOwnCall(c, Call::Hu, clips);
            HideButtons(c, ClaimButton::Chi, ClaimButton::Pass);
            break;
        default:
            // The discard stays due, so the own turn's discard can follow the pass.
            PassOnOffer(c);
            break;
    }
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Disable);
    s.ActionState = Decided;
}

void Chi_Click(Client& c, int index) {
    TableState& t = c.table;
    if (c.scheduler.ActionState == TimedOut || !TableActive(c)) return;
    // Two neighbouring images stand for one option: images 2 and 3 both give k = 1, whose tiles
    // are ChiChoice[2] and ChiChoice[3].
    const int k = CheckedIndex(index, 0, 5, "chi choice") / 2;
    StopChoiceCountdown(c);
    // The chosen pair moves to the front. For k = 0 it is copied onto itself, and for a higher k
    // the source starts at 2 or later, so neither copy overwrites a value still needed.
    t.ChiChoice[0] = t.ChiChoice[static_cast<std::size_t>(2 * k)];
    t.ChiChoice[1] = t.ChiChoice[static_cast<std::size_t>(2 * k + 1)];
    SendChi(c, t.ChiChoice[0], t.ChiChoice[1]);
    for (int i = 0; i < 6; ++i) {
        c.controls.Chi[i].SetEnabled(false);
        c.controls.Chi[i].SetVisible(false);
    }
    c.controls.Operation[ClaimButton::Chi].SetVisible(false);
}

void Gang_Click(Client& c, int index) {
    TableState& t = c.table;
    if (c.scheduler.ActionState == TimedOut || !TableActive(c)) return;
    // GangChoice holds slots of the own row, not tiles; s is where the candidate stands.
    const int s =
        t.GangChoice[static_cast<std::size_t>(CheckedIndex(index, 0, ShownGangChoices - 1, "gang choice"))];
    StopChoiceCountdown(c);
    for (int i = 0; i < ShownGangChoices; ++i) {
        c.controls.Gang[i].SetEnabled(false);
        c.controls.Gang[i].SetVisible(false);
        c.controls.Operation[i].SetVisible(false);
    }

    const SeatState& own = t.Own();
    const int end = own.FirstConcealedSlot + own.ConcealedCount;
    // Slots run from FirstConcealedSlot up to but not including end. With a first slot of 3 and 11
    // concealed tiles, end is 14 and the last slot is 13.
    auto tile = [&](int slot) { return own.Slots[CheckedIndex(slot, 0, SlotCount - 1, "own slot")].Tile; };
    const ClipSet clips = ClaimClipSetFor(c.link.PlayerInfo[OwnSeat].DialectCode);
    auto send = [&](void (*request)(Client&, int)) {
        t.GangChoice[0] = static_cast<std::int16_t>(s);
        request(c, s);
    };

    if (t.ServerOptions & ActionCode::AddedGang) {
        SpeakOwnCall(c, Call::Gang, clips);
        // The tile to add differs from its neighbour in the row: the next one, or the one before at the end.
        const int neighbour = s + 1 < end ? s + 1 : s - 1;
        if (tile(s) != tile(neighbour)) return send(SendAddedGang);
    }
    // In a sorted row equal tiles at s and s + 3 mean four alike. The test against end comes
    // first, so the comparison stays inside the concealed row.
    if (s + 3 < end && (t.ServerOptions & ActionCode::ConcealedGang) && tile(s) == tile(s + 3)) {
        SpeakOwnCall(c, Call::Gang, clips);
        return send(SendConcealedGang);
    }
    // Three alike in the row are enough here, so s + 2 is the furthest slot looked at.
    if (s + 2 < end && (t.ServerOptions & ActionCode::ExposedGang) && tile(s) == tile(s + 2)) {
        SpeakOwnCall(c, Call::Gang, clips);
        send(SendExposedGang);
    }
}

void Pic1_MouseUp(Client& c, int button, int /*shift*/, float /*x*/, float /*y*/) {
    SchedulerState& s = c.scheduler;
    if (!TableActive(c) || button != MouseButton::Right) return;
    // The pass button's visibility stands in for the offer test that Operation_Click makes on
    // ClaimOffer.
    if (!c.controls.Operation[ClaimButton::Pass].Visible() || s.ActionState >= Decided) return;
    s.ActionState = Acting;
    PassOnOffer(c);
    s.ActionState = Decided;
}

// The handlers keep a reference to the client, which holds these controls itself and cannot be
// copied, so the reference stays good as long as they do.
void InstallClaimEvents(Client& c) {
    TableControls& w = c.controls;
    w.Operation.events.Click = [&c](int index) { c.rt.RunEntry([&c, index] { Operation_Click(c, index); }); };
    w.Chi.events.Click = [&c](int index) { c.rt.RunEntry([&c, index] { Chi_Click(c, index); }); };
    w.Gang.events.Click = [&c](int index) { c.rt.RunEntry([&c, index] { Gang_Click(c, index); }); };
    w.Pic1.events.MouseUp = [&c](int, const SpriteMouse& m) {
        c.rt.RunEntry([&c, m] { Pic1_MouseUp(c, m.Button, m.Shift, m.X, m.Y); });
    };
}

}  // namespace tovrak
