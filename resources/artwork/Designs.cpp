// Named design pictures: pictures of the windows that no id table holds, loaded as ":/pictures/<name>.png".
// The names and sizes are the client's (src/table/DesignPictures.h). To add one: name it there, write its
// painter here (or in a file of its own for a large family, as the table backgrounds have) and register it
// below; the next build draws it and the gallery lists it after the ids.
#include <QPainterPath>

#include "Artwork.h"
#include "table/DesignPictures.h"

namespace artwork {
namespace {

const QColor kGold(201, 164, 82);
const QColor kLacquerTop(92, 44, 24);
const QColor kLacquerBottom(44, 18, 9);

// The strip at the foot of the table: the two quick-phrase buttons (list 1 above list 2), room for the
// warehouse button, and the current location with the black field the table's name is written in.
void LocationStrip(QPainter& p, QSizeF size) {
    const QRectF r(0, 0, size.width(), size.height());
    DrawButtonFace(p, r, 7, kLacquerTop, kLacquerBottom, kGold);
    TextStyle caption;
    caption.fill = QColor(255, 244, 214);
    caption.embolden = 0.02;
    const QString phrases[2] = {QStringLiteral("常用语"), QStringLiteral("语音短语")};
    for (int i = 0; i < 2; ++i) {
        const QRectF button(8, 5 + 16 * i, 57, 13);
        DrawButtonFace(p, button, 3, QColor(54, 120, 98), QColor(18, 62, 48), kGold);
        DrawFittedText(p, phrases[i], button.adjusted(4, 2, -4, -2), caption);
    }
    TextStyle title;
    title.fill = QColor(226, 196, 128);
    DrawFittedText(p, QStringLiteral("当前位置："), QRectF(128, 2, 70, 11), title);
    const QRectF field(127, 14, 163, 23);
    p.setPen(QPen(QColor(110, 86, 40), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(field, 3, 3);
}

// The ready mark beside a seat: a green seal with 准备 on it, over a red ribbon.
void ReadyMark(QPainter& p, QSizeF size) {
    const QRectF r(2, 2, size.width() - 4, size.width() - 4);
    const qreal mid = size.width() / 2;
    QPainterPath ribbon;
    ribbon.moveTo(mid - 12, r.bottom() - 4);
    ribbon.lineTo(mid - 16, size.height() - 1);
    ribbon.lineTo(mid - 8, size.height() - 5);
    ribbon.lineTo(mid, size.height() - 1);
    ribbon.lineTo(mid + 8, size.height() - 5);
    ribbon.lineTo(mid + 16, size.height() - 1);
    ribbon.lineTo(mid + 12, r.bottom() - 4);
    p.setPen(QPen(QColor(120, 20, 20), 1));
    p.setBrush(QColor(200, 40, 40));
    p.drawPath(ribbon);

    QRadialGradient body(r.center() - QPointF(6, 8), r.width() * 0.75);
    body.setColorAt(0, QColor(120, 220, 120));
    body.setColorAt(1, QColor(20, 110, 40));
    p.setPen(QPen(QColor(255, 226, 130), 2.5));
    p.setBrush(body);
    p.drawEllipse(r);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(4, 4, -4, -4));
    TextStyle style;
    style.fill = Qt::white;
    style.embolden = 0.05;
    style.outline = QColor(0, 60, 10, 160);
    style.outlineWidth = 1.2;
    DrawFittedText(p, QStringLiteral("准备"), r.adjusted(6, 12, -6, -12), style);
}

// The dealer marker: a round red seal with a gold rim and 庄 on it; the dealer's wind stands beside it.
void DealerMarker(QPainter& p, QSizeF size) {
    const QRectF r(1.5, 1.5, size.width() - 3, size.height() - 3);
    QRadialGradient body(r.center() - QPointF(4, 5), r.width() * 0.8);
    body.setColorAt(0, QColor(240, 90, 60));
    body.setColorAt(1, QColor(140, 20, 16));
    p.setPen(QPen(kGold, 2));
    p.setBrush(body);
    p.drawEllipse(r);
    TextStyle style;
    style.fill = QColor(255, 236, 170);
    style.embolden = 0.05;
    style.outline = QColor(90, 10, 6, 180);
    style.outlineWidth = 1;
    DrawFittedText(p, QStringLiteral("庄"), r.adjusted(6, 6, -6, -6), style);
}

// The turn clock: an alarm clock on the left, the black field for the seconds on the right (the seconds
// label stands 48 right of and 5 below the picture's corner, 24 x 24).
void Clock(QPainter& p, QSizeF size) {
    const QRectF r(0, 0, size.width(), size.height());
    DrawButtonFace(p, r, 8, kLacquerTop, kLacquerBottom, kGold);
    const QPointF c(22, size.height() / 2 + 1.5);
    p.setPen(QPen(QColor(120, 20, 10), 1));
    p.setBrush(QColor(220, 60, 40));
    for (const qreal dx : {-9.0, 9.0}) p.drawEllipse(QPointF(c.x() + dx, c.y() - 11), 4.5, 3.5);
    p.setPen(QPen(QColor(90, 60, 20), 1.3));
    p.drawLine(QPointF(c.x() - 8, c.y() + 10), QPointF(c.x() - 10, c.y() + 14));
    p.drawLine(QPointF(c.x() + 8, c.y() + 10), QPointF(c.x() + 10, c.y() + 14));
    QRadialGradient face(c - QPointF(3, 3), 14);
    face.setColorAt(0, QColor(255, 252, 240));
    face.setColorAt(1, QColor(226, 214, 186));
    p.setPen(QPen(QColor(220, 60, 40), 2.4));
    p.setBrush(face);
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(QColor(60, 40, 20), 1));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(c);
        p.rotate(30.0 * i);
        p.drawLine(QPointF(0, -9.5), QPointF(0, i % 3 ? -8.5 : -7.5));
        p.restore();
    }
    p.setPen(QPen(QColor(30, 20, 10), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -7));
    p.drawLine(c, c + QPointF(5, 2));
    const QRectF field(44, 3, size.width() - 48, size.height() - 6);
    p.setPen(QPen(QColor(110, 86, 40), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(field, 4, 4);
}

// A doubling panel: its two words over each other, the multiplication sign, and the dark field where the
// factor label stands (58 right of the panel's corner).
void DoublingPanel(QPainter& p, QSizeF size, const QString& top, const QString& bottom) {
    const QRectF r(0, 0, size.width(), size.height());
    DrawButtonFace(p, r, 6, QColor(150, 40, 30), QColor(80, 14, 10), kGold);
    TextStyle style;
    style.fill = QColor(255, 236, 170);
    style.embolden = 0.03;
    DrawFittedText(p, top, QRectF(4, 2.5, 30, 11.5), style);
    DrawFittedText(p, bottom, QRectF(4, 15, 30, 11.5), style);
    style.fill = QColor(255, 255, 255);
    DrawFittedText(p, QStringLiteral("×"), QRectF(36, 8, 11, 13), style);
    p.setPen(QPen(QColor(110, 86, 40), 1));
    p.setBrush(QColor(10, 10, 10));
    p.drawRoundedRect(QRectF(50, 3, size.width() - 53, size.height() - 6), 3, 3);
}

// The mascot under the small browser pane: a magpie, the bird of good news, on a plum branch.
void Bird(QPainter& p, QSizeF size) {
    const QRectF r(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(VerticalGradient(r, QColor(150, 200, 236), QColor(232, 242, 220)));
    p.drawRoundedRect(r, 6, 6);
    // The branch with its blossoms.
    p.setPen(QPen(QColor(90, 56, 34), 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath branch;
    branch.moveTo(0, 66);
    branch.cubicTo(24, 60, 48, 66, 82, 56);
    p.setBrush(Qt::NoBrush);
    p.drawPath(branch);
    p.setPen(QPen(QColor(90, 56, 34), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 61), QPointF(72, 72));
    for (const QPointF& b : {QPointF(10, 62), QPointF(70, 72), QPointF(76, 55), QPointF(20, 70)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 110, 140));
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(b);
            p.rotate(72.0 * i);
            p.drawEllipse(QPointF(0, -2.6), 2.2, 2.2);
            p.restore();
        }
        p.setBrush(QColor(255, 230, 120));
        p.drawEllipse(b, 1.3, 1.3);
    }
    // The tail, long and dark, down to the left.
    QPainterPath tail;
    tail.moveTo(30, 50);
    tail.lineTo(6, 40);
    tail.lineTo(5, 45);
    tail.lineTo(27, 56);
    tail.closeSubpath();
    p.setPen(QPen(QColor(10, 20, 40), 1));
    p.setBrush(QColor(30, 50, 90));
    p.drawPath(tail);
    // Body: black back, white belly.
    p.setBrush(QColor(22, 26, 38));
    p.drawEllipse(QPointF(40, 46), 15, 10.5);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(180, 180, 190), 0.8));
    QPainterPath belly;
    belly.moveTo(32, 50);
    belly.cubicTo(38, 58, 50, 56, 54, 46);
    belly.cubicTo(48, 50, 40, 50, 32, 50);
    p.drawPath(belly);
    // The wing with its white patch.
    p.setPen(QPen(QColor(10, 20, 40), 1));
    p.setBrush(QColor(34, 62, 110));
    p.drawEllipse(QPointF(38, 44), 10, 6);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(36, 44), 4.5, 2.4);
    // Head, beak and eye.
    p.setPen(QPen(QColor(10, 20, 40), 1));
    p.setBrush(QColor(22, 26, 38));
    p.drawEllipse(QPointF(55, 35), 8, 7.5);
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(62, 33), QPointF(71, 35.5), QPointF(62, 38)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(57.5, 33.5), 2.2, 2.2);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(58, 33.5), 1.2, 1.2);
    // Feet on the branch.
    p.setPen(QPen(QColor(40, 30, 20), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 56), QPointF(39, 62));
    p.drawLine(QPointF(46, 55), QPointF(47, 61));
    // The frame.
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
}

