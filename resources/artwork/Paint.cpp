// Drawing helpers shared by every painter of the generator: the CJK font, glyph text fitted into a box,
// colour mixing and the rounded button face.
#include <QFontDatabase>
#include <QPainterPath>
#include <algorithm>

#include "Artwork.h"

namespace artwork {

void Catalogue::Add(const QString& name, QSize size, DrawFn draw) {
    pictures_.push_back(Picture{name, size, std::move(draw)});
}

QString CjkFamily() {
    return QStringLiteral("WenQuanYi Micro Hei");
}

QFont CjkFont(qreal pixelSize) {
    QFont font(CjkFamily());
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawFittedText(QPainter& p, const QString& text, const QRectF& box, const TextStyle& style,
                    qreal maxEm) {
    // Glyphs are laid out at a large size and scaled to the box, so small pictures get the same shapes as
    // large ones and the text is centred on its ink, not on the font's line box.
    QPainterPath path;
    path.addText(0, 0, CjkFont(200), text);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty()) return;
    qreal sx = box.width() / ink.width();
    qreal sy = box.height() / ink.height();
    if (style.keepAspect) sx = sy = std::min(sx, sy);
    if (maxEm > 0) {
        sx = std::min(sx, maxEm / 200.0);
        sy = std::min(sy, maxEm / 200.0);
    }
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-ink.center().x(), -ink.center().y());
    const QPainterPath placed = t.map(path);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (style.outlineWidth > 0 && style.outline.alpha() > 0) {
        QPen halo(style.outline, style.outlineWidth * 2 + style.embolden * box.height());
        halo.setJoinStyle(Qt::RoundJoin);
        p.strokePath(placed, halo);
    }
    if (style.embolden > 0) {
        QPen bold(style.fill, style.embolden * std::min(box.height(), ink.height() * sy));
        bold.setJoinStyle(Qt::RoundJoin);
        p.strokePath(placed, bold);
    }
    p.fillPath(placed, style.fill);
    p.restore();
}

QColor Mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor Shade(const QColor& c, qreal factor) {
    if (factor >= 1) return Mix(c, Qt::white, std::min(1.0, factor - 1));
    return Mix(c, Qt::black, std::min(1.0, 1 - factor));
}

QLinearGradient VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void DrawButtonFace(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom,
                    const QColor& border) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(VerticalGradient(body, top, bottom));
    p.drawRoundedRect(body, radius, radius);
    // A glossy upper half, brighter at the top edge.
    QRectF gloss = body.adjusted(1.5, 1.5, -1.5, -body.height() * 0.5);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(gloss, std::max(0.0, radius - 1.5), std::max(0.0, radius - 1.5));
    p.restore();
}

}  // namespace artwork
