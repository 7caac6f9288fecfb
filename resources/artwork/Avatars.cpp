// The twenty player avatars: ten men (191-200, faces m1-m10) and ten women (401-410, faces w1-w10),
// cartoon busts told apart by hair, colours and accessories.
#include <QPainterPath>

#include "Artwork.h"

namespace artwork {
namespace {

// Paints cartoon busts in layers, each described by one small record, so a new face is a new table
// row rather than new drawing code. AddAvatars holds the records and gives the catalogue one draw
// function per portrait; that function calls Avatar, which scales the canvas, paints the
// background and runs the layer painters from back to front. The layers share the face constants
// and the painter, so each sets its own pen and brush, and a later layer covers an earlier one.
// Hair is split in two, one part behind the head and one over the forehead, and both must handle a
// new style.
enum class Hair { Crop, SidePart, Spiky, Cap, Shaved, Long, Bob, Ponytail, Buns, Wavy };
// Powers of two, so that one person can wear several: kGlasses | kMoustache is 5, and Extras tests
// each bit by itself. A new entry must take the next free bit, 128.
enum Extra {
    kNone = 0,
    kGlasses = 1,
    kBeard = 2,
    kMoustache = 4,
    kBow = 8,
    kEarrings = 16,
    kFlower = 32,
    kHeadband = 64
};

// The tables in AddAvatars fill this by position, and four neighbouring fields are colours, so
// swapping two of them still compiles and only shows in the picture.
struct Person {
    Hair hair;
    QColor background, skin, hairColour, shirt;
    int extras;
    // Chooses the neckline, eye height, brow width, blush and lip colour; hair and extras do not
    // depend on it.
    bool female;
};

constexpr qreal kCx = 43.5;  // the face's centre line on the 87 x 88 canvas
// The face ellipse spans y 22 to 62 and x 26.5 to 60.5. Features are placed relative to these
// values, but BackHair and Body use fixed heights, so moving the head means adjusting those too.
constexpr qreal kHeadY = 42, kHeadRx = 17, kHeadRy = 20;

// Runs before Body and Head, which hide the middle of these shapes; only what reaches past the
// face, neck and shirt stays visible.
void BackHair(QPainter& p, const Person& a) {
    p.setPen(QPen(a.hairColour.darker(150), 1));
    p.setBrush(a.hairColour);
    QPainterPath path;
    switch (a.hair) {
        case Hair::Long:
            // Six units wider than the face on each side. The shirt starts at y 70 and covers the
            // lower ends, so the hair seems to fall behind the shoulders.
            path.addRoundedRect(QRectF(kCx - 23, 24, 46, 56), 18, 18);
            break;
        case Hair::Wavy:
            path.moveTo(kCx - 22, 34);
            path.cubicTo(kCx - 32, 52, kCx - 18, 62, kCx - 28, 80);
            path.lineTo(kCx + 28, 80);
            path.cubicTo(kCx + 18, 62, kCx + 32, 52, kCx + 22, 34);
            path.closeSubpath();
            break;
        case Hair::Bob:
            // Ends at y 62, level with the chin, which is what sets it apart from Long.
            path.addRoundedRect(QRectF(kCx - 23, 22, 46, 40), 16, 16);
            break;
        case Hair::Ponytail:
            // Shifted right so that it shows beside the face, whose edge is at x 60.5; the strip
            // from 55.5 to there is hidden behind the head.
            path.addEllipse(QRectF(kCx + 12, 22, 16, 40));
            break;
        case Hair::Buns:
            path.addEllipse(QPointF(kCx - 16, 20), 8, 8);
            path.addEllipse(QPointF(kCx + 16, 20), 8, 8);
            break;
        // The short styles and the cap have nothing behind the head; FrontHair draws all of their
        // hair.
        default:
            return;
    }
    p.drawPath(path);
}

void Body(QPainter& p, const Person& a) {
    p.setPen(QPen(a.shirt.darker(160), 1));
    QLinearGradient g(0, 66, 0, 88);
    g.setColorAt(0, a.shirt.lighter(115));
    g.setColorAt(1, a.shirt.darker(120));
    p.setBrush(g);
    // Reaches down to y 110 on an 88 high canvas, so the lower rounded corners fall outside and
    // only the shoulders look round. Avatar's clip trims the rest to the frame.
    p.drawRoundedRect(QRectF(kCx - 34, 70, 68, 40), 20, 20);
    p.setBrush(a.skin.darker(108));
    p.setPen(Qt::NoPen);
    // The neck overlaps both neighbours, from y 56 inside the head to 72 inside the shirt, so no
    // gap shows. Its darker skin tone reads as shadow under the chin.
    p.drawRect(QRectF(kCx - 6.5, 56, 13, 16));
    // Neckline: a collar for the men, a round neckline for the women.
    if (a.female) {
        p.setBrush(a.skin.darker(108));
        p.drawEllipse(QRectF(kCx - 9, 64, 18, 12));
    } else {
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(150, 150, 150), 0.8));
        // Two mirrored flaps that meet in a point on the centre line at y 78.
        p.drawPolygon(QPolygonF({QPointF(kCx - 8, 70), QPointF(kCx, 78), QPointF(kCx - 3, 70)}));
        p.drawPolygon(QPolygonF({QPointF(kCx + 8, 70), QPointF(kCx, 78), QPointF(kCx + 3, 70)}));
    }
}

