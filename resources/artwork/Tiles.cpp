// The tile pictures: faces of the three suits, the honours and the flowers in the five view sets, and the
// standing and lying backs of each set (ids 201-380 and 501-544).
#include <QPainterPath>
#include <cmath>

#include "Artwork.h"

namespace artwork {
namespace {

// A tile is ivory on its face side and royal blue on its back (a green back would vanish on the green felt);
// the table is seen from the own seat, so every tile lying on it shows its near (lower) side as a band
// under the face.
const QColor kIvoryTop(255, 252, 240);
const QColor kIvoryBottom(241, 233, 207);
const QColor kIvorySide(214, 200, 160);
const QColor kBackLight(72, 132, 214);
const QColor kBackDark(22, 60, 142);
const QColor kOutline(96, 82, 52);
const QColor kBackOutline(12, 34, 88);

// Ink of the faces, the traditional four.
const QColor kBlue(22, 70, 165);
const QColor kGreen(18, 128, 60);
const QColor kRed(205, 30, 38);
const QColor kInk(26, 28, 58);

// Faces are designed upright in a 60 x 80 box and mapped onto the tile's face, turned for its view.
constexpr qreal kDesignW = 60;
constexpr qreal kDesignH = 80;
using Content = std::function<void(QPainter&)>;

struct ViewSet {
    QSize face, standing, lying, flower;
    int rotation;  // degrees clockwise that turn an upright face toward the seat
};
// Sizes of the embedded pictures per view set: 0 own lying, 1 left, 2 top, 3 right, 4 own hand.
const ViewSet kViewSets[5] = {
    {{50, 58}, {50, 77}, {38, 55}, {50, 58}, 0},   {{59, 46}, {33, 66}, {50, 44}, {45, 35}, 90},
    {{34, 37}, {34, 49}, {33, 36}, {34, 37}, 180}, {{59, 46}, {34, 66}, {50, 44}, {45, 35}, 270},
    {{50, 77}, {50, 77}, {38, 55}, {50, 77}, 0},
};

qreal CornerRadius(QSizeF s) {
    return std::min(s.width(), s.height()) * 0.16;
}

void FillRounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& brush, const QPen& pen) {
    p.setPen(pen);
    p.setBrush(brush);
    p.drawRoundedRect(r, radius, radius);
}

// Maps the upright design box onto the face rectangle, turned by the view's rotation.
void PaintContent(QPainter& p, const QRectF& face, int rotation, const Content& content) {
    const bool across = rotation == 90 || rotation == 270;
    const qreal w = across ? face.height() : face.width();
    const qreal h = across ? face.width() : face.height();
    p.save();
    p.translate(face.center());
    p.rotate(rotation);
    p.scale(w / kDesignW, h / kDesignH);
    p.translate(-kDesignW / 2, -kDesignH / 2);
    content(p);
    p.restore();
}

QRectF ContentArea(const QRectF& face, int rotation) {
    const bool across = rotation == 90 || rotation == 270;
    const qreal mx = face.width() * (across ? 0.05 : 0.07);
    const qreal my = face.height() * (across ? 0.07 : 0.05);
    return face.adjusted(mx, my, -mx, -my);
}

// A face-up tile lying on the table: the face, and below it the near side, ivory over the blue back.
void DrawLyingFace(QPainter& p, QSizeF size, int rotation, const Content& content) {
    const qreal band = std::round(size.height() * 0.19);
    const qreal r = CornerRadius(size);
    const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
    FillRounded(p, all, r, VerticalGradient(all, kBackLight, kBackDark), QPen(kBackOutline, 1));
    const QRectF body = all.adjusted(0, 0, 0, -band * 0.42);
    FillRounded(p, body, r, VerticalGradient(body, kIvorySide, Shade(kIvorySide, 0.9)), QPen(kOutline, 1));
    const QRectF face = all.adjusted(0, 0, 0, -band);
    FillRounded(p, face, r, VerticalGradient(face, kIvoryTop, kIvoryBottom), QPen(kOutline, 1));
    PaintContent(p, ContentArea(face, rotation), rotation, content);
}

// A tile standing in the own hand, face to the player: its blue back shows over the top edge.
void DrawStandingFace(QPainter& p, QSizeF size, const Content& content) {
    const qreal cap = std::round(size.height() * 0.09);
    const qreal r = CornerRadius(size);
    const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
    FillRounded(p, all, r, VerticalGradient(all, kBackLight, kBackDark), QPen(kBackOutline, 1));
    const QRectF face = all.adjusted(0, cap, 0, 0);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, kIvoryTop);
    g.setColorAt(0.85, kIvoryBottom);
    g.setColorAt(1, kIvorySide);
    FillRounded(p, face, r, g, QPen(kOutline, 1));
    PaintContent(p, ContentArea(face.adjusted(0, 0, 0, -size.height() * 0.03), 0), 0, content);
}

