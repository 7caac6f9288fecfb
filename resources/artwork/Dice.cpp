// The dice: the six faces and ten tumbling frames of the rolling dice (161-176), and the six small faces of
// the dice-doubling indicator (600-605).
#include <QPainterPath>
#include <array>
#include <cmath>

#include "Artwork.h"

namespace artwork {
namespace {

const QColor kPipRed(210, 28, 36);
const QColor kPipInk(30, 30, 36);

// Pip centres in a unit square; 1 and 4 are red, as on Chinese dice.
std::vector<QPointF> Pips(int n) {
    const qreal a = 0.25, m = 0.5, b = 0.75;
    switch (n) {
        case 1:
            return {{m, m}};
        case 2:
            return {{a, a}, {b, b}};
        case 3:
            return {{a, a}, {m, m}, {b, b}};
        case 4:
            return {{a, a}, {b, a}, {a, b}, {b, b}};
        case 5:
            return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
        default:
            return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
    }
}

// One face in the unit square under the painter's transform; light scales the face's brightness.
void UnitFace(QPainter& p, int n, qreal light, bool rounded) {
    const QColor face = Shade(QColor(252, 250, 244), light);
    QRadialGradient g(QPointF(0.35, 0.3), 0.9);
    g.setColorAt(0, face);
    g.setColorAt(1, Shade(face, 0.86));
    p.setBrush(g);
    QPen edge(Shade(QColor(150, 140, 120), light), 1);
    edge.setCosmetic(true);
    p.setPen(edge);
    if (rounded)
        p.drawRoundedRect(QRectF(0.02, 0.02, 0.96, 0.96), 0.2, 0.2);
    else
        p.drawRect(QRectF(0, 0, 1, 1));
    p.setPen(Qt::NoPen);
    const bool red = n == 1 || n == 4;
    const qreal r = n == 1 ? 0.17 : 0.095;
    for (const QPointF& c : Pips(n)) {
        QRadialGradient pip(c + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
        const QColor ink = Shade(red ? kPipRed : kPipInk, light);
        pip.setColorAt(0, ink.lighter(140));
        pip.setColorAt(1, ink);
        p.setBrush(pip);
        p.drawEllipse(c, r, r);
    }
}

void FlatFace(QPainter& p, QSizeF size, int n) {
    // A faint shadow at the lower right gives the die some body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 2, size.height() - 2), size.width() * 0.2,
                      size.width() * 0.2);
    p.save();
    p.scale(size.width() - 1.5, size.height() - 1.5);
    UnitFace(p, n, 1.0, true);
    p.restore();
}

struct Vec {
    qreal x, y, z;
};

Vec Rotate(const Vec& v, qreal ax, qreal ay, qreal az) {
    Vec r = v;
    qreal c = std::cos(ax), s = std::sin(ax);
    r = {r.x, r.y * c - r.z * s, r.y * s + r.z * c};
    c = std::cos(ay), s = std::sin(ay);
    r = {r.x * c + r.z * s, r.y, -r.x * s + r.z * c};
    c = std::cos(az), s = std::sin(az);
    return {r.x * c - r.y * s, r.x * s + r.y * c, r.z};
}

// A die caught mid-roll: a cube turned by the three angles (degrees), drawn with its visible faces.
void TumblingDie(QPainter& p, QSizeF size, qreal ax, qreal ay, qreal az) {
    ax *= M_PI / 180, ay *= M_PI / 180, az *= M_PI / 180;
    struct Face {
        int pips;
        Vec centre, u, v;  // the face is centre + s u + t v for s, t in [-1, 1]
    };
    const std::array<Face, 6> faces = {{{1, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                        {6, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                        {2, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                        {5, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                        {3, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                        {4, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}};
    auto corner = [&](const Face& f, qreal s, qreal t) {
        return Rotate({f.centre.x + s * f.u.x + t * f.v.x, f.centre.y + s * f.u.y + t * f.v.y,
                       f.centre.z + s * f.u.z + t * f.v.z},
                      ax, ay, az);
    };
    // Fit the turned cube into the picture.
    qreal extent = 0;
    for (const Face& f : faces)
        for (qreal s : {-1.0, 1.0})
            for (qreal t : {-1.0, 1.0}) {
                const Vec v = corner(f, s, t);
                extent = std::max({extent, std::abs(v.x), std::abs(v.y)});
            }
    const qreal scale = (std::min(size.width(), size.height()) / 2 - 1) / extent;
    const QPointF mid(size.width() / 2, size.height() / 2);
    auto project = [&](const Vec& v) { return QPointF(mid.x() + v.x * scale, mid.y() + v.y * scale); };

    std::vector<std::pair<qreal, const Face*>> visible;
    for (const Face& f : faces) {
        const Vec n = Rotate(f.centre, ax, ay, az);
        if (n.z < 0) visible.push_back({n.z, &f});  // the viewer looks along +z from z < 0
    }
    std::sort(visible.begin(), visible.end(), [](auto& a, auto& b) { return a.first > b.first; });
    const Vec light{-0.4, -0.6, -0.7};
    for (auto [depth, f] : visible) {
        const Vec n = Rotate(f->centre, ax, ay, az);
        const qreal lambert = std::max(0.0, n.x * light.x + n.y * light.y + n.z * light.z);
        QPolygonF quad;
        quad << project(corner(*f, -1, -1)) << project(corner(*f, 1, -1)) << project(corner(*f, 1, 1))
             << project(corner(*f, -1, 1));
        QTransform t;
        if (!QTransform::squareToQuad(quad, t)) continue;
        p.save();
        p.setTransform(t, true);
        UnitFace(p, f->pips, 0.86 + 0.2 * lambert, false);
        p.restore();
    }
}

}  // namespace

void AddDice(Catalogue& c) {
    for (int n = 1; n <= 6; ++n) {
        c.AddId(160 + n, QSize(30, 30), [n](QPainter& p, QSizeF s) { FlatFace(p, s, n); });
        c.AddId(599 + n, QSize(24, 24), [n](QPainter& p, QSizeF s) { FlatFace(p, s, n); });
    }
    // Ten tumbling frames, each turned differently so that random frames in a row read as a roll.
    for (int i = 0; i < 10; ++i) {
        const qreal ax = 25 + i * 41, ay = 40 + i * 67, az = 10 + i * 23;
        c.AddId(167 + i, QSize(30, 30),
                [ax, ay, az](QPainter& p, QSizeF s) { TumblingDie(p, s, ax, ay, az); });
    }
}

}  // namespace artwork
