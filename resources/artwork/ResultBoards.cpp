// The result windows' pictures: the Score and Hero boards (a lacquered frame, the title, a well for each
// list and a frame for each avatar, where the windows put their controls) and the two close pictures.
#include <QPainterPath>

#include "Artwork.h"
#include "table/DesignPictures.h"

namespace artwork {
namespace {

const QColor kGold(214, 176, 92);
const QColor kWoodTop(104, 52, 26);
const QColor kWoodBottom(52, 22, 10);
const QColor kWell(149, 113, 73);  // the lists' own background, &H497195

QSize SizeOf(const tovrak::DesignPicture& d) {
    return QSize(d.width, d.height);
}

// The board: frame, inner field, title plate with the window's caption.
void Board(QPainter& p, QSizeF size, const QString& title) {
    const QRectF r(0, 0, size.width(), size.height());
    // Square to its edges: the window has no mask, so a rounded corner would show the window's own fill.
    p.setPen(Qt::NoPen);
    p.setBrush(VerticalGradient(r, kWoodTop, kWoodBottom));
    p.drawRect(r);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
    p.setPen(QPen(Shade(kGold, 0.6), 1));
    p.drawRoundedRect(r.adjusted(7, 7, -7, -7), 6, 6);

    const QRectF plate(size.width() / 2 - 70, 6, 140, 24);
    DrawButtonFace(p, plate, 6, QColor(170, 40, 30), QColor(96, 16, 10), kGold);
    TextStyle caption;
    caption.fill = QColor(255, 236, 170);
    caption.embolden = 0.04;
    caption.outline = QColor(60, 6, 2, 200);
    caption.outlineWidth = 1.2;
    DrawFittedText(p, title, plate.adjusted(10, 3, -10, -3), caption);
}

// A sunken well round a control's place.
void Well(QPainter& p, const QRectF& place, const QColor& fill) {
    const QRectF r = place.adjusted(-3, -3, 3, 3);
    p.setPen(QPen(QColor(30, 12, 4), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(Shade(kGold, 0.8), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 5, 5);
}

void AvatarFrame(QPainter& p, const QRectF& place) {
    const QRectF r = place.adjusted(-3, -3, 3, 3);
    p.setPen(QPen(kGold, 2));
    p.setBrush(QColor(24, 10, 4));
    p.drawRoundedRect(r, 5, 5);
}

void Label(QPainter& p, const QString& text, const QRectF& box) {
    TextStyle style;
    style.fill = QColor(250, 224, 150);
    style.embolden = 0.03;
    DrawFittedText(p, text, box, style, 13);
}

void ScoreBoard(QPainter& p, QSizeF size) {
    Board(p, size, QStringLiteral("战绩板"));
    const qreal lefts[4] = {11, 171, 335, 495};
    const qreal widths[4] = {152, 156, 152, 154};
    const qreal avatarLefts[4] = {64, 224, 384, 544};
    for (int i = 0; i < 4; ++i) {
        AvatarFrame(p, QRectF(avatarLefts[i], 35, 45, 41));
        Well(p, QRectF(lefts[i], 102, widths[i], 328), kWell);
        Well(p, QRectF(lefts[i], 440, widths[i], 53), kWell);
    }
}

void HeroBoard(QPainter& p, QSizeF size) {
    Board(p, size, QStringLiteral("英雄榜"));
    Label(p, QStringLiteral("局 数"), QRectF(13, 62, 120, 24));
    Label(p, QStringLiteral("总 计"), QRectF(13, 424, 120, 41));
    Well(p, QRectF(13, 95, 120, 315), kWell);
    const qreal lefts[4] = {141, 269, 399, 533};
    const qreal widths[4] = {122, 122, 126, 120};
    const qreal avatarLefts[4] = {176, 305, 435, 568};
    const qreal totalLefts[4] = {144, 272, 400, 536};
    const qreal totalWidths[4] = {113, 113, 121, 113};
    for (int i = 0; i < 4; ++i) {
        AvatarFrame(p, QRectF(avatarLefts[i], 35, 41, 38));
        Well(p, QRectF(lefts[i], 95, widths[i], 315), kWell);
        Well(p, QRectF(totalLefts[i], 424, totalWidths[i], 41), QColor(36, 14, 6));
    }
}

// The close pictures: a round gold button with a bar (hide) or a cross (close).
void CloseButton(QPainter& p, QSizeF size, bool cross) {
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QRadialGradient body(r.center() - QPointF(2, 3), r.width() * 0.8);
    body.setColorAt(0, QColor(250, 214, 120));
    body.setColorAt(1, QColor(150, 96, 30));
    p.setPen(QPen(QColor(70, 36, 10), 1));
    p.setBrush(body);
    p.drawEllipse(r);
    p.setPen(QPen(QColor(90, 20, 10), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    if (cross) {
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    } else {
        p.drawLine(c + QPointF(-4.5, 2.5), c + QPointF(4.5, 2.5));
    }
}

}  // namespace

void AddResultBoards(Catalogue& c) {
    namespace d = tovrak::DesignPictures;
    c.Add(d::ScoreBoard.name, SizeOf(d::ScoreBoard), ScoreBoard);
    c.Add(d::HeroBoard.name, SizeOf(d::HeroBoard), HeroBoard);
    c.Add(d::CloseHide.name, SizeOf(d::CloseHide), [](QPainter& p, QSizeF s) { CloseButton(p, s, false); });
    c.Add(d::CloseCross.name, SizeOf(d::CloseCross), [](QPainter& p, QSizeF s) { CloseButton(p, s, true); });
}

}  // namespace artwork
