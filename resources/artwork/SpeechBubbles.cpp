// The speech bubbles beside the seats (imgSpeakBox 0 to 3): a cream bubble with its tail towards the seat,
// room for the phrase label where the window puts it, and the key colour all round, which the window's
// region cuts away.
#include <QPainterPath>

#include "Artwork.h"
#include "table/DesignPictures.h"

namespace artwork {
namespace {

enum class Tail { Down, Left, Up, Right };

const QColor kOutline(96, 58, 22);

// The bubble drawn smooth on a clear canvas, then made hard-edged over the key colour: a pixel is the
// bubble's when it is at least half covered, so no pale fringe of the key colour is left round it.
void SpeechBubble(QPainter& p, QSizeF size, const QRectF& body, Tail tail) {
    const int w = qRound(size.width()), h = qRound(size.height());
    QImage canvas(w, h, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter q(&canvas);
        q.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(body, 16, 16);
        QPolygonF spike;
        const QPointF c = body.center();
        switch (tail) {
            case Tail::Down:
                spike << QPointF(body.left() + 26, body.bottom() - 4) << QPointF(body.left() + 6, h - 2.0)
                      << QPointF(body.left() + 48, body.bottom() - 4);
                break;
            case Tail::Left:
                spike << QPointF(body.left() + 4, c.y() - 12) << QPointF(2, c.y() + 14)
                      << QPointF(body.left() + 4, c.y() + 8);
                break;
            case Tail::Up:
                spike << QPointF(c.x() - 20, body.top() + 4) << QPointF(c.x() - 30, 2)
                      << QPointF(c.x() + 2, body.top() + 4);
                break;
            case Tail::Right:
                spike << QPointF(body.right() - 4, c.y() - 12) << QPointF(w - 2.0, c.y() - 18)
                      << QPointF(body.right() - 4, c.y() + 8);
                break;
        }
        QPainterPath spikePath;
        spikePath.addPolygon(spike);
        spikePath.closeSubpath();
        shape = shape.united(spikePath);
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        fill.setColorAt(0, QColor(255, 255, 250));
        fill.setColorAt(1, QColor(252, 236, 200));
        q.setPen(QPen(kOutline, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        q.setBrush(fill);
        q.drawPath(shape);
        // A soft gloss along the top of the body.
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 255, 255, 140));
        q.drawRoundedRect(body.adjusted(10, 4, -10, -body.height() * 0.62), 8, 8);
    }
    const QRgb key = 0xFF000000u | tovrak::DesignPictures::SpeakBoxKeyRgb;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = qAlpha(in[x]);
            if (a < 128) {
                px[x] = key;
                continue;
            }
            // Partly covered edge pixels lie on the outline: they take its colour in proportion.
            const QColor own = QColor::fromRgba(qUnpremultiply(in[x]));
            px[x] = Mix(kOutline, own, a / 255.0).rgb();
        }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawImage(0, 0, out);
}

}  // namespace

void AddSpeechBubbles(Catalogue& c) {
    namespace d = tovrak::DesignPictures;
    // Each body holds the phrase label (140 x 50 at the label's place in the window) with a margin.
    const auto add = [&c](const tovrak::DesignPicture& pic, QRectF body, Tail tail) {
        c.Add(pic.name, QSize(pic.width, pic.height),
              [body, tail](QPainter& p, QSizeF s) { SpeechBubble(p, s, body, tail); });
    };
    add(d::SpeakBox0, QRectF(3, 3, 167, 68), Tail::Down);
    add(d::SpeakBox1, QRectF(24, 6, 170, 80), Tail::Left);
    add(d::SpeakBox2, QRectF(12, 30, 184, 70), Tail::Up);
    add(d::SpeakBox3, QRectF(4, 14, 172, 76), Tail::Right);
}

}  // namespace artwork
