// The props controls of the table window: Bank_Click, ImgProp_Click, TimerProp_Timer and
// Proponeself_MouseMove, and their hook-up.
#include "window/PropsControls.h"

#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "client/Waits.h"
#include "props/PrizeDisplay.h"

namespace tovrak {

namespace {

// Works from the highest index down and tests each one, so gaps in the array do no harm. Element 0
// stays loaded and is just hidden.
void RemoveBoxImages(Client& c) {
    SpriteArray& boxes = c.controls.ImgProp;
    for (int i = boxes.UBound(); i >= 1; --i)
        if (boxes.Exists(i)) boxes.Unload(i);
    boxes[0].SetVisible(false);
}

// Counts the floating text's events; false when the timer is to stay off.
bool CountFloatingText(Client& c) {
    PropsData& p = c.props;
    if (!p.FloatTextOn) return true;
    // With FloatTextRepeat at 3, events 1 and 2 return true, and the third clears the text and
    // returns false. With no text showing, the timer keeps running.
    if (++p.FloatTextTick < p.FloatTextRepeat) return true;
    c.controls.LbProp.SetCaption(QString());
    c.controls.LbProp.SetVisible(false);
    p.FloatTextTick = 0;
    p.FloatTextOn = 0;
    return false;
}

void EndBoxAnimation(Client& c) {
    PropsData& p = c.props;
    // Taken before the flights, so that the comparison after them notices a shutdown that came in
    // between.
    const std::uint32_t shutdowns = p.Shutdowns;
    p.BoxAnimOn = 0;
    p.BoxAnimStep = 0;
    ShowBoxResults(c, p.BoxAnimSteps);
    if (p.Running()) p.PropsPlugin->ShowGif(1, false);
    // -1 means no box. If the own seat has none, the boxes of seats 1 to 3 fly; otherwise just the
    // own box does.
    if (p.BoxChoice[0] == -1) {
        for (std::int16_t seat = 1; seat <= 3; ++seat) {
            const std::int16_t box = p.BoxChoice[static_cast<std::size_t>(seat)];
            if (box != -1) c.propsServices->AnimateBox(c, box, false, seat);
        }
    } else {
        c.propsServices->AnimateBox(c, p.BoxChoice[0], false, 0);
    }
    // The flights wait with the window handling events: a shutdown meanwhile (the table was left) ends the
    // round. Props turned off for the table by a profile do not: the hand still gets its sheet.
    if (p.Shutdowns != shutdowns) return;
    if (p.BoxesPlayed)
        c.propsServices->RoundEndBoard(c);
    else
        c.tableActions->ShowScoreSheet(c);
    // Asked again here, since the plug-in may have stopped during the flights. The label stays up
    // one more second before it is hidden.
    if (p.Running()) {
        p.PropsPlugin->InitShowNext(0);
        WaitSeconds(c.rt, 1);
        c.controls.LbProp.SetVisible(false);
    }
}

}  // namespace

void Bank_Click(Client& c) {
    if (c.props.Running()) c.props.PropsPlugin->setbankstate(0);
}

void ImgProp_Click(Client& c, int index) {
    if (index < 0 || !c.controls.ImgProp.Exists(index)) return;
    PropsData& p = c.props;
    if (p.PropsState != PropsStates::RunningWithBoxes) {
        RemoveBoxImages(c);
        return;
    }
    if (p.BoxOpenedOnce) return;
    // Set before the boxes open, so a second click is dropped; it also stops the count-down in the
    // scheduler tick.
    p.BoxOpenedOnce = -1;
    auto box = static_cast<std::int16_t>(index);
    c.propsServices->OpenBoxes(c, box);
}

void TimerProp_Timer(Client& c) {
    Timer& timer = *c.timers.TimerProp;
    // Off while the event is handled, so a slow step is not entered again. Each path that goes on
    // switches it back on; the end of the animation leaves it off.
    timer.SetEnabled(false);
    PropsData& p = c.props;
    if (!p.BoxAnimOn) {
        if (CountFloatingText(c)) timer.SetEnabled(true);
        return;
    }
    ++p.BoxAnimStep;
    // With BoxAnimSteps at 5, events 1 to 4 show steps 1 to 4, and the fifth goes to
    // EndBoxAnimation, which shows step 5.
    if (p.BoxAnimStep < p.BoxAnimSteps) {
        ShowBoxResults(c, p.BoxAnimStep);
        timer.SetEnabled(true);
        return;
    }
    EndBoxAnimation(c);
}

void Proponeself_MouseMove(Client& c, int /*button*/, int /*shift*/, float x, float y) {
    PropsData& p = c.props;
    if (x <= 0 || y <= 0 || !p.Running() || p.VideoAsked) return;
    // Set before the call, so further moves over the area ask for nothing.
    p.VideoAsked = -1;
    p.PropsPlugin->ShowDNVideo(0, true, 0);
}

// The handlers hold the client by reference, so it must outlive these controls. Errors in the
// mouse handlers are swallowed here, while one in the timer handler passes on to RunEntry.
void InstallPropsControlEvents(Client& c) {
    TableControls& t = c.controls;
    c.timers.TimerProp->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerProp_Timer(c); }); };
    t.Bank.Array().events.Click = [&c](int) {
        c.rt.RunEntry([&c] { IgnoringErrors([&c] { Bank_Click(c); }); });
    };
    t.ImgProp.events.Click = [&c](int index) {
        c.rt.RunEntry([&c, index] { IgnoringErrors([&c, index] { ImgProp_Click(c, index); }); });
    };
    t.Proponeself.Array().events.MouseMove = [&c](int, const SpriteMouse& m) {
        c.rt.RunEntry(
            [&c, m] { IgnoringErrors([&c, m] { Proponeself_MouseMove(c, m.Button, m.Shift, m.X, m.Y); }); });
    };
}

}  // namespace tovrak