void Head(QPainter& p, const Person& a) {
    p.setPen(QPen(a.skin.darker(150), 1));
    p.setBrush(a.skin);
    // The ears are centred on the face's edge and drawn first, so the face ellipse covers their
    // inner halves.
    p.drawEllipse(QPointF(kCx - kHeadRx, kHeadY + 2), 3.5, 5);
    p.drawEllipse(QPointF(kCx + kHeadRx, kHeadY + 2), 3.5, 5);
    // The gradient's centre lies up and to the left of the face's centre, which puts the highlight
    // there.
    QRadialGradient g(QPointF(kCx - 5, kHeadY - 6), 26);
    g.setColorAt(0, a.skin.lighter(108));
    g.setColorAt(1, a.skin.darker(104));
    p.setBrush(g);
    p.drawEllipse(QPointF(kCx, kHeadY), kHeadRx, kHeadRy);
}

void Face(QPainter& p, const Person& a) {
    const qreal eyeY = kHeadY + 2;
    // The side factor mirrors positions about the centre line: the eyes land at x 36.5 and 50.5.
    for (qreal side : {-1.0, 1.0}) {
        const QPointF eye(kCx + side * 7, eyeY);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 26));
        p.drawEllipse(eye, 2.4, a.female ? 3.0 : 2.6);
        p.setBrush(Qt::white);
        // The offset is not multiplied by side, so both glints sit at the upper right, as if from
        // one light.
        p.drawEllipse(eye + QPointF(0.8, -1), 0.8, 0.8);
        p.setPen(QPen(a.hairColour.darker(130), a.female ? 1.1 : 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(eye + QPointF(-3.5, -5.5 + (a.female ? 0 : 0.5)), eye + QPointF(3.5, -6));
        if (a.female) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 120, 130, 90));
            // Here side does count, pushing the blush outwards on each cheek.
            p.drawEllipse(eye + QPointF(side * 2, 6), 3.5, 2.2);
        }
    }
    p.setPen(QPen(a.skin.darker(140), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx, eyeY + 2), QPointF(kCx - 1.3, eyeY + 7));
    p.drawLine(QPointF(kCx - 1.3, eyeY + 7), QPointF(kCx + 0.8, eyeY + 7.5));
    QPainterPath smile;
    smile.moveTo(kCx - 5, kHeadY + 12);
    // A quadratic curve only goes halfway to its control point: with ends at y 54 and control at
    // 58.5, the lowest point is 56.25.
    smile.quadTo(kCx, kHeadY + 16.5, kCx + 5, kHeadY + 12);
    p.setPen(QPen(a.female ? QColor(200, 60, 70) : QColor(120, 50, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Needed because drawPath also fills an open path, and the brush of the last eye or cheek is
    // still set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(smile);
}

// Builds the outline over the top of the head first, then returns along the hairline. The cases
// that break share the drawPath at the end; Cap paints its own pieces and returns.
void FrontHair(QPainter& p, const Person& a) {
    p.setPen(QPen(a.hairColour.darker(150), 1));
    p.setBrush(a.hairColour);
    QPainterPath path;
    const qreal top = kHeadY - kHeadRy;
    switch (a.hair) {
        case Hair::Crop:
            path.moveTo(kCx - kHeadRx - 1, kHeadY - 2);
            // The control points at y 16 lie above the head, but the curve peaks at (40 + 3 * 16 +
            // 3 * 16 + 40) / 8 = 22, exactly the top of the face.
            path.cubicTo(kCx - kHeadRx - 2, top - 6, kCx + kHeadRx + 2, top - 6, kCx + kHeadRx + 1,
                         kHeadY - 2);
            path.lineTo(kCx + kHeadRx - 3, kHeadY - 9);
            path.quadTo(kCx, top + 4, kCx - kHeadRx + 3, kHeadY - 9);
            path.closeSubpath();
            break;
        case Hair::SidePart:
            path.moveTo(kCx - kHeadRx - 1, kHeadY);
            path.cubicTo(kCx - kHeadRx - 3, top - 7, kCx + kHeadRx + 3, top - 7, kCx + kHeadRx + 1,
                         kHeadY - 1);
            path.lineTo(kCx + kHeadRx - 2, kHeadY - 8);
            // An uneven curve, higher on the left than on the right, makes the parting.
            path.cubicTo(kCx + 4, top + 9, kCx - 6, top + 3, kCx - kHeadRx + 2, kHeadY - 6);
            path.closeSubpath();
            break;
        case Hair::Spiky: {
            path.moveTo(kCx - kHeadRx - 1, kHeadY - 3);
            const int spikes = 6;
            // Runs to i == spikes inclusive, giving seven tips over six gaps. Each pass adds a
            // valley at y 25 and then a tip; the tips lean outwards and get lower towards the
            // sides. For i = 0 the tip is at (22.9, 18.5), for i = 3 at (43.5, 14).
            for (int i = 0; i <= spikes; ++i) {
                const qreal x = kCx - kHeadRx + i * (2 * kHeadRx) / spikes;
                path.lineTo(x - 2, top + 3);
                path.lineTo(x + (i - 3) * 1.2, top - 8 + std::abs(i - 3) * 1.5);
            }
            path.lineTo(kCx + kHeadRx + 1, kHeadY - 3);
            // Ends on the starting point, so the outline is closed without closeSubpath.
            path.quadTo(kCx, top + 6, kCx - kHeadRx - 1, kHeadY - 3);
            break;
        }
        case Hair::Cap: {
            p.save();
            p.setBrush(a.hairColour.darker(120));
            // Hair showing below the cap at both temples; the crown drawn next starts at the same
            // height.
            p.drawRect(QRectF(kCx - kHeadRx - 1, kHeadY - 6, 4, 9));
            p.drawRect(QRectF(kCx + kHeadRx - 3, kHeadY - 6, 4, 9));
            p.restore();
            // The cap takes its colour from the shirt, so it has no field of its own in Person.
            const QColor cap = a.shirt.darker(110);
            p.setBrush(cap);
            p.setPen(QPen(cap.darker(160), 1));
            QPainterPath crown;
            crown.moveTo(kCx - kHeadRx - 1, kHeadY - 6);
            crown.cubicTo(kCx - kHeadRx, top - 9, kCx + kHeadRx, top - 9, kCx + kHeadRx + 1, kHeadY - 6);
            crown.closeSubpath();
            p.drawPath(crown);
            // The peak runs from x 39.5 to 70.5, ten units past the face, so the cap points to the
            // right.
            p.drawRoundedRect(QRectF(kCx - 4, kHeadY - 9, kHeadRx + 14, 5), 2.5, 2.5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(kCx, top - 1), 3, 3);
            return;
        }
        case Hair::Shaved:
            path.moveTo(kCx - kHeadRx, kHeadY - 4);
            path.cubicTo(kCx - kHeadRx, top - 2, kCx + kHeadRx, top - 2, kCx + kHeadRx, kHeadY - 4);
            path.quadTo(kCx, top + 2, kCx - kHeadRx, kHeadY - 4);
            // Replaces the brush set at the top; it takes effect because the path is only painted
            // after the switch.
            p.setBrush(a.hairColour.lighter(115));
            break;
        // These three share one front and differ only in the shape BackHair has drawn.
        case Hair::Long:
        case Hair::Wavy:
        case Hair::Bob:
            // A fringe over the forehead, the hair falling at both sides of the face.
            path.moveTo(kCx - kHeadRx - 3, kHeadY + 10);
            path.cubicTo(kCx - kHeadRx - 5, top - 8, kCx + kHeadRx + 5, top - 8, kCx + kHeadRx + 3,
                         kHeadY + 10);
            path.lineTo(kCx + kHeadRx - 2, kHeadY + 4);
            path.quadTo(kCx + kHeadRx - 2, kHeadY - 8, kCx + 6, kHeadY - 9);
            path.quadTo(kCx - 4, kHeadY - 5, kCx - kHeadRx + 2, kHeadY - 5);
            path.lineTo(kCx - kHeadRx + 1, kHeadY + 6);
            path.closeSubpath();
            break;
        case Hair::Ponytail:
        case Hair::Buns:
            path.moveTo(kCx - kHeadRx - 1, kHeadY - 1);
            path.cubicTo(kCx - kHeadRx - 3, top - 6, kCx + kHeadRx + 3, top - 6, kCx + kHeadRx + 1,
                         kHeadY - 1);
            // Two arches that meet at the centre line give a middle parting.
            path.quadTo(kCx + 8, kHeadY - 12, kCx, kHeadY - 9);
            path.quadTo(kCx - 8, kHeadY - 12, kCx - kHeadRx - 1, kHeadY - 1);
            break;
    }
    p.drawPath(path);
}

// Runs last, so accessories lie over the hair. The order of the blocks matters too: glasses, for
// instance, go over a beard or moustache.
void Extras(QPainter& p, const Person& a) {
    if (a.extras & kBeard) {
        p.setPen(QPen(a.hairColour.darker(140), 1));
        p.setBrush(a.hairColour);
        QPainterPath beard;
        beard.moveTo(kCx - kHeadRx + 1, kHeadY + 3);
        // The outer edge reaches y 66, four below the chin; the path then returns along a higher
        // inner edge, leaving the mouth free.
        beard.quadTo(kCx - kHeadRx + 2, kHeadY + kHeadRy + 4, kCx, kHeadY + kHeadRy + 4);
        beard.quadTo(kCx + kHeadRx - 2, kHeadY + kHeadRy + 4, kCx + kHeadRx - 1, kHeadY + 3);
        beard.quadTo(kCx + 10, kHeadY + 15, kCx, kHeadY + 16);
        beard.quadTo(kCx - 10, kHeadY + 15, kCx - kHeadRx + 1, kHeadY + 3);
        p.drawPath(beard);
        p.setPen(QPen(QColor(120, 50, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
        // A straight stroke in the men's lip colour, laid across the smile that Face has already
        // drawn.
        p.drawLine(QPointF(kCx - 3.5, kHeadY + 13.5), QPointF(kCx + 3.5, kHeadY + 13.5));
    }
    if (a.extras & kMoustache) {
        p.setPen(Qt::NoPen);
        p.setBrush(a.hairColour);
        p.drawEllipse(QRectF(kCx - 6.5, kHeadY + 8.6, 6.5, 2.8));
        p.drawEllipse(QRectF(kCx, kHeadY + 8.6, 6.5, 2.8));
    }
    if (a.extras & kGlasses) {
        p.setPen(QPen(QColor(30, 30, 40), 1.3));
        // Mostly transparent, so the eyes beneath stay visible.
        p.setBrush(QColor(200, 230, 255, 60));
        p.drawRoundedRect(QRectF(kCx - 13, kHeadY - 2.5, 10, 8), 2.5, 2.5);
        p.drawRoundedRect(QRectF(kCx + 3, kHeadY - 2.5, 10, 8), 2.5, 2.5);
        p.drawLine(QPointF(kCx - 3, kHeadY), QPointF(kCx + 3, kHeadY));
    }
    if (a.extras & kHeadband) {
        p.setPen(QPen(QColor(255, 255, 255), 3.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath band;
        band.moveTo(kCx - kHeadRx, kHeadY - 8);
        band.quadTo(kCx, kHeadY - 26, kCx + kHeadRx, kHeadY - 8);
        p.setBrush(Qt::NoBrush);
        p.drawPath(band);
    }
    if (a.extras & kBow) {
        const QPointF at(kCx + 12, kHeadY - 17);
        p.setPen(QPen(QColor(150, 10, 50), 1));
        p.setBrush(QColor(240, 60, 110));
        p.drawPolygon(QPolygonF({at, at + QPointF(-8, -5), at + QPointF(-8, 5)}));
        p.drawPolygon(QPolygonF({at, at + QPointF(8, -5), at + QPointF(8, 5)}));
        // The knot comes last to cover the point where both loops meet.
        p.drawEllipse(at, 2.2, 2.2);
    }
    if (a.extras & kFlower) {
        const QPointF at(kCx - 13, kHeadY - 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        for (int i = 0; i < 5; ++i) {
            // Petals stand 72 degrees apart. Each begins 0.9 from the middle, and the yellow
            // centre of radius 2 drawn afterwards closes that hole.
            const qreal ang = i * 2 * M_PI / 5;
            p.drawEllipse(at + QPointF(3.5 * std::cos(ang), 3.5 * std::sin(ang)), 2.6, 2.6);
        }
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(at, 2, 2);
    }
    if (a.extras & kEarrings) {
        p.setPen(QPen(QColor(160, 110, 10), 0.8));
        p.setBrush(QColor(255, 214, 60));
        // The ears end at y 49, where the earrings begin, so they hang from the lobes.
        p.drawEllipse(QPointF(kCx - kHeadRx, kHeadY + 9), 2, 2);
        p.drawEllipse(QPointF(kCx + kHeadRx, kHeadY + 9), 2, 2);
    }
}

void Avatar(QPainter& p, QSizeF size, const Person& a) {
    // All layers work in 87 x 88 units; a canvas of 174 x 176 would scale both axes by 2.
    p.scale(size.width() / 87.0, size.height() / 88.0);
    // The half-unit inset puts the one-unit outline on whole pixels at the native size.
    const QRectF frame(0.5, 0.5, 86, 87);
    QRadialGradient bg(QPointF(43.5, 30), 60);
    bg.setColorAt(0, a.background.lighter(135));
    bg.setColorAt(1, a.background);
    p.setPen(QPen(a.background.darker(170), 1));
    p.setBrush(bg);
    p.drawRoundedRect(frame, 9, 9);
    QPainterPath clip;
    clip.addRoundedRect(frame, 9, 9);
    // Set after the frame is painted, so its outline keeps its full width while hair and shoulders
    // are cut at the rounded corners.
    p.setClipPath(clip);
    BackHair(p, a);
    Body(p, a);
    Head(p, a);
    Face(p, a);
    FrontHair(p, a);
    Extras(p, a);
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // A translucent inner rim, drawn last so that it also runs across the shirt.
    p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 8, 8);
}

}  // namespace

void AddAvatars(Catalogue& c) {
    const QColor light(255, 218, 185), fair(250, 228, 208), tan(228, 180, 138), deep(176, 122, 84);
    const QColor black(34, 30, 30), brown(104, 62, 30), chestnut(150, 82, 40), grey(150, 150, 156),
        blond(226, 184, 92);
    // Faces m1-m10 are avatars 0-9 (ids 191-200), the women 10-19 (ids 401-410).
    const Person men[10] = {
        {Hair::Crop, QColor(60, 120, 200), light, black, QColor(40, 70, 140), kNone, false},
        {Hair::SidePart, QColor(60, 160, 110), fair, brown, QColor(200, 60, 50), kGlasses, false},
        {Hair::Spiky, QColor(230, 150, 40), tan, black, QColor(50, 50, 60), kNone, false},
        {Hair::Cap, QColor(120, 90, 190), light, brown, QColor(220, 50, 60), kNone, false},
        {Hair::Shaved, QColor(180, 70, 60), deep, black, QColor(40, 110, 80), kBeard, false},
        {Hair::SidePart, QColor(90, 100, 120), light, grey, QColor(60, 60, 90), kGlasses | kMoustache, false},
        {Hair::Crop, QColor(40, 150, 170), tan, chestnut, QColor(240, 200, 60), kMoustache, false},
        {Hair::Spiky, QColor(200, 80, 140), fair, blond, QColor(30, 120, 200), kNone, false},
        {Hair::Cap, QColor(90, 140, 60), tan, black, QColor(40, 80, 160), kGlasses, false},
        {Hair::Crop, QColor(150, 110, 70), light, black, QColor(120, 40, 40), kBeard | kGlasses, false},
    };
    // The women use the five styles that BackHair draws, the men the other five.
    const Person women[10] = {
        {Hair::Long, QColor(240, 150, 170), fair, black, QColor(220, 70, 110), kNone, true},
        {Hair::Bob, QColor(110, 170, 230), light, brown, QColor(250, 250, 250), kBow, true},
        {Hair::Ponytail, QColor(250, 200, 80), light, chestnut, QColor(60, 150, 90), kNone, true},
        {Hair::Buns, QColor(170, 120, 210), fair, black, QColor(230, 60, 60), kEarrings, true},
        {Hair::Wavy, QColor(80, 170, 150), tan, blond, QColor(90, 60, 160), kFlower, true},
        {Hair::Long, QColor(90, 110, 190), light, chestnut, QColor(240, 180, 40), kHeadband | kEarrings,
         true},
        {Hair::Bob, QColor(230, 120, 80), tan, black, QColor(40, 90, 170), kGlasses, true},
        {Hair::Ponytail, QColor(140, 200, 110), fair, black, QColor(200, 60, 140), kBow, true},
        {Hair::Wavy, QColor(200, 90, 110), deep, brown, QColor(250, 220, 120), kEarrings, true},
        {Hair::Buns, QColor(100, 190, 220), light, chestnut, QColor(120, 70, 180), kFlower, true},
    };
    for (int i = 0; i < 10; ++i) {
        // Copies for the lambdas to capture by value: the tables are locals and are gone when the
        // catalogue's draw functions run. With i = 3 the ids are 194 and 404.
        const Person man = men[i], woman = women[i];
        c.AddId(191 + i, QSize(87, 88), [man](QPainter& p, QSizeF s) { Avatar(p, s, man); });
        c.AddId(401 + i, QSize(87, 88), [woman](QPainter& p, QSizeF s) { Avatar(p, s, woman); });
    }
}

}  // namespace artwork
