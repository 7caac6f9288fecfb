// The player card Information: the model of the form with its value labels, and the avatar's mouse move
// that fills, places and shows it.
#include "window/PlayerCard.h"

#include <QFontMetricsF>

#include "client/Client.h"
#include "client/WindowServices.h"
#include "platform/Arith.h"
#include "table/DesignPictures.h"
#include "window/PopupWindows.h"

namespace tovrak {

namespace {

constexpr int Rows = 9;
// The value labels' column, in the card's pixels (1920 twips).
constexpr float ValueLeft = 128;
constexpr qreal ValuePoints = 12;

// The label takes the size of its caption in its own font, as a label that sizes itself does.
void SizeToCaption(Sprite& label) {
    QFont f = label.Font();
    f.setPixelSize(std::max(1, qRound(f.pointSizeF() * 96.0 / 72.0)));
    const QFontMetricsF m(f);
    label.SetWidth(static_cast<float>(std::ceil(m.horizontalAdvance(label.Caption()))));
    label.SetHeight(static_cast<float>(std::ceil(m.height())));
}

QString Decimal(double v) {
    return QString::number(v, 'f', 0);
}

}  // namespace

PlayerCard::PlayerCard()
    : form_(DesignPictures::PlayerCard.width, DesignPictures::PlayerCard.height),
      Inf(form_.AddLabelArray(QStringLiteral("Inf"))) {}

void PlayerCard::Load(PictureSource& pictures) {
    if (loaded_) return;
    loaded_ = true;
    const QImage back = pictures.Picture(QString::fromLatin1(DesignPictures::PlayerCard.name));
    if (!back.isNull()) form_.SetPicture(0, back);
    for (int i = 1; i < Rows; ++i) Inf.Load(i);
    for (int i = 0; i < Rows; ++i) {
        Sprite& label = Inf[i];
        label.SetBackTransparent(true);
        label.SetFontSize(ValuePoints);
        label.SetForeColor(QColor(60, 24, 8));
        label.Move(ValueLeft,
                   static_cast<float>(DesignPictures::PlayerCardRowTops[static_cast<std::size_t>(i)]));
        SizeToCaption(label);
        label.SetVisible(true);
    }
}

void PlayerCard::SetVisible(bool on) {
    visible_ = on;
    if (changed) changed();
}

void PlayerCard::Move(float left, float top) {
    place_ = QPointF(left, top);
    if (changed) changed();
}

void Tou_MouseMove(Client& c, std::int16_t index, std::int16_t, std::int16_t, float, float) {
    if (index < 0 || index > 3) throw RuntimeError("subscript out of range");
    PlayerCard& card = c.window->Information();
    const PlayerInfo& p = c.link.PlayerInfo[static_cast<std::size_t>(index)];
    if (card.Visible() || p.Nickname.isEmpty()) return;
    card.Load(*c.pictureSource);

    // Screen twips: the table picture's corner on the screen and its size.
    const QRect form = c.popups->FormGeometry();
    const WindowedControl& pic1 = c.controls.Pic1Window;
    const float top = static_cast<float>(form.top()) + pic1.Top();
    const float left = static_cast<float>(form.left()) + pic1.Left();
    if (index == 0) {
        const float share = c.table.ScaleX == 1.0f ? 0.42f : 0.3f;
        card.Move(left, top + share * pic1.Height());
    } else {
        card.Move(left + static_cast<float>(IntDiv((index - 1) * static_cast<double>(pic1.Width()), 3)),
                  top + 0.11f * pic1.Height());
    }

    const QString values[Rows] = {p.Nickname, p.Sex != 0 ? QStringLiteral("男") : QStringLiteral("女"),
                                  p.PlayerLocation, Decimal(p.Points), Decimal(p.Credit),
                                  QString::number(p.Logins), QString::number(p.Disconnects),
                                  // The eighth row's counter is the record's Losses, the ninth's its Wins, as
                                  // both the card and the record lay them out.
                                  QString::number(p.Losses), QString::number(p.Wins)};
    for (int i = 0; i < Rows; ++i) {
        card.Inf[i].SetCaption(values[i]);
        SizeToCaption(card.Inf[i]);
    }
    card.SetVisible(true);
}

}  // namespace tovrak
