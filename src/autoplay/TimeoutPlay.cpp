// The time-out play: withdraw the claim choices, pass, and discard the newest tile that may go.
#include "autoplay/TimeoutPlay.h"

#include <QtGlobal>
#include <exception>

#include "actions/ClaimButtons.h"
#include "actions/OwnTurn.h"
#include "autoplay/AutoPlayStep.h"
#include "autoplay/GameAutoPlay.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "protocol/LobbyLink.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

constexpr int GangChoices = 5;
constexpr int ChiChoices = 6;

void Withdraw(Sprite& s) {
    s.SetEnabled(false);
    s.SetVisible(false);
}

bool Barred(const TableState& t, std::int16_t tile) {
    return t.BarredTiles[0] != 0 && (tile == t.BarredTiles[1] || tile == t.BarredTiles[2]);
}

}  // namespace

void WithdrawClaimChoices(Client& c) {
    TableControls& w = c.controls;
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Hide | ClaimReset::Disable);
    for (int i = 0; i < GangChoices; ++i) Withdraw(w.Gang[i]);
    for (int i = 0; i < ChiChoices; ++i) Withdraw(w.Chi[i]);
}

int TimeoutDiscardSlot(const Client& c) {
    const TableState& t = c.table;
    const SeatState& own = t.Own();
    const int first = own.FirstConcealedSlot;
    const int last = first + own.ConcealedCount - 1;
    CheckedIndex(last, first, SlotCount - 1, "own concealed slot");
    for (int i = last; i >= first; --i)
        if (!Barred(t, own.Slots[i].Tile)) return i;
    // Every tile of the row is barred: the newest goes, rather than a slot outside the row.
    return last;
}

void TimeoutPlay(Client& c) {
    TrappedToLobby(c, "the time-out play", [&] {
        WithdrawClaimChoices(c);
        SendPassRequest(c);
        if (!DiscardTestPasses(c.table)) return;
        c.scheduler.ClaimPending = 0;
        DiscardOwnSlot(c, TimeoutDiscardSlot(c));
    });
}

void GameAutoPlay::TimeoutPlay(Client& c) {
    tovrak::TimeoutPlay(c);
}

void GameAutoPlay::AutoPlayStep(Client& c) {
    tovrak::AutoPlayStep(c);
}

}  // namespace tovrak
