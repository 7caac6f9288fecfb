// The nine command buttons, their pictures and tooltips, the table window's key handlers and a click on the
// bare table. Window places are in twips of the screen, from the table window and its table picture Pic1.
#include "window/CommandButtons.h"

#include <array>
#include <cmath>

#include "actions/NewHandReset.h"
#include "actions/TurnClock.h"
#include "chat/ChatInput.h"
#include "client/ChatBox.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "client/LinkServices.h"
#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "plugin/PropsPlugin.h"
#include "protocol/LobbyLink.h"
#include "table/PictureTables.h"
#include "window/Countdowns.h"

namespace tovrak {

namespace {

// Carries out the table window's commands, whether they come from a button, a key or a click on
// the bare table. Buttons mostly toggle pop-up windows, while the start button either leaves a
// closed table or reports the player ready. The key handlers share one away path: hide windows,
// tell the props plug-in, then GoAway. They differ in which windows they hide and whether the turn
// limit drops to 0. Most key steps run in their own IgnoringErrors, so a failing window or plug-in
// does not stop the away key halfway. Computed places are rounded to whole twips.
int Twips(double v) {
    return static_cast<int>(std::lround(v));
}

// Talk is shown and hidden by the chat services; every other window named here, Huifu included,
// goes through popups.
void SetShown(Client& c, Popup p, bool on) {
    if (p == Popup::Talk)
        c.chat->SetTalkVisible(on);
    else
        c.popups->SetVisible(p, on);
}

// Hides each window in turn; a window that fails to hide does not keep the others open.
void HideAll(Client& c, std::initializer_list<Popup> windows) {
    for (Popup p : windows) IgnoringErrors([&] { SetShown(c, p, false); });
}

// The props warehouse hears that another window of the table opened or closed.
void BankStep(Client& c) {
    // The plug-in pointer is used only while Running() holds; without props this step does
    // nothing.
    if (c.props.Running()) c.props.PropsPlugin->setbankstate(2);
}

void PassKey(Client& c, std::int16_t keyCode) {
    if (c.props.Running()) c.props.PropsPlugin->SetKeyDown(keyCode);
}

// Both ends count: codes 112 to 117.
bool FunctionKey(std::int16_t keyCode) {
    return keyCode >= KeyCode::F1 && keyCode <= KeyCode::F6;
}

// Visible, topmost and placed over the table; an open log stays open.
void ShowChatLog(Client& c) {
    SetShown(c, Popup::Talk, true);
    c.popups->SetTopMost(Popup::Talk);
    const QRect form = c.popups->FormGeometry();
    const WindowedControl& pic = c.controls.Pic1Window;
    double top = 0, left = 0;
    // The scaled-down table measures its offsets by the form, the other one by the table picture.
    // With ScaleY below 1, a form top of 1000, a picture top of 300 and a form height of 9000, the
    // log opens at 1000 + 300 + 5400 = 6700.
    if (c.table.ScaleY < 1) {
        top = form.top() + pic.Top() + 0.6 * form.height();
        left = form.left() + pic.Left() + 0.22 * form.width();
    } else {
        top = form.top() + pic.Top() + 0.66 * pic.Height();
        left = form.left() + pic.Left() + 0.3 * pic.Width();
    }
    c.popups->Move(Popup::Talk, Twips(left), Twips(top));
}

// The warning picture while the player's own hand is running; shown modeless.
void ShowExitDialog(Client& c) {
    // The warning is set before the dialog is shown, so it appears with the right picture. An
    // observer has no hand of his own to lose and gets none.
    c.popups->SetExitWarning(c.table.HandInProgress && !c.modes.ObserverMode);
    c.popups->SetVisible(Popup::FrmExit, true);
}

// Half the spare room goes on each side: a form at left 1000 and 12000 wide with a dialog 5000
// wide puts the dialog at 4500.
void CentreExitDialog(Client& c) {
    const QRect form = c.popups->FormGeometry();
    const QRect dialog = c.popups->Geometry(Popup::FrmExit);
    c.popups->Move(Popup::FrmExit, form.left() + (form.width() - dialog.width()) / 2,
                   form.top() + (form.height() - dialog.height()) / 2);
}

// The away key's last steps: away mode, the turn limit where the handler asks, both windows minimised.
void GoAway(Client& c, bool turnLimitZero) {
    // Each step is guarded by itself, so a failure to minimise the table window still lets the
    // lobby window be minimised. AwayMode is set first and uses -1 for true.
    IgnoringErrors([&] { c.modes.AwayMode = -1; });
    if (turnLimitZero) IgnoringErrors([&] { c.modes.TurnLimit = 0; });
    IgnoringErrors([&] { c.window->Minimize(); });
    IgnoringErrors([&] { MinimizeLobbyWindow(c.lobby, c.rt); });
}

// On a closed table the button means going back to the lobby; otherwise it means ready for the
// next hand. The first branch returns, so no ready message is sent from a closed table.
void StartButton(Client& c) {
    HideAll(c, {Popup::Hero, Popup::Score});
    if (c.form.TableClosed) {
        c.form.NewHandResetDone = 0;
        c.linkServices->LeaveTable(c);
        ResetSeats(c);
        ResetTableAndBuildWall(c);
        // The lobby window is looked up by its title. With none to go back to the program is ended
        // instead of leaving the player with a minimised table.
        if (!c.lobby.windows.FindWindow(c.lobby.LobbyTitle)) c.rt.EndProgram(0);
        c.window->Minimize();
        RestoreLobbyWindow(c.lobby, c.rt);
        return;
    }
    // The flag is -1 once ready has been sent, so further clicks send nothing until it is cleared
    // elsewhere.
    if (c.form.ButtonFlags[CommandButton::Start] == -1) return;
    // With the mode at 0, ButtonPictureIndex also picks the ready pair, so a later hover does not
    // bring the start picture back.
    c.form.StartPictureMode = 0;
    LoadGifResource(*c.pictureSource, c.pictures.ButtonImageIds(StartButtonReadyPicture),
                    c.controls.AnNiu[CommandButton::Start]);
    c.controls.OK[0].SetVisible(true);
    c.controls.OK[0].BringToFront();
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    HideClock(c);
    c.form.ButtonFlags[CommandButton::Start] = -1;
    // The old hand is cleared before the ready message goes out, so the reset cannot wipe anything
    // that comes in answer to it.
    ResetForNextHandOnce(c);
    SendReady(c);
    if (c.scheduler.ShuffleArmed && c.form.AutoContinue) {
        // The banner clears the other three seats' winds; random re-seating takes the own one too.
        c.table.Seats[0].Wind = 0;
        ShowShuffleBanner(c);
    }
}

void SoundSettingsButton(Client& c) {
    if (c.popups->Visible(Popup::VosSet)) {
        c.popups->SetVisible(Popup::VosSet, false);
    } else {
        c.popups->SetVisible(Popup::VosSet, true);
        const QRect form = c.popups->FormGeometry();
        const QRect dialog = c.popups->Geometry(Popup::VosSet);
        const WindowedControl& pic = c.controls.Pic1Window;
        // The dialog's right edge meets the picture's right edge. Its top lies 1.35 dialog heights
        // above the picture's bottom: a height of 2000 puts it 2700 above and leaves a gap of 700
        // below.
        c.popups->Move(Popup::VosSet, Twips(form.left() + pic.Left() + pic.Width() - dialog.width()),
                       Twips(form.top() + pic.Top() + pic.Height() - 1.35 * dialog.height()));
    }
    BankStep(c);
}

void HandResultButton(Client& c) {
    if (c.popups->Visible(Popup::Score)) {
        c.popups->SetVisible(Popup::Score, false);
    } else {
        // While a hand runs its sheet is not saved yet: the last finished hand is shown.
        const int hand = c.table.HandCounter - (c.form.HandSheetPending ? 1 : 0);
        // With HandCounter at 5, a pending sheet gives hand 4 and a saved one gives hand 5.
        c.popups->LoadScoreSheet(hand);
        c.popups->SetVisible(Popup::Score, true);
    }
    BankStep(c);
}

void AllResultsButton(Client& c) {
    if (c.popups->Visible(Popup::Hero)) {
        c.popups->SetVisible(Popup::Hero, false);
    } else {
        // The single-hand sheet is closed first, so it does not stay open beside the full results.
        c.popups->SetVisible(Popup::Score, false);
        c.popups->SetVisible(Popup::Hero, true);
    }
    BankStep(c);
}

void ExitButton(Client& c) {
    BankStep(c);
    if (c.popups->Visible(Popup::FrmExit)) {
        c.popups->SetVisible(Popup::FrmExit, false);
    } else {
        // The dialog is placed before it is shown, so it does not jump. The quick-phrase window
        // closes on either branch.
        CentreExitDialog(c);
        ShowExitDialog(c);
    }
    c.popups->SetVisible(Popup::Huifu, false);
}

// Entries are looked up by button index, so their order must match CommandButton; ButtonToolTip
// throws on an index outside the table.
constexpr std::array<const char16_t*, CommandButton::Count> ToolTips = {
    u"发送信息，快捷键为回车键",
    u"点击打开聊天窗口",
    u"点击开始新一局游戏",
    u"游戏的基本设置",
    u"最小化窗口，快捷键为F1",
    u"可以查看当前牌局详细结果",
    u"可以查看本次游戏的所有牌局详细结果",
    u"点击这里了解游戏规则",
    u"退出游戏",
};

}  // namespace

// Normal and hover pictures lie side by side. The start button has two pairs, so later buttons
// move up by two: button 1 uses 2 and 3, while button 3 uses 8 and 9.
int ButtonPictureIndex(const Client& c, int k, bool hover) {
    const int step = hover ? 1 : 0;
    if (k < CommandButton::Start) return 2 * k + step;
    if (k == CommandButton::Start)
        return (c.form.StartPictureMode && c.table.HandCounter < 1 ? 4 : StartButtonReadyPicture) + step;
    return 2 * k + 2 + step;
}

QString ButtonToolTip(int k) {
    return QString::fromUtf16(ToolTips.at(static_cast<std::size_t>(k)));
}

void AnNiu_Click(Client& c, int index) {
    switch (index) {
        case CommandButton::SendChat:
            // Unlike Enter in the chat box: no flood guard, and the line goes out in observer mode too.
            if (!c.chatBox->Text().isEmpty()) SendChatLine(c);
            break;
        case CommandButton::ChatLog:
            if (c.chat->TalkVisible())
                c.chat->SetTalkVisible(false);
            else
                ShowChatLog(c);
            break;
        case CommandButton::Start:
            StartButton(c);
            break;
        case CommandButton::SoundSettings:
            SoundSettingsButton(c);
            break;
        case CommandButton::Minimize:
            c.window->Minimize();
            HideAll(c, {Popup::Hero, Popup::Score, Popup::Talk, Popup::Huifu, Popup::VosSet, Popup::FrmExit,
                        Popup::FrmRule});
            // The rest of going away is left to the F1 handler: the plug-in gets the key, the
            // information is hidden and away mode is set. This path leaves the turn limit as it
            // is.
            Form_KeyDown(c, KeyCode::F1, 0);
            break;
        case CommandButton::HandResult:
            HandResultButton(c);
            break;
        case CommandButton::AllResults:
            AllResultsButton(c);
            break;
        case CommandButton::Rules:
            c.popups->SetVisible(Popup::FrmRule, !c.popups->Visible(Popup::FrmRule));
            break;
        case CommandButton::Exit:
            ExitButton(c);
            break;
        default:
            break;
    }
}

void AnNiu_MouseMove(Client& c, int index) {
    SpriteArray& buttons = c.controls.AnNiu;
    for (int k = 0; k < CommandButton::Count; ++k) {
        // Only a button still marked as hovered gets its normal picture back, so a move over one
        // button does not reload the other eight.
        if (k == index || !c.form.ButtonHover[k]) continue;
        c.form.ButtonHover[k] = 0;
        LoadGifResource(*c.pictureSource, c.pictures.ButtonImageIds(ButtonPictureIndex(c, k, false)),
                        buttons[k]);
    }
    // The mark also keeps repeated moves over the same button from loading the hover picture
    // again. It is -1 when set.
    if (!c.form.ButtonHover[index]) {
        c.form.ButtonHover[index] = -1;
        LoadGifResource(*c.pictureSource, c.pictures.ButtonImageIds(ButtonPictureIndex(c, index, true)),
                        buttons[index]);
    }
    buttons[index].SetToolTipText(ButtonToolTip(index));
}

void Form_KeyDown(Client& c, std::int16_t keyCode, std::int16_t /*shift*/) {
    IgnoringErrors([&] {
        // F1 reaches the plug-in wherever the focus is. F2 to F6 are passed on here only without
        // chat focus, since Chat_KeyDown passes them on itself.
        if (keyCode == KeyCode::F1 || (FunctionKey(keyCode) && !c.chatInput.ChatHasFocus))
            PassKey(c, keyCode);
    });
    if (keyCode != KeyCode::F1) return;
    IgnoringErrors([&] { c.window->HideInformation(); });
    HideAll(c, {Popup::Talk, Popup::Huifu});
    GoAway(c, false);
}

void Chat_KeyDown(Client& c, std::int16_t keyCode, std::int16_t /*shift*/) {
    IgnoringErrors([&] {
        if (FunctionKey(keyCode)) PassKey(c, keyCode);
    });
    if (keyCode != KeyCode::F1) return;
    IgnoringErrors([&] { c.window->HideInformation(); });
    HideAll(c, {Popup::Talk, Popup::Huifu, Popup::VosSet, Popup::FrmExit, Popup::Hero, Popup::FrmRule,
                Popup::Score});
    // Unlike the form's handler, this one also sets the turn limit to 0.
    GoAway(c, true);
}

void Pic1_KeyDown(Client& c, std::int16_t keyCode, std::int16_t /*shift*/) {
    if (keyCode == KeyCode::F1) {
        IgnoringErrors([&] { c.window->HideInformation(); });
        HideAll(c, {Popup::Huifu, Popup::Talk, Popup::VosSet, Popup::FrmExit, Popup::Hero, Popup::Score,
                    Popup::FrmRule});
        // Only F1 is passed on from the table picture; F2 to F6 are not handled here.
        IgnoringErrors([&] { PassKey(c, keyCode); });
        GoAway(c, true);
    } else if (keyCode == KeyCode::Escape) {
        IgnoringErrors([&] { BankStep(c); });
        IgnoringErrors([&] {
            if (c.popups->Visible(Popup::FrmExit))
                c.popups->SetVisible(Popup::FrmExit, false);
            else
                ShowExitDialog(c);
        });
    }
    // The latch is fed each key, F1 and Esc included, because it has to follow Alt and C across
    // separate key events.
    IgnoringErrors([&] {
        if (FeedAltCLatch(c.chatInput, keyCode)) ShowChatLog(c);
    });
}

void Sysmsg_KeyDown(Client& c, int /*index*/, std::int16_t keyCode, std::int16_t /*shift*/) {
    if (keyCode != KeyCode::F1) return;
    IgnoringErrors([&] { c.window->HideInformation(); });
    // The exit dialog is unloaded and then marked hidden in one guarded step, which is why the
    // list below leaves it out.
    IgnoringErrors([&] {
        c.window->UnloadExitDialog();
        c.popups->SetVisible(Popup::FrmExit, false);
    });
    HideAll(c, {Popup::Talk, Popup::Huifu, Popup::VosSet, Popup::Hero, Popup::Score, Popup::FrmRule});
    IgnoringErrors([&] { PassKey(c, keyCode); });
    GoAway(c, true);
}

void Pic1_Click(Client& c) {
    HideAll(c, {Popup::Talk, Popup::Huifu, Popup::Score, Popup::Hero, Popup::VosSet, Popup::FrmExit,
                Popup::FrmRule});
}

// Index values are copied into the inner functions, while the client is held by reference and must
// outlive the events.
void InstallCommandButtonEvents(Client& c) {
    SpriteEvents& buttons = c.controls.AnNiu.events;
    buttons.Click = [&c](int index) { c.rt.RunEntry([&c, index] { AnNiu_Click(c, index); }); };
    buttons.MouseMove = [&c](int index, const SpriteMouse&) {
        c.rt.RunEntry([&c, index] { AnNiu_MouseMove(c, index); });
    };
    c.controls.Pic1.events.Click = [&c](int) { c.rt.RunEntry([&c] { Pic1_Click(c); }); };
}

}  // namespace tovrak
