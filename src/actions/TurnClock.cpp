// The turn's clock and its count-down.
#include "actions/TurnClock.h"

#include <QColor>

#include "client/Client.h"

namespace tovrak {

// Moves, shows and hides the clock picture and its digits as a pair, while the scheduler keeps the
// seconds; hiding leaves the count-down as it is, and StopTurnCountdown leaves the picture.
void PlaceClock(Client& c, float left, float top) {
    TableControls& w = c.controls;
    w.Time_Img.Move(left, top);
    // Measured from the picture's new place, so it must move first; at ScaleX 2 the digits stand
    // 96 to its right.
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

void HideClock(Client& c) {
    c.controls.Time_Img.SetVisible(false);
    c.controls.Number.SetVisible(false);
}

void StopTurnCountdown(Client& c) {
    c.scheduler.TaskFlag[Task::TurnCountdown] = 0;
    c.scheduler.CountdownSeconds = c.modes.TurnLimit;
}

}  // namespace tovrak
