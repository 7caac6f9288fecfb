// The compass dials that show the own wind (565-568, and 126-129 for the small screen): the four winds in
// the seats' places around the table, the own wind at the bottom, lit, with the needle pointing to it.
#include <QPainterPath>
#include <cmath>

#include "Artwork.h"

namespace artwork {
namespace {

// By wind index: 0 North, 1 West, 2 South, 3 East.
const QString kWinds[4] = {"北", "西", "南", "東"};

void Dial(QPainter& p, QSizeF size, int ownWind) {
    const qreal s = std::min(size.width(), size.height());
    const QPointF c(size.width() / 2, size.height() / 2);
    const qreal outer = s / 2 - 0.75, face = outer * 0.84;
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient brass(0, 0, s, s);
    brass.setColorAt(0, QColor(255, 232, 150));
    brass.setColorAt(0.5, QColor(196, 146, 50));
    brass.setColorAt(1, QColor(120, 78, 18));
    p.setPen(QPen(QColor(70, 44, 8), 1));
    p.setBrush(brass);
    p.drawEllipse(c, outer, outer);
    QRadialGradient felt(c, face);
    felt.setColorAt(0, QColor(30, 92, 70));
    felt.setColorAt(1, QColor(8, 40, 30));
    p.setBrush(felt);
    p.setPen(QPen(QColor(90, 60, 14), 1));
    p.drawEllipse(c, face, face);

    // Ticks between the winds.
    p.setPen(QPen(QColor(220, 190, 110, 170), std::max(1.0, s / 60)));
    for (int i = 0; i < 8; ++i) {
        const qreal a = M_PI / 8 + i * M_PI / 4;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * face * 0.86,
                   c + QPointF(std::cos(a), std::sin(a)) * face * 0.97);
    }

    // The needle: red toward the own seat, pale toward the seat opposite.
    const qreal needle = face * 0.5, waist = face * 0.1;
    QPolygonF down({c + QPointF(-waist, 0), c + QPointF(waist, 0), c + QPointF(0, needle)});
    QPolygonF up({c + QPointF(-waist, 0), c + QPointF(waist, 0), c + QPointF(0, -needle)});
    p.setPen(QPen(QColor(40, 20, 4), 0.8));
    p.setBrush(QColor(226, 44, 36));
    p.drawPolygon(down);
    p.setBrush(QColor(236, 226, 196));
    p.drawPolygon(up);
    p.setBrush(QColor(250, 214, 100));
    p.drawEllipse(c, waist * 0.9, waist * 0.9);

    // Winds of the own seat (bottom), left, top and right.
    const QPointF places[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const qreal reach = face * 0.64, glyph = face * 0.46;
    for (int r = 0; r < 4; ++r) {
        const int wind = (ownWind - r + 4) & 3;
        const QPointF at = c + places[r] * reach;
        TextStyle style;
        style.embolden = 0.03;
        if (r == 0) {
            p.setPen(QPen(QColor(255, 230, 150), std::max(1.0, s / 50)));
            p.setBrush(QColor(200, 24, 28));
            p.drawEllipse(at, glyph * 0.72, glyph * 0.72);
            style.fill = QColor(255, 255, 255);
        } else {
            style.fill = QColor(240, 222, 160);
            style.outline = QColor(0, 0, 0, 120);
            style.outlineWidth = 1;
        }
        const qreal box = r == 0 ? glyph * 0.95 : glyph * 0.85;
        DrawFittedText(p, kWinds[wind], QRectF(at.x() - box / 2, at.y() - box / 2, box, box), style);
    }
}

}  // namespace

void AddCompasses(Catalogue& c) {
    for (int wind = 0; wind < 4; ++wind) {
        c.AddId(565 + wind, QSize(77, 77), [wind](QPainter& p, QSizeF s) { Dial(p, s, wind); });
        c.AddId(126 + wind, QSize(60, 60), [wind](QPainter& p, QSizeF s) { Dial(p, s, wind); });
    }
}

}  // namespace artwork
