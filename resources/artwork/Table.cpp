// The table backgrounds: the felt table of the 1024 x 768 design (Pic1) and the same table for 800 x 600
// screens (Pic2), with the rims where the seats' plates, the message box and the command buttons lie.
#include <QPainterPath>
#include <cstdint>

#include "Artwork.h"
#include "table/DesignPictures.h"

namespace artwork {
namespace {

const QColor kGold(201, 164, 82);
const QColor kLacquerTop(78, 36, 20);
const QColor kLacquerBottom(40, 17, 9);
const QColor kFeltCentre(44, 128, 80);
const QColor kFeltEdge(16, 66, 40);
const QColor kCaption(226, 196, 128);

QColor Alpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// A few thousand faint specks, always the same ones, so the felt has a nap rather than a flat fill.
void FeltNap(QPainter& p, const QRectF& area) {
    std::uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14000; ++i) {
        const qreal x = area.left() + (next() % 100000) / 100000.0 * area.width();
        const qreal y = area.top() + (next() % 100000) / 100000.0 * area.height();
        const bool light = next() % 2;
        p.setBrush(light ? QColor(255, 255, 255, 9) : QColor(0, 0, 0, 16));
        p.drawRect(QRectF(x, y, 1.2, 1.2));
    }
}

void Band(QPainter& p, const QRectF& r, bool goldBelow) {
    p.fillRect(r, VerticalGradient(r, kLacquerTop, kLacquerBottom));
    // A soft shadow cast onto the felt, then the gold trim along the edge that meets it.
    const qreal edge = goldBelow ? r.bottom() : r.top();
    const QRectF shade =
        goldBelow ? QRectF(r.left(), edge, r.width(), 12) : QRectF(r.left(), edge - 12, r.width(), 12);
    p.fillRect(shade, goldBelow ? VerticalGradient(shade, QColor(0, 0, 0, 110), QColor(0, 0, 0, 0))
                                : VerticalGradient(shade, QColor(0, 0, 0, 0), QColor(0, 0, 0, 110)));
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(r.left(), edge), QPointF(r.right(), edge));
    p.setPen(QPen(Alpha(kGold, 90), 1));
    const qreal inner = goldBelow ? edge - 4 : edge + 4;
    p.drawLine(QPointF(r.left(), inner), QPointF(r.right(), inner));
}

void Plate(QPainter& p, const QRectF& r, qreal radius = 8) {
    p.setPen(QPen(Alpha(kGold, 130), 1));
    p.setBrush(QColor(0, 0, 0, 85));
    p.drawRoundedRect(r, radius, radius);
}

// The frame an avatar sits in; an empty frame is an empty seat.
void AvatarSlot(QPainter& p, const QRectF& avatar) {
    const QRectF r = avatar.adjusted(-3, -3, 3, 3);
    p.setPen(QPen(kGold, 1.6));
    p.setBrush(VerticalGradient(r, QColor(28, 14, 8), QColor(12, 6, 3)));
    p.drawRoundedRect(r, 6, 6);
    // A faint figure until the profile gives the seat its face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    const QPointF c = avatar.center();
    const qreal s = std::min(avatar.width(), avatar.height());
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.12), s * 0.17, s * 0.17);
    QPainterPath body;
    body.addRoundedRect(QRectF(c.x() - s * 0.3, c.y() + s * 0.1, s * 0.6, s * 0.34), s * 0.15, s * 0.15);
    p.drawPath(body);
}

// The titles left of a seat's name, coins and level labels.
void SeatCaptions(QPainter& p, qreal right, qreal nameTop, qreal cashTop, qreal levelTop) {
    p.setPen(kCaption);
    p.setFont(CjkFont(13));
    const qreal left = right - 70;
    p.drawText(QRectF(left, nameTop, 68, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("昵称："));
    p.drawText(QRectF(left, cashTop, 68, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("金币："));
    p.drawText(QRectF(left, levelTop, 68, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("等级："));
}

// The hot spot that opens the chat log lies over this: a small speech balloon with lines of text.
void ChatLogIcon(QPainter& p, const QRectF& r) {
    const QRectF face = r.adjusted(1, 1, -1, -1);
    DrawButtonFace(p, face, 4, QColor(54, 120, 98), QColor(18, 62, 48), kGold);
    const QRectF b(face.left() + 3.5, face.top() + 6, face.width() - 7, face.height() * 0.5);
    QPainterPath balloon;
    balloon.addRoundedRect(b, 3, 3);
    QPainterPath tail;
    tail.moveTo(b.left() + 4, b.bottom() - 1);
    tail.lineTo(b.left() + 3, b.bottom() + 7);
    tail.lineTo(b.left() + 10, b.bottom() - 1);
    tail.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 10), 0.8));
    p.setBrush(QColor(255, 244, 214));
    p.drawPath(balloon.united(tail));
    p.setPen(QPen(QColor(110, 100, 80), 1.2));
    for (int i = 0; i < 3; ++i) {
        const qreal y = b.top() + 4 + i * 3.8;
        p.drawLine(QPointF(b.left() + 3, y), QPointF(b.right() - 3 - (i == 2 ? 5 : 0), y));
    }
}

