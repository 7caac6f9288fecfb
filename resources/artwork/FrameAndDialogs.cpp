// The table window's own frame (the skin its slices are cut from, the program icon, the caption buttons) and
// the exit, other-player-left and rules dialogs' faces, labels and buttons.
#include <QPainterPath>

#include "Artwork.h"
#include "table/DesignPictures.h"

namespace artwork {
namespace {

// Paints the pictures for the window frame and its dialogs, and registers them. AddFrameAndDialogs
// stores a name, a size and a draw function per picture; painting happens later, when a stored
// function is called with a painter and a size. The painters lay down backgrounds before rims and
// words, because later strokes cover earlier ones. DrawButtonFace and DrawFittedText restore the
// painter's state, but the painters here do not, so a pen, brush or hint set in one step still
// holds in the next.
const QColor kGold(214, 176, 92);
const QColor kWoodLight(120, 72, 38);
const QColor kWood(70, 42, 22);
const QColor kWoodDark(34, 20, 10);

QSize SizeOf(const tovrak::DesignPicture& d) {
    return QSize(d.width, d.height);
}

// The skin: a 20-pixel caption band on top and 8-pixel edges. Every part that is stretched is even along its
// stretch (the band across, the side edges down), so the slices stretch without seams.
void FrameSkin(QPainter& p, QSizeF size) {
    const qreal w = size.width(), h = size.height();
    // With smoothing on, one-pixel lines at whole coordinates would spread over two rows or
    // columns and blur.
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient band(0, 0, 0, 20);
    band.setColorAt(0, kWoodLight);
    band.setColorAt(0.55, kWood);
    band.setColorAt(1, kWoodDark);
    p.fillRect(QRectF(0, 0, w, 20), band);
    QLinearGradient left(0, 0, 8, 0);
    left.setColorAt(0, kWoodDark);
    left.setColorAt(1, kWood);
    p.fillRect(QRectF(0, 20, 8, h - 20), left);
    QLinearGradient right(w - 8, 0, w, 0);
    right.setColorAt(0, kWood);
    right.setColorAt(1, kWoodDark);
    p.fillRect(QRectF(w - 8, 20, 8, h - 20), right);
    QLinearGradient bottom(0, h - 8, 0, h);
    bottom.setColorAt(0, kWood);
    bottom.setColorAt(1, kWoodDark);
    // Starts at x = 8 and stops 8 short of the right, so the side strips, which run to the very
    // bottom, keep the corners.
    p.fillRect(QRectF(8, h - 8, w - 16, 8), bottom);
    // A light line along the top, a dark outline, and a gold rim round the table's opening.
    p.setPen(QColor(170, 116, 66));
    p.drawLine(QPointF(1, 1), QPointF(w - 2, 1));
    p.setPen(QColor(14, 8, 2));
    // Without this, a brush left on the painter would make drawRect fill over the bands just
    // painted.
    p.setBrush(Qt::NoBrush);
    // An unsmoothed one-pixel outline reaches one pixel past the rectangle's size, hence the - 1:
    // at w = 100 the right line falls on column 99, the last.
    p.drawRect(QRectF(0, 0, w - 1, h - 1));
    p.setPen(kGold);
    // The rim lies on the frame's innermost pixels, row 19 of the band and column 7 of the left
    // edge, so the opening from (8, 20) stays untouched.
    p.drawLine(QPointF(7, 19), QPointF(w - 8, 19));
    p.drawLine(QPointF(7, 19), QPointF(7, h - 8));
    p.drawLine(QPointF(w - 8, 19), QPointF(w - 8, h - 8));
    p.drawLine(QPointF(7, h - 8), QPointF(w - 8, h - 8));
}

// The program icon: an ivory tile with a red character.
void ProgramIcon(QPainter& p, QSizeF size) {
    const QRectF r(2, 1, size.width() - 4, size.height() - 2);
    DrawButtonFace(p, r, 4, QColor(255, 250, 232), QColor(222, 210, 180), QColor(60, 40, 20));
    // A green strip along the foot of the tile, from 5 to 1.5 pixels above its bottom. The
    // character's box ends 6 above the bottom and so clears it.
    p.fillRect(QRectF(r.left() + 1.5, r.bottom() - 5, r.width() - 3, 3.5), QColor(30, 120, 70));
    TextStyle style;
    style.fill = QColor(196, 24, 24);
    style.embolden = 0.05;
    DrawFittedText(p, QStringLiteral("麻"), r.adjusted(3, 2, -3, -6), style);
}

// Selects the face colours, the glyph colour and the glyph's offset; each state is registered as a
// picture of its own.
enum class CaptionState { Normal, Hover, Pressed };

// A 16 x 16 caption button: a square face with a cross (close) or a bar (minimise).
void CaptionButton(QPainter& p, QSizeF size, bool close, CaptionState state) {
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QColor glyph = kGold;
    switch (state) {
        case CaptionState::Normal:
            DrawButtonFace(p, r, 3, QColor(104, 62, 32), QColor(54, 30, 14), QColor(20, 10, 4));
            break;
        case CaptionState::Hover:
            if (close)
                DrawButtonFace(p, r, 3, QColor(230, 96, 70), QColor(170, 30, 20), QColor(70, 6, 2));
            else
                DrawButtonFace(p, r, 3, QColor(240, 206, 120), QColor(190, 140, 50), QColor(70, 40, 8));
            // The minimise button turns gold under the pointer, so its bar goes dark; a gold one
            // would hardly show.
            glyph = close ? QColor(255, 255, 255) : QColor(60, 30, 6);
            break;
        case CaptionState::Pressed:
            // Dark above and lighter below, the reverse of the other faces, so the button looks
            // pushed in.
            DrawButtonFace(p, r, 3, QColor(40, 22, 10), QColor(86, 50, 24), QColor(10, 4, 0));
            glyph = QColor(250, 220, 140);
            break;
    }
    const QPointF shift = state == CaptionState::Pressed ? QPointF(0.7, 0.7) : QPointF(0, 0);
    p.setPen(QPen(glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        // The ends are fixed for a 16-pixel picture (4.5 + 11.5 = 16 centres the cross) and do not
        // follow size.
        p.drawLine(QPointF(4.5, 4.5) + shift, QPointF(11.5, 11.5) + shift);
        p.drawLine(QPointF(11.5, 4.5) + shift, QPointF(4.5, 11.5) + shift);
    } else {
        p.drawLine(QPointF(4.5, 11) + shift, QPointF(11.5, 11) + shift);
    }
}

// A dialog's face: a lacquered panel with a gold rim and its caption on a plate.
void DialogBoard(QPainter& p, QSizeF size, const QString& caption) {
    const QRectF r(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(VerticalGradient(r, QColor(112, 58, 30), QColor(56, 26, 12)));
    p.drawRect(r);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
    p.setPen(QPen(Shade(kGold, 0.6), 1));
    p.drawRoundedRect(r.adjusted(8, 8, -8, -8), 6, 6);
    if (caption.isEmpty()) return;
    // Centred on the top edge and drawn after both rims, since its 16 pixels of height must hide
    // their top lines at y = 3 and y = 8.
    const QRectF plate(size.width() / 2 - 40, 0, 80, 16);
    DrawButtonFace(p, plate, 5, QColor(170, 40, 30), QColor(96, 16, 10), kGold);
    TextStyle style;
    style.fill = QColor(255, 236, 170);
    style.embolden = 0.03;
    DrawFittedText(p, caption, plate.adjusted(14, 2, -14, -2), style);
}

// Fits text into box with a halo behind it. DrawFittedText strokes the halo at twice outlineWidth
// plus the emboldening: in a box 20 high that is 3 + 0.6 = 3.6 wide, half of it outside the
// glyph's edge.
void Words(QPainter& p, const QString& text, const QRectF& box, const QColor& fill, const QColor& outline) {
    TextStyle style;
    style.fill = fill;
    style.embolden = 0.03;
    style.outline = outline;
    style.outlineWidth = 1.5;
    DrawFittedText(p, text, box, style);
}

void ExitWarning(QPainter& p, QSizeF size) {
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    DrawButtonFace(p, r, 8, QColor(160, 30, 20), QColor(90, 10, 6), kGold);
    Words(p, QStringLiteral("游戏正在进行,逃跑会扣分!"), r.adjusted(10, 9, -10, -9), QColor(255, 230, 90),
          QColor(40, 0, 0, 160));
}

void DialogButton(QPainter& p, QSizeF size, const QString& word) {
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    DrawButtonFace(p, r, 6, QColor(236, 196, 110), QColor(170, 110, 40), QColor(70, 36, 8));
    // The margins keep the halo off the border. They leave the word width - 15 by height - 13, so
    // a 60 x 24 button gives it 45 x 11.
    Words(p, word, r.adjusted(7, 6, -7, -6), QColor(80, 30, 4), QColor(255, 246, 210, 120));
}

// The rules window: parchment under a red banner; the close image sits at its top right.
void RulesFace(QPainter& p, QSizeF size) {
    const QRectF r(0, 0, size.width(), size.height());
    p.setPen(Qt::NoPen);
    p.setBrush(VerticalGradient(r, QColor(112, 58, 30), QColor(56, 26, 12)));
    p.drawRect(r);
    // The paper starts at 52, 8 below the banner, which ends at 8 + 36 = 44.
    const QRectF paper = r.adjusted(10, 52, -10, -12);
    p.setBrush(VerticalGradient(paper, QColor(252, 244, 222), QColor(232, 216, 180)));
    p.setPen(QPen(kGold, 2));
    p.drawRoundedRect(paper, 6, 6);
    const QRectF banner(60, 8, size.width() - 120, 36);
    DrawButtonFace(p, banner, 10, QColor(190, 46, 34), QColor(110, 18, 10), kGold);
    TextStyle title;
    title.fill = QColor(255, 232, 150);
    title.embolden = 0.04;
    title.outline = QColor(60, 4, 0, 200);
    title.outlineWidth = 1.5;
    DrawFittedText(p, QStringLiteral("规 则"), banner.adjusted(40, 5, -40, -5), title);
    p.setPen(QPen(Shade(kGold, 0.6), 1));
    // The brush still holds the parchment gradient; without clearing it, this last rim would fill
    // over the paper and the banner.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
}

}  // namespace

// Catalogue::Add appends without looking for an equal name, so a picture registered twice would be
// listed twice.
void AddFrameAndDialogs(Catalogue& c) {
    namespace d = tovrak::DesignPictures;
    c.Add(d::FrameSkin.name, SizeOf(d::FrameSkin), FrameSkin);
    c.Add(d::ProgramIcon.name, SizeOf(d::ProgramIcon), ProgramIcon);
    const struct {
        const tovrak::DesignPicture& picture;
        bool close;
        CaptionState state;
    } buttons[] = {
        {d::CaptionClose, true, CaptionState::Normal},  {d::CaptionCloseHover, true, CaptionState::Hover},
        {d::CaptionClosePressed, true, CaptionState::Pressed}, {d::CaptionMin, false, CaptionState::Normal},
        {d::CaptionMinHover, false, CaptionState::Hover},   {d::CaptionMinPressed, false, CaptionState::Pressed},
    };
    for (const auto& b : buttons) {
        // Copied into locals so that the lambda captures plain values: the catalogue keeps it
        // after this function returns, when buttons and b no longer exist.
        const bool close = b.close;
        const CaptionState state = b.state;
        c.Add(b.picture.name, SizeOf(b.picture),
              [close, state](QPainter& p, QSizeF s) { CaptionButton(p, s, close, state); });
    }
    c.Add(d::ExitBoard.name, SizeOf(d::ExitBoard),
          [](QPainter& p, QSizeF s) { DialogBoard(p, s, QStringLiteral("退出")); });
    // Paints words alone, with no background; the 4-pixel margin leaves room for their halo.
    c.Add(d::ExitQuestion.name, SizeOf(d::ExitQuestion), [](QPainter& p, QSizeF s) {
        Words(p, QStringLiteral("您真的要退出吗?"), QRectF(4, 4, s.width() - 8, s.height() - 8),
              QColor(255, 240, 190), QColor(30, 10, 0, 180));
    });
    c.Add(d::ExitWarning.name, SizeOf(d::ExitWarning), ExitWarning);
    c.Add(d::OtherExitBoard.name, SizeOf(d::OtherExitBoard),
          [](QPainter& p, QSizeF s) { DialogBoard(p, s, QStringLiteral("退出")); });
    c.Add(d::OtherExitLobby.name, SizeOf(d::OtherExitLobby),
          [](QPainter& p, QSizeF s) { DialogButton(p, s, QStringLiteral("返回大厅")); });
    c.Add(d::OtherExitStay.name, SizeOf(d::OtherExitStay),
          [](QPainter& p, QSizeF s) { DialogButton(p, s, QStringLiteral("查看牌局")); });
    c.Add(d::RulesFace.name, SizeOf(d::RulesFace), RulesFace);
}

}  // namespace artwork