// A face-down tile lying on the table: the blue back on top, the near side blue over ivory.
void DrawLyingBack(QPainter& p, QSizeF size) {
    const qreal band = std::round(size.height() * 0.19);
    const qreal r = CornerRadius(size);
    const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
    FillRounded(p, all, r, VerticalGradient(all, kIvoryBottom, kIvorySide), QPen(kOutline, 1));
    const QRectF side = all.adjusted(0, 0, 0, -band * 0.5);
    FillRounded(p, side, r, QBrush(kBackDark), QPen(kBackOutline, 1));
    const QRectF top = all.adjusted(0, 0, 0, -band);
    QLinearGradient g(top.topLeft(), top.bottomRight());
    g.setColorAt(0, Shade(kBackLight, 1.12));
    g.setColorAt(1, kBackLight.darker(125));
    FillRounded(p, top, r, g, QPen(kBackOutline, 1));
    // A soft sheen so a row of backs does not read as one flat band.
    const qreal inset = std::min(size.width(), size.height()) * 0.14;
    FillRounded(p, top.adjusted(inset, inset, -inset, -inset), r * 0.6, Qt::NoBrush,
                QPen(QColor(255, 255, 255, 60), 1));
}

// A standing tile seen from behind: the blue back, with the ivory face layer showing over the top edge.
void DrawStandingBack(QPainter& p, QSizeF size) {
    const qreal cap = std::max(2.0, std::round(size.height() * 0.07));
    const qreal r = CornerRadius(size);
    const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
    FillRounded(p, all, r, VerticalGradient(all, kIvoryTop, kIvorySide), QPen(kOutline, 1));
    const QRectF back = all.adjusted(0, cap, 0, 0);
    QLinearGradient g(back.topLeft(), back.bottomRight());
    g.setColorAt(0, Shade(kBackLight, 1.12));
    g.setColorAt(1, kBackDark);
    FillRounded(p, back, r, g, QPen(kBackOutline, 1));
    const qreal inset = std::min(size.width(), size.height()) * 0.14;
    FillRounded(p, back.adjusted(inset, inset, -inset, -inset), r * 0.6, Qt::NoBrush,
                QPen(QColor(255, 255, 255, 60), 1));
}

// A standing tile of the left or right seat seen from its side: the face layer toward its owner, the
// blue back toward the middle of the table, and the top edge lit from above.
void DrawStandingSide(QPainter& p, QSizeF size, bool ownerOnLeft) {
    const qreal r = CornerRadius(size);
    const QRectF all(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient back(all.topLeft(), all.topRight());
    back.setColorAt(ownerOnLeft ? 1 : 0, kBackDark);
    back.setColorAt(ownerOnLeft ? 0 : 1, kBackLight);
    FillRounded(p, all, r, back, QPen(kBackOutline, 1));
    QPainterPath silhouette;
    silhouette.addRoundedRect(all, r, r);
    const qreal ivoryWidth = all.width() * 0.42;
    const QRectF ivory = ownerOnLeft ? QRectF(all.left(), all.top(), ivoryWidth, all.height())
                                     : QRectF(all.right() - ivoryWidth, all.top(), ivoryWidth, all.height());
    p.save();
    p.setClipPath(silhouette);
    QLinearGradient face(ivory.topLeft(), ivory.topRight());
    face.setColorAt(ownerOnLeft ? 0 : 1, kIvorySide);
    face.setColorAt(ownerOnLeft ? 1 : 0, kIvoryTop);
    p.fillRect(ivory, face);
    p.setPen(QPen(kOutline, 1));
    const qreal seam = ownerOnLeft ? ivory.right() : ivory.left();
    p.drawLine(QPointF(seam, all.top()), QPointF(seam, all.bottom()));
    // The top edge, seen from above.
    const QRectF top(all.left(), all.top(), all.width(), all.width() * 0.45);
    p.fillRect(top, QColor(255, 255, 255, 70));
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawLine(QPointF(all.left(), top.bottom()), QPointF(all.right(), top.bottom()));
    p.restore();
    FillRounded(p, all, r, Qt::NoBrush, QPen(kBackOutline, 1));
}

// --- face designs, in the 60 x 80 box ---------------------------------------------------------------------

TextStyle Ink(const QColor& colour, qreal embolden = 0.035) {
    TextStyle s;
    s.fill = colour;
    s.embolden = embolden;
    return s;
}

const QString kNumerals[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

void CharacterFace(QPainter& p, int rank) {
    // The numeral is drawn at one size for every rank, so 一 stays a stroke and does not swell.
    DrawFittedText(p, kNumerals[rank - 1], QRectF(6, 3, 48, 33), Ink(kInk, 0.04), 40);
    DrawFittedText(p, "萬", QRectF(5, 38, 50, 40), Ink(kRed, 0.03));
}

void Stick(QPainter& p, QPointF centre, qreal width, qreal height, const QColor& colour) {
    const QRectF r(centre.x() - width / 2, centre.y() - height / 2, width, height);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, colour.darker(135));
    g.setColorAt(0.4, Shade(colour, 1.25));
    g.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(220), 1.1));
    p.setBrush(g);
    p.drawRoundedRect(r, width * 0.45, width * 0.45);
    // The joints of the stalk.
    p.setPen(QPen(colour.darker(230), 1.6));
    const qreal inset = width * 0.12;
    for (qreal y : {r.top() + height * 0.12, r.center().y(), r.bottom() - height * 0.12})
        p.drawLine(QPointF(r.left() + inset, y), QPointF(r.right() - inset, y));
}

