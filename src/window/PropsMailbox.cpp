// The props plug-in's services in the scheduler tick: its command channel, the score poll and the
// treasure-box count-down.
#include "window/PropsMailbox.h"

#include <QRegularExpression>
#include <optional>

#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/TableActions.h"
#include "client/TableInput.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "props/BoxRound.h"
#include "protocol/FrameCodec.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// The number at the start of the plug-in's text, read leniently: leading blanks, a sign and digits
// with an optional fraction; 0 when there is none.
double MailNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// A whole number within [lo, hi], or none: the plug-in's numbers are checked before they pick a seat or key.
std::optional<std::int16_t> MailIndex(const QString& text, int lo, int hi) {
    const double v = RoundHalfEven(MailNumber(text));
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

void CarryOut(Client& c, PropsMail& mail) {
    switch (mail.Type) {
        case MailKind::SystemMessage:
            if (!mail.Text.isEmpty()) c.propsServices->AddSystemMessage(c, mail.Text);
            mail.Text.clear();
            break;
        case MailKind::FloatingText:
            if (!mail.Text.isEmpty() && mail.Rect.size() == 4) {
                c.propsServices->ShowFloatingText(c, mail.Text, mail.Rect, mail.Style);
                mail.Text.clear();
                mail.Rect.clear();
                mail.Style.clear();
            }
            break;
        case MailKind::Frame:
            if (mail.Frame.size() == FrameSize) {
                ServerFrame frame;
                std::copy(mail.Frame.begin(), mail.Frame.end(), frame.begin());
                QueueFrame(c.link, c.scheduler, frame);
            }
            break;
        case MailKind::AvatarClick:
            if (auto seat = MailIndex(mail.Text, 1, 3)) c.input->Tou_Click(c, *seat);
            break;
        case MailKind::Key:
            if (auto key = MailIndex(mail.Text, INT16_MIN, INT16_MAX)) c.input->Pic1_KeyDown(c, *key, 0);
            break;
        case MailKind::AvatarHover:
            if (auto seat = MailIndex(mail.Text, 0, 3)) c.input->Tou_MouseMove(c, *seat, 0, 0, 0, 0);
            break;
        default:
            break;
    }
}

// False when the plug-in stopped running on the way: the rest of the services wait for the next tick.
bool ServeCommandChannel(Client& c) {
    PropsData& p = c.props;
    if (!p.Running()) return true;
    const int n = p.PropsPlugin->CheckSendBuff();
    for (int i = 0; i < n; ++i) {
        p.Mail.Type = -1;
        if (!p.Running()) return false;
        PropsMail& m = p.Mail;
        p.PropsPlugin->GetSendBuff(m.Picture, m.Text, m.Frame, m.Type, m.Rect, m.Style);
        CarryOut(c, m);
    }
    return true;
}

void ShowSheet(Client& c) {
    if (c.props.BoxesPlayed)
        c.propsServices->RoundEndBoard(c);
    else
        c.tableActions->ShowScoreSheet(c);
}

void InitShowNext(Client& c) {
    if (c.props.Running()) c.props.PropsPlugin->InitShowNext(0);
}

// False when the sheet was shown without the plug-in: the tick ends there.
bool PollScores(Client& c) {
    PropsData& p = c.props;
    if (!p.ScoreShowPending) return true;
    if (!p.Running()) {
        p.ScoreShowPending = 0;
        ShowSheet(c);
        if (p.Running()) {
            InitShowNext(c);
            WaitSeconds(c.rt, 1);
            c.controls.LbProp.SetVisible(false);
        }
        return false;
    }
    if (!p.PropsScorePending) {
        p.ScoreShowPending = 0;
        ShowSheet(c);
        InitShowNext(c);
        return true;
    }
    if (p.PropsPlugin->GetScoreInfo(p.PropSheetText, p.PropBonus, p.BoxRecords) != 1) return true;
    p.PropsScorePending = 0;
    p.ScoreShowPending = 0;
    p.BoxOpenedOnce = 0;
    if (p.PropsState == PropsStates::RunningWithBoxes) {
        c.propsServices->StartBoxChoice(c);
    } else {
        ShowSheet(c);
        InitShowNext(c);
    }
    return true;
}

void CountBoxChoiceDown(Client& c) {
    PropsData& p = c.props;
    if (!p.BoxCountdownOn) return;
    if (++p.BoxTick >= BoxTicksPerSecond) {
        p.BoxTick = 0;
        --p.BoxSeconds;
    }
    if (p.BoxOpenedOnce) {
        p.BoxCountdownOn = 0;
        return;
    }
    const QString seconds = QStringLiteral("\r\n") + QString::number(p.BoxSeconds);
    if (SeatHasBox(p, OwnSeat)) {
        c.controls.LbProp.SetCaption(QStringLiteral("请选择一个宝箱打开") + seconds);
        if (p.BoxSeconds <= 0) {
            p.BoxCountdownOn = 0;
            // Time is up: one of the boxes is opened for the player.
            auto box = static_cast<std::int16_t>(RoundHalfEven(c.rt.random.Rnd() * 4.0));
            c.propsServices->OpenBoxes(c, box);
        }
    } else {
        c.controls.LbProp.SetCaption(QStringLiteral("请等待玩家打开宝箱") + seconds);
        if (p.BoxSeconds <= 2) {
            p.BoxCountdownOn = 0;
            std::int16_t none = -1;
            c.propsServices->OpenBoxes(c, none);
        }
    }
}

}  // namespace

void ServePropsPlugin(Client& c) {
    if (!c.props.PropsMailboxOn) return;
    if (!ServeCommandChannel(c)) return;
    if (!PollScores(c)) return;
    CountBoxChoiceDown(c);
}

}  // namespace tovrak
