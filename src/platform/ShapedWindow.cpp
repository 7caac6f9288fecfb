// The layered, shaped window on Qt: a frameless tool window that never takes the focus, its picture painted
// as the background, a word-wrapping label over it, a mask for the region and the window opacity.
#include "platform/ShapedWindow.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace tovrak {

namespace {

// Top-level widget that paints `picture` unscaled from its top left corner. Child widgets paint
// after their parent, so a label placed on it appears over the picture.
class PictureWidget final : public QWidget {
public:
    PictureWidget()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setWindowTitle(QStringLiteral("speakbox"));
    }
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture);
    }
};

// Each call goes straight to the one widget or its label, so picture, mask, opacity and position
// can be set in any order, before or after showing.
class QtShapedWindow final : public ShapedWindow {
public:
    QtShapedWindow() : label_(new QLabel(&widget_)) {
        label_->setWordWrap(true);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setAttribute(Qt::WA_TranslucentBackground);
        label_->setStyleSheet(QStringLiteral("QLabel { color: black; background: transparent; }"));
    }

    void SetPicture(const QImage& picture) override {
        widget_.picture = picture;
        widget_.setFixedSize(picture.size());
        // A new picture of the same size causes no resize, so the repaint has to be asked for.
        widget_.update();
    }
    void SetRegion(const QRegion& region) override {
        // An empty region means no shape: the whole rectangle shows again.
        if (region.isEmpty()) {
            widget_.clearMask();
        } else {
            widget_.setMask(region);
        }
    }
    // Values outside 0 to 255 are clamped first: 300 gives 1.0, 51 gives 0.2.
    void SetOpacity(int alpha) override { widget_.setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0); }
    void SetTopMost(bool on) override {
        if (widget_.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
        // Changing a flag hides a shown window.
        const bool shown = widget_.isVisible();
        widget_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown) widget_.show();
    }
    void Move(QPoint screenPixels) override { widget_.move(screenPixels); }
    void SetVisible(bool visible) override { widget_.setVisible(visible); }
    void SetLabel(const QString& text, const QRect& where, const QFont& font) override {
        label_->setFont(font);
        label_->setGeometry(where);
        label_->setText(text);
    }

private:
    // Declared before `label_`, whose initializer takes it as parent; it also deletes the label.
    PictureWidget widget_;
    QLabel* label_;
};

}  // namespace

std::unique_ptr<ShapedWindow> OpenQtShapedWindow() {
    return std::make_unique<QtShapedWindow>();
}

}  // namespace tovrak
