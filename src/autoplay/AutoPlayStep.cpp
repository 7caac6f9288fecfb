// The automatic-play step: the plan from the evaluator, then its claims, pass and discard on the table.
#include "autoplay/AutoPlayStep.h"

#include "actions/ClaimChoices.h"
#include "actions/ClaimRequests.h"
#include "actions/OwnTurn.h"
#include "autoplay/HandEvaluator.h"
#include "autoplay/TimeoutPlay.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

constexpr std::int16_t Offered = 2;

bool OnOffer(const TableState& t, int button) {
    return t.ClaimOffer[static_cast<std::size_t>(button)] == Offered;
}

// The own concealed slot that holds `tile` in its low byte first; the last slot of the row when none does.
int DiscardSlotFor(const TableState& t, int tile) {
    const SeatState& own = t.Own();
    const int first = own.FirstConcealedSlot;
    const int last = first + own.ConcealedCount - 1;
    CheckedIndex(first, 0, SlotCount - 1, "own concealed slot");
    CheckedIndex(last, first, SlotCount - 1, "own concealed slot");
    for (int i = first; i <= last; ++i)
        if ((own.Slots[i].Tile & 0xFF) == tile) return i;
    return last;
}

// A hu on another seat's discard: the claimed tile stands one own tile right of the row, as large as the
// hand's tiles, face up.
void ShowClaimedHuTile(Client& c) {
    const TableState& t = c.table;
    // No discard recorded since the hand's reset (a reconnect's table that laid none, say): the claim stands
    // and still goes out, there is only no claimed tile to draw.
    if (t.LastDiscardImage == -1) {
        qWarning("tovrak: the automatic hu on a discard found no discard to lay beside the hand");
        return;
    }
    const SeatState& own = t.Own();
    const int image = CheckedIndex<int>(t.LastDiscardImage, 0, TileCount - 1, "last discard image");
    const int lastSlot =
        CheckedIndex(own.FirstConcealedSlot + own.ConcealedCount - 1, 0, SlotCount - 1, "own concealed slot");
    const int lastImage = CheckedIndex<int>(own.Slots[lastSlot].Image, 0, TileCount - 1, "own tile image");
    const float width = t.TileWidth[OwnSeat];
    c.controls.MJ_Image[image].Move(c.controls.MJ_Image[lastImage].Left() + width, own.HandY, width,
                                    t.TileHeight[OwnSeat]);
    SetTileImage(c.View(), image, TilePicture(OwnSeat, t.LastDiscardTile));
}

void Claim(Client& c, Call call) {
    c.scheduler.RequestPending = -1;
    SpeakOwnCall(c, call, ClipSet::Short);
}

void CarryOut(Client& c, const StepPlan& plan) {
    TableState& t = c.table;
    switch (plan.claim) {
        case AutoClaim::Hu:
            Claim(c, Call::Hu);
            UseTileSize(t, OwnSeat, OwnHandTileSize);
            if (!DiscardTestPasses(t)) ShowClaimedHuTile(c);
            SendHu(c);
            break;
        case AutoClaim::Peng:
            Claim(c, Call::Peng);
            SendPeng(c, plan.pengTile);
            break;
        case AutoClaim::Chi:
            Claim(c, Call::Chi);
            t.ChiChoice[0] = plan.chiFirst;
            t.ChiChoice[1] = plan.chiSecond;
            SendChi(c, plan.chiFirst, plan.chiSecond);
            break;
        default:
            break;
    }
    if (plan.pass) SendPassRequest(c);
    if (plan.discardSlot >= 0) DiscardOwnSlot(c, plan.discardSlot);
}

}  // namespace

StepPlan PlanAutoPlayStep(TableState& t, EvaluatorState& e, bool requestPending, bool gangPossible) {
    StepPlan plan;
    if (!requestPending) {
        if (OnOffer(t, ClaimButton::Hu)) {
            plan.claim = AutoClaim::Hu;
        } else if (gangPossible && OnOffer(t, ClaimButton::Gang) && !FindGangOptionsAuto(t) &&
                   HandIsSound(t, e)) {
            plan.claim = AutoClaim::Gang;
        } else if (OnOffer(t, ClaimButton::Peng) && ShouldClaim(t, e, ClaimPeng, t.LastDiscardTile)) {
            plan.claim = AutoClaim::Peng;
            plan.pengTile = e.ClaimTileA;
        } else if (OnOffer(t, ClaimButton::Chi) && ShouldClaim(t, e, ClaimChi, t.LastDiscardTile)) {
            plan.claim = AutoClaim::Chi;
            plan.chiFirst = e.ClaimTileA;
            plan.chiSecond = e.ClaimTileB;
        } else {
            plan.pass = true;
        }
    }
    if (plan.claim == AutoClaim::None && DiscardTestPasses(t))
        plan.discardSlot = DiscardSlotFor(t, ChooseDiscard(t, e));
    return plan;
}

void AutoPlayStep(Client& c) {
    TrappedToLobby(c, "the automatic play", [&] {
        WithdrawClaimChoices(c);
        StepPlan plan = PlanAutoPlayStep(c.table, c.evaluator, c.scheduler.RequestPending != 0);
        if (plan.claim == AutoClaim::Gang) {
            c.scheduler.RequestPending = -1;
            if (c.table.ServerOptions & ActionCode::ConcealedGang)
                SortHand(c.View(), OwnSeat, c.table.Own().ConcealedCount);
            if (OfferGang(c) > 0) return;
            // The gang choice found nothing to send (a Red dragon or four wild tiles, say): the offer is
            // still open, so the step answers it without the gang.
            c.scheduler.RequestPending = 0;
            plan = PlanAutoPlayStep(c.table, c.evaluator, false, false);
        }
        CarryOut(c, plan);
    });
}

}  // namespace tovrak