void Bird(QPainter& p) {
    // A perched peacock: fanned tail down to the left, green body, crested head looking right.
    p.setPen(QPen(QColor(20, 50, 30), 1.2));
    const QColor tail[3] = {kBlue, kGreen, kRed};
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(29, 50);
        p.rotate(112 + i * 20);
        p.setBrush(tail[i % 3]);
        p.drawEllipse(QRectF(3, -4.5, 22, 9));
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QRectF(18.5, -2.3, 4.6, 4.6));
        p.restore();
    }
    p.setBrush(QColor(230, 140, 30));
    p.setPen(QPen(QColor(150, 80, 10), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(31, 58), QPointF(28, 70));
    p.drawLine(QPointF(38, 57), QPointF(40, 70));
    p.drawLine(QPointF(24, 71), QPointF(33, 71));
    p.drawLine(QPointF(36, 71), QPointF(45, 71));
    p.setPen(QPen(QColor(15, 70, 35), 1.3));
    QRadialGradient body(QPointF(34, 42), 16);
    body.setColorAt(0, QColor(90, 200, 110));
    body.setColorAt(1, kGreen.darker(130));
    p.setBrush(body);
    p.save();
    p.translate(34, 46);
    p.rotate(-25);
    p.drawEllipse(QRectF(-14, -9, 28, 18));
    p.setBrush(kGreen.darker(150));
    p.drawEllipse(QRectF(-10, -4, 17, 9));
    p.restore();
    QPainterPath neck;
    neck.moveTo(38, 40);
    neck.cubicTo(40, 30, 40, 26, 44, 22);
    neck.lineTo(49, 25);
    neck.cubicTo(46, 30, 46, 36, 45, 44);
    neck.closeSubpath();
    p.setBrush(kBlue);
    p.drawPath(neck);
    p.setBrush(kBlue.lighter(120));
    p.drawEllipse(QPointF(46, 21), 6.5, 6);
    p.setBrush(kRed);
    p.setPen(QPen(kRed.darker(150), 1));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(42 + i * 3, 12.5 - (i == 1 ? 1.5 : 0)), 1.8, 2.6);
    p.setBrush(QColor(240, 170, 30));
    p.setPen(QPen(QColor(150, 90, 10), 0.8));
    QPolygonF beak({QPointF(51.5, 19), QPointF(58, 22), QPointF(51.5, 24)});
    p.drawPolygon(beak);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(47.5, 19.5), 2.3, 2.3);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(48.2, 19.5), 1.3, 1.3);
}