// The sound settings dialog: a lacquered panel with a gold rim and, in the four boxes its toggles stand
// beside, the captions of its rows.
void SoundSettings(QPainter& p, QSizeF size) {
    const QRectF r(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(VerticalGradient(r, QColor(250, 238, 210), QColor(226, 204, 160)));
    p.drawRect(r);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 6, 6);
    TextStyle heading;
    heading.fill = QColor(120, 40, 20);
    heading.embolden = 0.03;
    DrawFittedText(p, QStringLiteral("音效设置"), QRectF(60, 10, 102, 22), heading);
    const QString rows[4] = {QStringLiteral("背景音乐"), QStringLiteral("系统音效"), QStringLiteral("功能音效"),
                             QStringLiteral("方言选择")};
    TextStyle caption;
    caption.fill = QColor(255, 244, 214);
    caption.embolden = 0.02;
    for (int i = 0; i < 4; ++i) {
        const QRectF box(16, 40 + 56 * i, 91, 35);
        DrawButtonFace(p, box, 5, kLacquerTop, kLacquerBottom, kGold);
        DrawFittedText(p, rows[i], box.adjusted(10, 8, -10, -8), caption);
    }
    // OK and Cancel stand on a shelf of their own.
    p.setPen(QPen(Shade(kGold, 0.8), 1));
    p.drawLine(QPointF(14, 254.5), QPointF(size.width() - 14, 254.5));
}

