// The one widget that shows a SpriteLayer: it paints the container and its sprites, and turns Qt's mouse,
// cursor and tooltip events into the layer's. Windowed widgets placed as its children lie above every sprite.
#pragma once

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QWidget>

#include "platform/Sprites.h"

namespace tovrak {

// The game's hand pointer: a 32 x 32 pointing hand with its hot spot on the finger tip at (12, 4).
const QCursor& HandCursor();

class SpriteSurface : public QWidget {
    Q_OBJECT
public:
    // Has the layer's size, and follows it; the layer must outlive the surface.
    explicit SpriteSurface(SpriteLayer& layer, QWidget* parent = nullptr);
    ~SpriteSurface() override;

    SpriteLayer& Layer() const { return layer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Nothing the surface paints shows the focus, so taking or losing it repaints nothing.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
    bool event(QEvent* event) override;

private:
    void PaintSprite(QPainter& painter, const Sprite& s);
    void FollowPointer(QPointF p);
    void FollowSize();

    SpriteLayer& layer_;
    Pointer shownPointer_ = Pointer::Default;
    // Stretched pictures, scaled once per picture and size rather than on every paint, and shared by the
    // sprites that show one picture at one size (a wall shows one tile back many times).
    struct ScaledKey {
        qint64 picture;
        QSize size;
        friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
        friend size_t qHash(const ScaledKey& k, size_t seed) {
            return qHashMulti(seed, k.picture, k.size.width(), k.size.height());
        }
    };
    QHash<ScaledKey, QImage> scaled_;
};

}  // namespace tovrak