void BambooFace(QPainter& p, int rank) {
    if (rank == 1) return Bird(p);
    struct S {
        qreal x, y;
        bool red;
    };
    std::vector<S> sticks;
    qreal w = 10, h = 30;
    switch (rank) {
        case 2:
            sticks = {{30, 21, false}, {30, 59, false}};
            break;
        case 3:
            sticks = {{30, 21, false}, {17, 59, false}, {43, 59, false}};
            break;
        case 4:
            sticks = {{17, 21, false}, {43, 21, false}, {17, 59, false}, {43, 59, false}};
            break;
        case 5:
            sticks = {{13, 20, false}, {47, 20, false}, {30, 40, true}, {13, 60, false}, {47, 60, false}};
            h = 28;
            break;
        case 6:
            sticks = {{13, 21, false}, {30, 21, false}, {47, 21, false},
                      {13, 59, false}, {30, 59, false}, {47, 59, false}};
            break;
        case 7:
            sticks = {{30, 13, true},  {13, 40, false}, {30, 40, false}, {47, 40, false},
                      {13, 66, false}, {30, 66, false}, {47, 66, false}};
            h = 22;
            break;
        case 8:
            for (int row = 0; row < 2; ++row)
                for (int i = 0; i < 4; ++i) sticks.push_back({9 + i * 14.0, row ? 59.0 : 21.0, false});
            w = 9;
            break;
        case 9:
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 3; ++i) sticks.push_back({13 + i * 17.0, 14 + row * 26.0, i == 1});
            h = 22;
            break;
    }
    for (const S& s : sticks) Stick(p, QPointF(s.x, s.y), w, h, s.red ? kRed : kGreen);
}

void Circle(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    p.setPen(QPen(colour.darker(170), std::max(0.8, r * 0.09)));
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 253, 245));
    p.drawEllipse(c, r * 0.66, r * 0.66);
    p.setBrush(colour);
    p.drawEllipse(c, r * 0.44, r * 0.44);
    p.setBrush(QColor(255, 253, 245));
    p.drawEllipse(c, r * 0.14, r * 0.14);
}

void GrandCircle(QPainter& p) {
    const QPointF c(30, 40);
    p.setPen(QPen(kGreen.darker(170), 1.6));
    p.setBrush(kGreen);
    p.drawEllipse(c, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 253, 245));
    p.drawEllipse(c, 21, 21);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        p.setBrush(i % 2 ? kBlue : kRed);
        p.drawEllipse(QPointF(c.x() + 16.5 * std::cos(a), c.y() + 16.5 * std::sin(a)), 3.2, 3.2);
    }
    Circle(p, c, 11, kRed);
}

void DotFace(QPainter& p, int rank) {
    struct D {
        qreal x, y;
        QColor colour;
    };
    std::vector<D> dots;
    qreal r = 10;
    switch (rank) {
        case 1:
            return GrandCircle(p);
        case 2:
            dots = {{30, 21, kGreen}, {30, 59, kBlue}}, r = 14;
            break;
        case 3:
            dots = {{14, 14, kBlue}, {30, 40, kRed}, {46, 66, kGreen}}, r = 11;
            break;
        case 4:
            dots = {{16, 22, kBlue}, {44, 22, kGreen}, {16, 58, kGreen}, {44, 58, kBlue}}, r = 12.5;
            break;
        case 5:
            dots = {{14, 16, kBlue}, {46, 16, kGreen}, {30, 40, kRed}, {14, 64, kGreen}, {46, 64, kBlue}};
            r = 11;
            break;
        case 6:
            dots = {{17, 13, kGreen}, {43, 13, kGreen}, {17, 42, kRed},
                    {43, 42, kRed},   {17, 67, kRed},   {43, 67, kRed}};
            r = 10.5;
            break;
        case 7:
            dots = {{12, 10, kGreen}, {30, 18, kGreen}, {48, 26, kGreen}, {17, 47, kRed},
                    {43, 47, kRed},   {17, 69, kRed},   {43, 69, kRed}};
            r = 9;
            break;
        case 8:
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 2; ++col) dots.push_back({17 + col * 26.0, 10 + row * 20.0, kBlue});
            r = 9;
            break;
        case 9:
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    dots.push_back({11 + col * 19.0, 13 + row * 27.0,
                                    row == 0   ? kBlue
                                    : row == 1 ? kRed
                                               : kGreen});
            r = 9;
            break;
    }
    for (const D& d : dots) Circle(p, QPointF(d.x, d.y), r, d.colour);
}

