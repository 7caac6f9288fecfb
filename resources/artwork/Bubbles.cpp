// The word bubbles beside the opponents: the six action words in four tail directions (611-634), the
// replace-flower word for the three opponents (562-564) and their small discard-announcement bubbles
// (418-420).
#include <QPainterPath>

#include "Artwork.h"

namespace artwork {
namespace {

// Where the tail points: down-left to the left seat, down-right to the right seat, down to the own seat,
// up-left to the top seat.
enum class Tail { DownLeft, DownRight, Down, UpLeft };

QSize BubbleSize(Tail tail) {
    return tail == Tail::UpLeft ? QSize(115, 83) : QSize(135, 81);
}

// The announcement bubble stands at the table's edge beside the left and right seats: narrow enough to stay
// on the table at both scales.
QSize AnnouncementBubbleSize(Tail tail) {
    return tail == Tail::UpLeft ? QSize(76, 70) : QSize(76, 66);
}

// A winning call gets a golden bubble, so it stands out from the other claims.
void Bubble(QPainter& p, QSizeF size, Tail tail, const QString& word, const QColor& colour,
            bool golden = false) {
    const qreal w = size.width(), h = size.height();
    QRectF body;
    QPolygonF spike;
    switch (tail) {
        case Tail::DownLeft:
            body = QRectF(3, 3, w - 6, h - 22);
            spike << QPointF(w * 0.2, h - 30) << QPointF(4, h - 3) << QPointF(w * 0.38, h - 24);
            break;
        case Tail::DownRight:
            body = QRectF(3, 3, w - 6, h - 22);
            spike << QPointF(w * 0.8, h - 30) << QPointF(w - 4, h - 3) << QPointF(w * 0.62, h - 24);
            break;
        case Tail::Down:
            body = QRectF(3, 3, w - 6, h - 22);
            spike << QPointF(w * 0.42, h - 24) << QPointF(w * 0.5, h - 3) << QPointF(w * 0.6, h - 24);
            break;
        case Tail::UpLeft:
            body = QRectF(3, 19, w - 6, h - 22);
            spike << QPointF(w * 0.2, 30) << QPointF(4, 3) << QPointF(w * 0.38, 24);
            break;
    }
    QPainterPath shape;
    shape.addEllipse(body);
    QPainterPath tailPath;
    tailPath.addPolygon(spike);
    tailPath.closeSubpath();
    shape = shape.united(tailPath);

    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, golden ? QColor(255, 246, 170) : QColor(255, 255, 255));
    fill.setColorAt(1, golden ? QColor(255, 184, 40) : QColor(255, 240, 196));
    p.setPen(QPen(QColor(90, 46, 12), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);

    TextStyle style;
    style.fill = colour;
    style.embolden = 0.04;
    style.outline = QColor(255, 255, 255);
    style.outlineWidth = 2;
    const QRectF textBox =
        body.adjusted(body.width() * 0.16, body.height() * 0.14, -body.width() * 0.16, -body.height() * 0.14);
    DrawFittedText(p, word, textBox, style);
}

}  // namespace

void AddBubbles(Catalogue& c) {
    // 611 + 4k + d: word k (chi, peng, exposed gang, concealed gang, added gang, hu), tail direction d
    // (0 left seat, 1 right seat, 2 own seat, 3 top seat).
    struct Word {
        QString text;
        QColor colour;
    };
    const Word words[6] = {{"吃", QColor(24, 140, 56)},    {"碰", QColor(28, 88, 196)},
                           {"杠", QColor(128, 48, 176)},   {"暗杠", QColor(92, 32, 140)},
                           {"补杠", QColor(150, 60, 190)}, {"胡", QColor(214, 22, 30)}};
    const Tail tails[4] = {Tail::DownLeft, Tail::DownRight, Tail::Down, Tail::UpLeft};
    for (int k = 0; k < 6; ++k) {
        for (int d = 0; d < 4; ++d) {
            const Tail tail = tails[d];
            const Word word = words[k];
            c.AddId(611 + 4 * k + d, BubbleSize(tail), [tail, word, k](QPainter& p, QSizeF s) {
                Bubble(p, s, tail, word.text, word.colour, k == 5);
            });
        }
    }
    // Replace-flower bubbles for the left, top and right seats.
    const Tail flowerTails[3] = {Tail::DownLeft, Tail::UpLeft, Tail::DownRight};
    for (int seat = 0; seat < 3; ++seat) {
        const Tail tail = flowerTails[seat];
        c.AddId(562 + seat, BubbleSize(tail),
                [tail](QPainter& p, QSizeF s) { Bubble(p, s, tail, "补花", QColor(206, 40, 120)); });
    }
    // The word a discard may come with, for the left, top and right seats.
    for (int seat = 0; seat < 3; ++seat) {
        const Tail tail = flowerTails[seat];
        c.AddId(418 + seat, AnnouncementBubbleSize(tail),
                [tail](QPainter& p, QSizeF s) { Bubble(p, s, tail, "报听", QColor(200, 96, 0)); });
    }
}

}  // namespace artwork