// The player card: a lacquered frame with a title band and the nine row titles on parchment, each title
// beside the place its value is written at.
void PlayerCard(QPainter& p, QSizeF size) {
    const QRectF r(0, 0, size.width(), size.height());
    DrawButtonFace(p, r, 8, kLacquerTop, kLacquerBottom, kGold);
    const QRectF sheet = r.adjusted(6, 24, -6, -8);
    p.setPen(QPen(Shade(kGold, 0.8), 1));
    p.setBrush(VerticalGradient(sheet, QColor(250, 238, 210), QColor(232, 212, 170)));
    p.drawRoundedRect(sheet, 4, 4);
    TextStyle heading;
    heading.fill = QColor(255, 226, 150);
    heading.embolden = 0.03;
    DrawFittedText(p, QStringLiteral("玩家资料"), QRectF(79, 5, 80, 15), heading);
    const QString rows[9] = {QStringLiteral("玩家昵称"), QStringLiteral("性别"),     QStringLiteral("所在地"),
                             QStringLiteral("积分"),     QStringLiteral("信用值"),   QStringLiteral("登录次数"),
                             QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数")};
    TextStyle title;
    title.fill = QColor(120, 40, 20);
    title.embolden = 0.02;
    const auto& tops = tovrak::DesignPictures::PlayerCardRowTops;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const qreal top = tops[i];
        // Right-aligned by hand: the fitted text centres, so each title gets a box as wide as its text needs.
        const qreal width = 14.0 * rows[i].size();
        DrawFittedText(p, rows[i], QRectF(118 - width, top, width, 15), title, 14);
        DrawFittedText(p, QStringLiteral("："), QRectF(118, top, 8, 15), title, 14);
        if (i + 1 < tops.size()) {
            p.setPen(QPen(QColor(200, 170, 120), 1, Qt::DotLine));
            const qreal y = (top + 15 + tops[i + 1]) / 2 + 0.5;
            p.drawLine(QPointF(16, y), QPointF(size.width() - 16, y));
        }
    }
}

QSize SizeOf(const tovrak::DesignPicture& d) {
    return QSize(d.width, d.height);
}

}  // namespace

void AddDesigns(Catalogue& c) {
    namespace d = tovrak::DesignPictures;
    AddTables(c);
    c.Add(d::LocationStrip.name, SizeOf(d::LocationStrip), LocationStrip);
    c.Add(d::ReadyMark.name, SizeOf(d::ReadyMark), ReadyMark);
    c.Add(d::Clock.name, SizeOf(d::Clock), Clock);
    c.Add(d::DiceDoubling.name, SizeOf(d::DiceDoubling),
          [](QPainter& p, QSizeF s) { DoublingPanel(p, s, QStringLiteral("骰子"), QStringLiteral("加倍")); });
    c.Add(d::WealthDoubling.name, SizeOf(d::WealthDoubling),
          [](QPainter& p, QSizeF s) { DoublingPanel(p, s, QStringLiteral("财富"), QStringLiteral("加倍")); });
    c.Add(d::Bird.name, SizeOf(d::Bird), Bird);
    c.Add(d::DealerMarker.name, SizeOf(d::DealerMarker), DealerMarker);
    c.Add(d::SoundSettings.name, SizeOf(d::SoundSettings), SoundSettings);
    c.Add(d::PlayerCard.name, SizeOf(d::PlayerCard), PlayerCard);
    AddResultBoards(c);
    AddChatPanels(c);
    AddSpeechBubbles(c);
    AddFrameAndDialogs(c);
}

}  // namespace artwork