void HonourFace(QPainter& p, int rank) {
    switch (rank) {
        case 1:
            return DrawFittedText(p, "東", QRectF(4, 6, 52, 68), Ink(kInk));
        case 2:
            return DrawFittedText(p, "南", QRectF(4, 6, 52, 68), Ink(kInk));
        case 3:
            return DrawFittedText(p, "西", QRectF(4, 6, 52, 68), Ink(kInk));
        case 4:
            return DrawFittedText(p, "北", QRectF(4, 6, 52, 68), Ink(kInk));
        case 5:
            return DrawFittedText(p, "中", QRectF(4, 5, 52, 70), Ink(kRed, 0.05));
        case 6:
            return DrawFittedText(p, "發", QRectF(3, 5, 54, 70), Ink(kGreen, 0.03));
        case 7: {
            p.setPen(QPen(kBlue, 3.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(6, 6, 48, 68), 4, 4);
            p.setPen(QPen(kBlue, 1.2));
            p.drawRoundedRect(QRectF(11, 11, 38, 58), 2.5, 2.5);
            return DrawFittedText(p, "白", QRectF(16, 20, 28, 40), Ink(kBlue));
        }
    }
}

void FlowerFace(QPainter& p, int rank) {
    static const QString names[8] = {"春", "夏", "秋", "冬", "梅", "蘭", "竹", "菊"};
    static const QColor colours[8] = {QColor(30, 140, 60), QColor(210, 40, 40),  QColor(200, 110, 20),
                                      QColor(30, 80, 170), QColor(200, 40, 110), QColor(120, 60, 170),
                                      QColor(20, 120, 90), QColor(190, 130, 10)};
    const QColor colour = colours[rank - 1];
    // A blossom in the corner tells flowers from honours at a glance; the number is its place in its set.
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(colour, Qt::white, 0.35));
    for (int i = 0; i < 5; ++i) {
        const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
        p.drawEllipse(QPointF(47 + 5.5 * std::cos(a), 12 + 5.5 * std::sin(a)), 4.2, 4.2);
    }
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(47, 12), 3, 3);
    DrawFittedText(p, QString::number((rank - 1) % 4 + 1), QRectF(5, 4, 14, 17), Ink(colour, 0.05));
    DrawFittedText(p, names[rank - 1], QRectF(6, 24, 48, 52), Ink(colour, 0.03));
}

Content FaceContent(int suitIndex, int rank) {
    switch (suitIndex) {
        case 0:
            return [rank](QPainter& p) { HonourFace(p, rank); };
        case 1:
            return [rank](QPainter& p) { BambooFace(p, rank); };
        case 2:
            return [rank](QPainter& p) { CharacterFace(p, rank); };
        case 3:
            return [rank](QPainter& p) { DotFace(p, rank); };
        default:
            return [rank](QPainter& p) { FlowerFace(p, rank); };
    }
}

void AddFace(Catalogue& c, int id, int set, QSize size, const Content& content) {
    const int rotation = kViewSets[set].rotation;
    if (set == 4)
        c.AddId(id, size, [content](QPainter& p, QSizeF s) { DrawStandingFace(p, s, content); });
    else
        c.AddId(id, size,
                [content, rotation](QPainter& p, QSizeF s) { DrawLyingFace(p, s, rotation, content); });
}

}  // namespace

void AddTiles(Catalogue& c) {
    // Picture p of the suits and honours is resource 201 + p, p = set x 36 + suit x 9 + rank - 1.
    for (int set = 0; set < 5; ++set) {
        const ViewSet& view = kViewSets[set];
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 9; ++rank) {
                const int id = 201 + set * 36 + suit * 9 + rank - 1;
                if (suit == 0 && rank == 8) {
                    if (set == 1 || set == 3)
                        c.AddId(id, view.standing,
                                [set](QPainter& p, QSizeF s) { DrawStandingSide(p, s, set == 1); });
                    else
                        c.AddId(id, view.standing, [](QPainter& p, QSizeF s) { DrawStandingBack(p, s); });
                } else if (suit == 0 && rank == 9) {
                    c.AddId(id, view.lying, [](QPainter& p, QSizeF s) { DrawLyingBack(p, s); });
                } else {
                    AddFace(c, id, set, view.face, FaceContent(suit, rank));
                }
            }
        }
    }
    // Flowers: picture 180 + set x 9 + rank - 1 is resource 501 + set x 9 + rank - 1; rank 9 has none.
    for (int set = 0; set < 5; ++set)
        for (int rank = 1; rank <= 8; ++rank)
            AddFace(c, 501 + set * 9 + rank - 1, set, kViewSets[set].flower, FaceContent(4, rank));
}

}  // namespace artwork
