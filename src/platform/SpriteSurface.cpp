// The one widget that shows a SpriteLayer: it paints the container and its sprites, and turns Qt's mouse,
// cursor and tooltip events into the layer's.
#include "platform/SpriteSurface.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolTip>
#include <cmath>

namespace tovrak {

namespace {

// A button other than these three becomes 0, which sets no bit in the layer's mask of held
// buttons.
int VbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return 0;
    }
}

int VbButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? MouseButton::Left : 0) | (b & Qt::RightButton ? MouseButton::Right : 0) |
           (b & Qt::MiddleButton ? MouseButton::Middle : 0);
}

int VbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? ShiftKey::Shift : 0) | (m & Qt::ControlModifier ? ShiftKey::Ctrl : 0) |
           (m & Qt::AltModifier ? ShiftKey::Alt : 0);
}

QPixmap DrawHand() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Index finger up with its tip at (12, 4), three folded fingers to its right, the thumb on the left.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9.5, 2.5, 5, 16), 2.5, 2.5);
    hand.addRoundedRect(QRectF(13.5, 11.5, 4.5, 9), 2.2, 2.2);
    hand.addRoundedRect(QRectF(17, 12.5, 4.5, 8.5), 2.2, 2.2);
    hand.addRoundedRect(QRectF(20.5, 13.5, 4.5, 8), 2.2, 2.2);
    hand.addRoundedRect(QRectF(9.5, 16, 15.5, 11.5), 4, 4);
    QPainterPath thumb;
    thumb.moveTo(10, 18);
    thumb.lineTo(6.5, 14.5);
    thumb.quadTo(4, 13.5, 3.5, 16);
    thumb.lineTo(9.5, 25);
    thumb.closeSubpath();
    // The shapes overlap, so they are merged into one outline: drawn unmerged, their inner edges
    // would be stroked and, under the path's default odd-even rule, areas covered twice would stay
    // unfilled.
    hand = hand.united(thumb).simplified();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 0.9));
    // The merge removed the borders between the folded fingers; these two lines, inside the
    // overlaps 17 to 18 and 20.5 to 21.5, draw them again.
    for (float x : {17.25f, 20.75f}) p.drawLine(QPointF(x, 13.5), QPointF(x, 18.5));
    return pm;
}

}  // namespace

// The cursor is made on the first call, which must come after the application object exists
// because a pixmap needs it.
const QCursor& HandCursor() {
    // Never destroyed: a pixmap must not outlive the application object.
    static const QCursor* cursor = new QCursor(DrawHand(), 12, 4);
    return *cursor;
}

SpriteSurface::SpriteSurface(SpriteLayer& layer, QWidget* parent) : QWidget(parent), layer_(layer) {
    // Without tracking, Qt reports moves only while a button is held, and the pointer shape could
    // not follow a plain hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FollowSize();
    // In the hook the size comes first, so an area the layer has just grown by already lies inside
    // the widget when update asks for it; the rectangle is widened to whole pixels.
    layer_.SetRepaintHook([this](const QRectF& area) {
        FollowSize();
        update(area.toAlignedRect());
    });
}

SpriteSurface::~SpriteSurface() {
    // The hook holds this, and the layer lives on after the surface.
    layer_.SetRepaintHook(nullptr);
}

void SpriteSurface::FollowSize() {
    // Rounds up so that a fractional last pixel still fits: a width of 100.2 gives 101.
    const QSize want(static_cast<int>(std::ceil(layer_.Width())),
                     static_cast<int>(std::ceil(layer_.Height())));
    if (want != size()) resize(want);
}

void SpriteSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, layer_.BackColor());
    if (!layer_.Picture().isNull()) painter.drawImage(QPoint(0, 0), layer_.Picture());
    for (int z = 0; z < layer_.SpriteCount(); ++z) {
        const Sprite& s = layer_.SpriteAt(z);
        if (s.Visible() && s.PixelRect().intersects(area)) PaintSprite(painter, s);
    }
    // Entries for pictures or sizes no longer shown would pile up; with 10 sprites the cache is
    // emptied once it holds more than 36, and what is still shown is scaled again when next
    // painted.
    if (scaled_.size() > 2 * layer_.SpriteCount() + 16) scaled_.clear();
}

void SpriteSurface::PaintSprite(QPainter& painter, const Sprite& s) {
    const QRect r = s.PixelRect();
    if (r.isEmpty()) return;
    if (s.Kind() == SpriteKind::Image) {
        if (!s.HasPicture()) return;
        const QImage& pic = s.Picture();
        if (!s.Stretch()) {
            painter.drawImage(r.topLeft(), pic, QRect(QPoint(0, 0), r.size()));
        } else if (pic.size() == r.size()) {
            painter.drawImage(r.topLeft(), pic);
        } else {
            // A miss inserts a null image that is filled at once; cacheKey changes with the
            // image's content, so an altered picture gets its own entry.
            QImage& scaled = scaled_[ScaledKey{pic.cacheKey(), r.size()}];
            if (scaled.isNull())
                scaled = pic.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(r.topLeft(), scaled);
        }
        return;
    }
    painter.save();
    painter.setClipRect(r);
    if (!s.BackTransparent()) painter.fillRect(r, s.BackColor());
    QFont font = s.Font();
    // The design's point sizes are at 96 dots per inch whatever the screen says.
    if (font.pointSizeF() > 0) font.setPixelSize(std::max(1, qRound(font.pointSizeF() * 96.0 / 72.0)));
    painter.setFont(font);
    painter.setPen(s.ForeColor());
    const int align = s.Alignment() == LabelAlignment::Center  ? Qt::AlignHCenter
                      : s.Alignment() == LabelAlignment::Right ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    painter.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap, s.Caption());
    painter.restore();
}

void SpriteSurface::FollowPointer(QPointF p) {
    const Pointer want = layer_.PointerAt(p);
    if (want == shownPointer_) return;
    shownPointer_ = want;
    switch (want) {
        case Pointer::Default:
            unsetCursor();
            break;
        case Pointer::Hand:
            setCursor(HandCursor());
            break;
        case Pointer::Move:
            setCursor(Qt::SizeAllCursor);
            break;
    }
}

void SpriteSurface::mouseMoveEvent(QMouseEvent* e) {
    // The layer goes first: its handler may move or hide the sprite, and the pointer shape is
    // looked up from the result.
    layer_.MouseMove(e->position(), VbButtons(e->buttons()), VbShift(e->modifiers()));
    FollowPointer(e->position());
}

void SpriteSurface::mousePressEvent(QMouseEvent* e) {
    layer_.MouseDown(e->position(), VbButton(e->button()), VbShift(e->modifiers()));
    FollowPointer(e->position());
}

// A quick second click is a click like any other.
void SpriteSurface::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends a double click in place of the second press, so without this call the layer would
    // miss that press.
    mousePressEvent(e);
}

void SpriteSurface::mouseReleaseEvent(QMouseEvent* e) {
    layer_.MouseUp(e->position(), VbButton(e->button()), VbShift(e->modifiers()));
    FollowPointer(e->position());
}

bool SpriteSurface::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPointF p = help->pos();
        const QString text = layer_.ToolTipAt(p);
        if (text.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            const Sprite* s = layer_.HitTest(p);
            // With this rectangle Qt hides the tip once the pointer leaves the sprite, or the
            // whole surface when the container answers.
            QToolTip::showText(help->globalPos(), text, this, s ? s->PixelRect() : rect());
        }
        return true;
    }
    return QWidget::event(e);
}

}  // namespace tovrak
