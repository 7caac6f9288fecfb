// The turn and ready count-downs of the scheduler.
#include "window/Countdowns.h"

#include "actions/NewHandReset.h"
#include "actions/TurnClock.h"
#include "client/AutoPlay.h"
#include "client/Client.h"
#include "client/TableInput.h"
#include "dispatch/CommandTable.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"

namespace tovrak {

namespace {

// Steps the turn and ready count-downs, which share one counter, CountdownSeconds, and acts when
// it has run out. Each task returns early unless the table is active, its own flag is set and a
// second has passed since its own stamp; it then stamps the time and either lowers and draws the
// number or runs its time-out. The turn time-out switches its count-down off and plays for the
// player. The ready time-out leaves its task on, so it resets the table once but sends ready on
// each due step.
constexpr int ShuffleBannerMs = 300;

// Both count-downs step once per second of clock time, however long a tick took.
bool SecondPassed(const Client& c, std::int64_t stamp) {
    return c.rt.clock.NowMs() - stamp >= 1000;
}

void ShowSeconds(Client& c) {
    Sprite& number = c.controls.Number;
    number.SetCaption(QString::number(c.scheduler.CountdownSeconds));
    number.SetForeColor(
        QColor::fromRgb(c.scheduler.CountdownSeconds <= CountdownRedFrom ? CountdownRed : CountdownGreen));
}

void TurnTimedOut(Client& c) {
    SchedulerState& s = c.scheduler;
    // Set first: TurnCountdownTask starts a time-out only while this is below 2, so at 3 the same
    // turn cannot time out again.
    s.ActionState = 3;
    if (!c.modes.AwayMode) {
        ++s.TimeoutCount;
        // With a limit of 3 the third counted time-out presses AwayKey; a limit of 0 or less turns
        // this off.
        if (s.TimeoutLimit > 0 && s.TimeoutCount >= s.TimeoutLimit && !c.modes.AutoPlayMode) {
            if (c.props.Running()) c.props.PropsPlugin->SetKeyDown(AwayKey);
            c.input->Pic1_KeyDown(c, AwayKey, 0);
        }
    }
    HideClock(c);
    StopTurnCountdown(c);
    if (c.table.Own().ConcealedCount > 0) {
        // The mode is read after the key press above, so a change made by that handler already
        // counts for this play.
        if (c.modes.AutoPlayMode)
            c.autoPlay->AutoPlayStep(c);
        else
            c.autoPlay->TimeoutPlay(c);
    }
}

void ReadyTimedOut(Client& c) {
    HideClock(c);
    if (c.form.KoupaiShown) {
        c.controls.imgKoupai[0].SetVisible(false);
        c.controls.imgKoupai[1].SetVisible(false);
        c.form.KoupaiShown = 0;
    }
    // This test must come before ResetForNextHandOnce, which sets the flag; after it, the start
    // button would not get its ready picture here.
    if (!c.form.NewHandResetDone) {
        LoadGifResource(*c.pictureSource, c.pictures.ButtonImageIds(StartButtonReadyPicture),
                        c.controls.AnNiu[CommandButton::Start]);
        c.form.ButtonFlags[CommandButton::Start] = -1;
    }
    ResetForNextHandOnce(c);
    SendReady(c);
    // ShowShuffleBanner clears ShuffleArmed, so the repeated ready time-outs do not start the
    // banner again.
    if (c.scheduler.ShuffleArmed && c.form.AutoContinue) ShowShuffleBanner(c);
}

}  // namespace

void ShowShuffleBanner(Client& c) {
    SchedulerState& s = c.scheduler;
    for (int r = 1; r < 4; ++r) c.table.Seats[r].Wind = 0;
    c.controls.ImgShuffle.SetVisible(true);
    c.controls.ImgShuffle.BringToFront();
    c.controls.LblShuffle.SetVisible(true);
    c.controls.LblShuffle.BringToFront();
    c.timers.TimerShuffle->SetInterval(ShuffleBannerMs);
    c.timers.TimerShuffle->SetEnabled(true);
    c.controls.LblShuffle.SetCaption(s.ShuffleTexts[0]);
    c.controls.WebBrowser2Pane->Navigate(c.form.ShuffleAdPage);
    c.controls.WebBrowser2.SetVisible(true);
    c.controls.WebBrowser2.BringToFront();
    s.ShuffleIndex = 0;
    s.ShuffleArmed = 0;
    // ExitDialogLoad compares this with -1 to leave out the exit dialog's background.
    s.ShuffleShown = -1;
}

void ResetForNextHandOnce(Client& c) {
    if (c.form.NewHandResetDone) return;
    c.commands->ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeatsAndNetBuffers(c);
    // Set after all three resets; the leave sequences put it back to 0, so the next call resets
    // again.
    c.form.NewHandResetDone = -1;
}

void SendReady(Client& c) {
    CommandRecord ready{CodeOf(Command::Ready), 0, c.table.Own().Wind, 0, {0, 0, 0, 1}};
    SendCmd(c.link, c.scheduler, ready);
}

void TurnCountdownTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!c.connection.TableActive || !s.TaskFlag[Task::TurnCountdown] || !SecondPassed(c, s.TurnStamp))
        return;
    // The stamp takes the current time, not the old stamp plus 1000: a tick that comes after 2500
    // ms takes off one second, not two.
    s.TurnStamp = c.rt.clock.NowMs();
    // From 1 this step shows 0, and the time-out waits for the next due step, about a second
    // later.
    if (s.CountdownSeconds > 0) {
        --s.CountdownSeconds;
        ShowSeconds(c);
        if (s.CountdownSeconds <= CountdownRedFrom) PlayEffectAtFullVolume(c.sound, Sound::Alert);
    } else if (s.ActionState < 2) {
        TurnTimedOut(c);
    }
    // With the player's own action under way the count waits at 0 until that action switches it off.
}

void ReadyCountdownTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!c.connection.TableActive || !s.TaskFlag[Task::ReadyCountdown] || !SecondPassed(c, s.ReadyStamp))
        return;
    s.ReadyStamp = c.rt.clock.NowMs();
    if (s.CountdownSeconds > 0) {
        --s.CountdownSeconds;
        ShowSeconds(c);
    } else {
        ReadyTimedOut(c);
    }
}

}  // namespace tovrak