// A faint eight-point rose in the middle of the wall, under the discards; the compass names the winds.
void CentreRose(QPainter& p, QPointF c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Alpha(kGold, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 132, 132);
    p.setPen(QPen(Alpha(kGold, 28), 1));
    p.drawEllipse(c, 118, 118);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        const qreal length = i % 2 ? 70 : 112;
        p.save();
        p.translate(c);
        p.rotate(45.0 * i);
        QPainterPath point;
        point.moveTo(0, -length);
        point.lineTo(13, 0);
        point.lineTo(-13, 0);
        point.closeSubpath();
        p.setBrush(QColor(255, 255, 255, i % 2 ? 10 : 16));
        p.drawPath(point);
        p.restore();
    }
    p.restore();
}

void DrawTable(QPainter& p, QSizeF size) {
    p.save();
    p.scale(size.width() / 1024.0, size.height() / 768.0);
    const QRectF all(0, 0, 1024, 768);

    // The felt, lit from the middle of the table.
    QRadialGradient felt(QPointF(512, 370), 640);
    felt.setColorAt(0, kFeltCentre);
    felt.setColorAt(1, kFeltEdge);
    p.fillRect(all, felt);
    FeltNap(p, all);

    // The centre of the table, where the wall stands and the discards fall.
    const QRectF centre(142, 172, 740, 392);
    p.setPen(Qt::NoPen);
    QRadialGradient cloth(centre.center(), 420);
    cloth.setColorAt(0, QColor(52, 146, 92, 150));
    cloth.setColorAt(1, QColor(30, 104, 62, 120));
    p.setBrush(cloth);
    p.drawRoundedRect(centre, 30, 30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Alpha(kGold, 150), 2));
    p.drawRoundedRect(centre, 30, 30);
    p.setPen(QPen(Alpha(kGold, 70), 1));
    p.drawRoundedRect(centre.adjusted(6, 6, -6, -6), 25, 25);
    CentreRose(p, QPointF(512, 368));

    // The wild tile and the clock on the right.
    Plate(p, QRectF(902, 104, 116, 200), 10);

    // Upper rim: the three opponents' plates, each an avatar and its labels.
    Band(p, QRectF(0, 0, 1024, 94), true);
    for (const qreal left : {7.0, 350.0, 693.0}) {
        Plate(p, QRectF(left - 4, 8, 324, 80));
        AvatarSlot(p, QRectF(left, 15, 70, 62));
        SeatCaptions(p, left + 156, 15, 40, 64);
    }

    // Lower rim: the own plate, the message box and chat line, the command buttons and the mascot's frame.
    Band(p, QRectF(0, 651, 1024, 117), false);
    Plate(p, QRectF(4, 658, 303, 106));
    AvatarSlot(p, QRectF(9, 665, 87, 88));
    SeatCaptions(p, 178, 700, 724, 744);
    p.setPen(QPen(Alpha(kGold, 110), 1));
    p.setBrush(QColor(8, 4, 2, 200));
    p.drawRoundedRect(QRectF(308, 689, 322, 76), 6, 6);
    ChatLogIcon(p, QRectF(594, 694, 25, 33));
    Plate(p, QRectF(643, 695, 281, 70), 6);
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(QColor(12, 6, 3));
    p.drawRoundedRect(QRectF(932, 676, 90, 88), 7, 7);
    p.restore();
}

// The pieces that keep their design size on the small screen, drawn in the picture's own pixels: the
// compass's socket (the compass stays 77 x 77) and the wild tile's bed and title (the tile stays 36 x 56, 20
// and 59 pixels from its anchor).
void CompassSocket(QPainter& p, QPointF compass) {
    p.setPen(QPen(Alpha(kGold, 120), 1.5));
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(compass + QPointF(38.5, 38.5), 43, 43);
}

void WildTileBed(QPainter& p, QPointF tile, qreal scale) {
    const QRectF bed(tile.x() - 4, tile.y() - 4, 44, 64);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(QColor(10, 40, 24, 220));
    p.drawRoundedRect(bed, 5, 5);
    TextStyle style;
    style.fill = kCaption;
    style.embolden = 0.02;
    DrawFittedText(p, QStringLiteral("百搭"),
                   QRectF(bed.left() - 10, bed.bottom() + 3, bed.width() + 20, 18 * scale), style);
}

}  // namespace

void AddTables(Catalogue& c) {
    using tovrak::DesignPictures::TableLarge;
    using tovrak::DesignPictures::TableSmall;
    c.Add(TableLarge.name, QSize(TableLarge.width, TableLarge.height), [](QPainter& p, QSizeF s) {
        DrawTable(p, s);
        CompassSocket(p, QPointF(9, 110));
        WildTileBed(p, QPointF(952, 169), 1);
    });
    c.Add(TableSmall.name, QSize(TableSmall.width, TableSmall.height), [](QPainter& p, QSizeF s) {
        DrawTable(p, s);
        // The anchor and the compass's top scale; the compass's Left is 8, the tile's offsets are fixed.
        CompassSocket(p, QPointF(8, 110 * 0.78125));
        WildTileBed(p, QPointF(932 * 0.78125 + 20, 110 * 0.78125 + 59), 0.78125);
    });
}

}  // namespace artwork
