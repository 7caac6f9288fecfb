// The pop-up windows as the command buttons and keys reach them: each call goes to the window that owns it.
#include "window/FormPopups.h"

#include <QWidget>

#include "actions/HandHistory.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "client/ResultWindows.h"
#include "window/DialogForms.h"
#include "window/VosSet.h"

namespace tovrak {

namespace {

// Passes each request to show, hide, measure or move a pop-up to the object that owns the window:
// the chat, the result windows, the sound settings or the dialogs. Callers count in twips, 15 to a
// pixel, while the sound settings and dialogs count in pixels, so sizes and places are converted
// on the way through.
constexpr int Twips = 15;

// Exact, as it only multiplies: a dialog of 320 x 182 pixels becomes 4800 x 2730 twips.
QRect ToTwips(const QRect& px) {
    return {px.left() * Twips, px.top() * Twips, px.width() * Twips, px.height() * Twips};
}

// Rounds to the nearest pixel where integer division would cut: 4808 twips give 321, 4807 give
// 320. Values from ToTwips come back unchanged.
QPoint ToPixels(int left, int top) {
    return {qRound(static_cast<double>(left) / Twips), qRound(static_cast<double>(top) / Twips)};
}

}  // namespace

// The client, form and dialogs are held by reference and must outlive this object. The sound
// settings are asked for at each use, so they need not exist yet at construction.
FormPopups::FormPopups(Client& c, QWidget& form, DialogForms& dialogs, std::function<VosSet&()> soundSettings)
    : c_(c), form_(form), dialogs_(dialogs), soundSettings_(std::move(soundSettings)) {}

QRect FormPopups::FormGeometry() const {
    return ToTwips(form_.geometry());
}

bool FormPopups::Visible(Popup p) const {
    switch (p) {
        case Popup::Talk:
            return c_.chat->TalkVisible();
        case Popup::Huifu:
            return c_.chat->HuifuVisible();
        case Popup::Score:
            return c_.resultWindows->ScoreVisible();
        case Popup::Hero:
            return c_.resultWindows->HeroVisible();
        case Popup::VosSet:
            return soundSettings_().Visible();
        case Popup::FrmExit:
            return dialogs_.ExitVisible();
        case Popup::FrmRule:
            return dialogs_.RulesVisible();
        // Count names no window. Listing it in place of a default lets a compiler warn when a new
        // Popup has no case here.
        case Popup::Count:
            break;
    }
    return false;
}

void FormPopups::SetVisible(Popup p, bool on) {
    switch (p) {
        case Popup::Talk:
            c_.chat->SetTalkVisible(on);
            break;
        case Popup::Huifu:
            c_.chat->SetHuifuVisible(on);
            break;
        case Popup::Score:
            on ? c_.resultWindows->ShowScore() : c_.resultWindows->HideScore();
            break;
        case Popup::Hero:
            on ? c_.resultWindows->ShowHero() : c_.resultWindows->HideHero();
            break;
        case Popup::VosSet:
            soundSettings_().SetVisible(on);
            break;
        case Popup::FrmExit:
            // Hiding keeps the dialog and remembers its place; unloading is left to its own
            // buttons.
            on ? dialogs_.ShowExit() : dialogs_.HideExit();
            break;
        case Popup::FrmRule:
            dialogs_.SetRulesVisible(on);
            break;
        case Popup::Count:
            break;
    }
}

QRect FormPopups::Geometry(Popup p) const {
    switch (p) {
        case Popup::VosSet:
            // Only the size is known here; the place is given as (0, 0).
            return ToTwips(QRect(QPoint(), soundSettings_().FrameSize()));
        case Popup::FrmExit:
            return ToTwips(dialogs_.ExitGeometry());
        case Popup::FrmRule:
            return ToTwips(dialogs_.RulesGeometry());
        default:
            return {};
    }
}

void FormPopups::Move(Popup p, int left, int top) {
    switch (p) {
        case Popup::Talk:
            // The chat gets the numbers unconverted, unlike the windows below.
            c_.chat->PlaceTalk(left, top);
            break;
        case Popup::Huifu:
            c_.chat->PlaceHuifu(left, top);
            break;
        case Popup::VosSet:
            soundSettings_().Move(ToPixels(left, top).x(), ToPixels(left, top).y());
            break;
        case Popup::FrmExit:
            // Works without a dialog too: the place is kept for the next showing.
            dialogs_.MoveExit(ToPixels(left, top));
            break;
        case Popup::FrmRule:
            // Makes the rules window if it does not exist yet, still hidden.
            dialogs_.MoveRules(ToPixels(left, top));
            break;
        default:
            break;
    }
}

// The chat log is a window that stays on top from its making; the others are tool windows of the table.
void FormPopups::SetTopMost(Popup) {}

// Updates a dialog that exists at once and is also kept, since ShowExit applies the stored value
// on each showing.
void FormPopups::SetExitWarning(bool shown) {
    dialogs_.SetExitWarning(shown);
}

void FormPopups::LoadScoreSheet(int hand) {
    // The qualified name is needed: inside this method the plain name finds the member, which
    // takes only the hand.
    tovrak::LoadScoreSheet(c_.rt, *c_.resultWindows, hand);
}

}  // namespace tovrak
