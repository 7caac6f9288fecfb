// The hu announcement: the winner, the score sheet's colours and the own winning discard.
#include "actions/HuAnnouncement.h"

#include "actions/OwnMelds.h"
#include "actions/OwnTurn.h"
#include "client/Client.h"
#include "client/ResultWindows.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Score.ID(seat), the seat's name, and Score.State(seat), its detail list, in these colours.
void ColourScoreSeat(ResultWindows& w, int seat, std::int32_t nameColour, std::int32_t listColour) {
    w.SetScoreNameColour(seat, nameColour);
    w.ScoreState(seat).SetForeColor(listColour);
}

}  // namespace

void ShowHu(Client& c, int actor) {
    TableState& t = c.table;
    if (t.Winner >= 0) return;
    for (int r = 0; r < 4; ++r) ColourScoreSeat(*c.resultWindows, r, ColourRed, ColourBlack);
    t.Winner = static_cast<std::int16_t>(actor);
    ColourScoreSeat(*c.resultWindows, actor, ColourBlue, ColourBlue);
    if (actor != OwnSeat) return;

    UseTileSize(t, OwnSeat, OwnHandTileSize);
    // A hand that holds a whole number of sets and a pair won on its own draw.
    if (DiscardTestPasses(t)) return;
    // No discard recorded since the hand's reset (a reconnect's table that laid none, say): the win stands,
    // there is only no taken tile to draw.
    if (t.LastDiscardImage == -1) {
        qWarning("tovrak: the own hu on a discard found no discard to lay beside the hand");
        return;
    }
    SeatState& own = t.Own();
    const Sprite& last =
        c.controls.MJ_Image[SlotAt(own, own.FirstConcealedSlot + own.ConcealedCount - 1).Image];
    Sprite& taken = c.controls.MJ_Image[t.LastDiscardImage];
    const float width = t.TileWidth[OwnSeat];
    taken.Move(last.Left() + width, own.HandY, width, t.TileHeight[OwnSeat]);
    SetTileImage(c.View(), t.LastDiscardImage, OwnMeldPicture(t.LastDiscardTile));
}

}  // namespace tovrak
