// The word bubbles beside the three opponents: one shown at a time, the others taken down, and the
// scheduler's bubble task told to take it down two seconds later.
#include "actions/SeatBubbles.h"

#include "client/Client.h"
#include "table/PictureTables.h"

namespace tovrak {

void RaiseSeatBubble(Client& c, int seat) {
    TableControls& w = c.controls;
    const int index = CheckedIndex(seat, 1, 3, "bubble seat") - 1;
    Sprite& bubble = w.tsSpeak[index];
    w.Speak[index].SetVisible(false);
    bubble.BringToFront();
    bubble.SetVisible(true);

    SchedulerState& s = c.scheduler;
    s.SpeechBubbleShown = -1;
    s.TaskTicks[Task::ActionBubbles] = 0;
    s.SpeechBubbleSeat = static_cast<std::int16_t>(index);
    for (int other = 0; other <= 2; ++other) {
        if (other == index) continue;
        w.Speak[other].SetVisible(false);
        w.tsSpeak[other].SetVisible(false);
    }
}

void ShowSeatBubble(Client& c, int seat, int pictureId) {
    TableControls& w = c.controls;
    const float sx = c.table.ScaleX;
    const float sy = c.table.ScaleY;
    Sprite& bubble = w.tsSpeak[CheckedIndex(seat, 1, 3, "bubble seat") - 1];
    switch (seat) {
        case LeftSeat:
            bubble.Move(135 * sx, 280 * sy, 135 * sx, 81 * sy);
            break;
        case TopSeat: {
            // The avatar may have moved or changed its picture since the layout.
            const Sprite& avatar = w.Tou[TopSeat];
            bubble.Move(static_cast<float>(avatar.Left() + 0.8 * avatar.Width() + 50 * sy),
                        static_cast<float>(avatar.Top() + 0.8 * avatar.Height() + 100 * sy), 115 * sx,
                        83 * sy);
            break;
        }
        default:
            bubble.Move(740 * sx, 280 * sy, 135 * sx, 81 * sy);
            break;
    }
    LoadGifResource(*c.pictureSource, pictureId, bubble);
    RaiseSeatBubble(c, seat);
}

}  // namespace tovrak
