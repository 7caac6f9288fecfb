// The player card Information: the model of the form with its value labels.
#include "table/PlayerCard.h"

#include <QFontMetricsF>

#include "platform/PictureSource.h"
#include "table/DesignPictures.h"

namespace tovrak {

namespace {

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

void PlayerCard::SetValue(int row, const QString& text) {
    Sprite& label = Inf[row];
    label.SetCaption(text);
    SizeToCaption(label);
}

}  // namespace tovrak
