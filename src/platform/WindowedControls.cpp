// The windowed controls of a container as a model: geometry, visibility, look and z-order, with the list
// box's whole-row height.
#include "platform/WindowedControls.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/Sprites.h"

namespace tovrak {

namespace {

// nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2, 3.5 gives
// 4.
int RoundEdge(float v) {
    return static_cast<int>(std::nearbyint(v));
}

QFont DesignFont() {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(9);
    return f;
}

}  // namespace

// A font sized in pixels reports a point size of -1 and is taken as 9 points. The 1e-6 keeps a
// product a hair above a whole number from rounding up a pixel too far: 9 points give 12, plus 1
// is 13.
float ListRowHeight(const QFont& font) {
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    return static_cast<float>(std::ceil(points * 96.0 / 72.0 - 1e-6) + 1);
}

// --- WindowedControl ------------------------------------------------------------------------------------

WindowedControl::WindowedControl(WindowedLayer& layer, QString name, WindowedKind kind, int index)
    : layer_(&layer), name_(std::move(name)), kind_(kind), index_(index), font_(DesignFont()) {}

// Edges are rounded, not the size, so controls that share an edge still meet after rounding. With
// 15 units per pixel, left 20 and width 20 give edges 1 and 3, a width of 2, though 20 / 15 alone
// would round to 1.
QRect WindowedControl::PixelRect(float unitsPerPixel) const {
    const int x0 = RoundEdge(left_ / unitsPerPixel), y0 = RoundEdge(top_ / unitsPerPixel);
    const int x1 = RoundEdge((left_ + width_) / unitsPerPixel);
    const int y1 = RoundEdge((top_ + height_) / unitsPerPixel);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void WindowedControl::SetGeometry(float left, float top, float width, float height) {
    // Cut before the comparison below, so a height that comes to the same rows counts as no
    // change. With 13-high rows, 100 becomes 91 and 5 becomes 13.
    if (kind_ == WindowedKind::ListBox) {
        const float row = ListRowHeight(font_);
        height = std::max(1.0f, std::floor(height / row)) * row;
    }
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // The content is resized before the hook runs, so the hook already finds it at its new size.
    if (content_) content_->SetSize(width_ / unitsPerPixel_, height_ / unitsPerPixel_);
    Changed(WindowedChange::Geometry);
}

void WindowedControl::SetVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    Changed(WindowedChange::Visibility);
}

void WindowedControl::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Changed(WindowedChange::Look);
}

void WindowedControl::SetFont(const QFont& font) {
    font_ = font;
    Changed(WindowedChange::Look);
    // Refits the height already cut, not the one first asked for, so switching fonts back and
    // forth can lose rows: 91 at 9 points becomes 84 at 8, then 78 at 9 again. Geometry is
    // reported after Look, and only if the height differs.
    if (kind_ == WindowedKind::ListBox) SetGeometry(left_, top_, width_, height_);
}

void WindowedControl::SetFontSize(qreal points) {
    QFont f = font_;
    f.setPointSizeF(points);
    SetFont(f);
}

void WindowedControl::SetForeColor(const QColor& c) {
    foreColor_ = c;
    Changed(WindowedChange::Look);
}

void WindowedControl::SetBackColor(const QColor& c) {
    backColor_ = c;
    Changed(WindowedChange::Look);
}

void WindowedControl::BringToFront() {
    layer_->MoveInZOrder(*this, true);
}

void WindowedControl::SendToBack() {
    layer_->MoveInZOrder(*this, false);
}

// Keeps a pointer without owning the content, which must outlive its use here. unitsPerPixel is a
// divisor and must not be zero.
void WindowedControl::SetContent(SpriteLayer& content, float unitsPerPixel) {
    content_ = &content;
    unitsPerPixel_ = unitsPerPixel;
    content_->SetSize(width_ / unitsPerPixel_, height_ / unitsPerPixel_);
}

// The hook runs inside the setter, after the new value is stored, so it can read the control's
// current state.
void WindowedControl::Changed(WindowedChange what) {
    if (layer_->hook_) layer_->hook_(*this, what);
}

// --- WindowedArray and WindowedLayer --------------------------------------------------------------------

WindowedControl& WindowedArray::operator[](int index) const {
    if (index < 0 || index > UBound())
        throw RuntimeError("control array element does not exist: " + name_.toStdString() + "(" +
                           std::to_string(index) + ")");
    return *elements_[static_cast<std::size_t>(index)];
}

WindowedControl& WindowedLayer::Add(const QString& name, WindowedKind kind) {
    // The constructor is private, which rules out make_unique. Reordering moves only the pointers,
    // so references handed out stay valid.
    zorder_.push_back(std::unique_ptr<WindowedControl>(new WindowedControl(*this, name, kind, -1)));
    return *zorder_.back();
}

WindowedArray& WindowedLayer::AddArray(const QString& name, WindowedKind kind, int count) {
    arrays_.push_back(std::unique_ptr<WindowedArray>(new WindowedArray(name)));
    WindowedArray& a = *arrays_.back();
    for (int i = 0; i < count; ++i) {
        zorder_.push_back(std::unique_ptr<WindowedControl>(new WindowedControl(*this, name, kind, i)));
        // zorder_ owns the element; the array only points to it, so its indices hold whatever the
        // z-order becomes.
        a.elements_.push_back(zorder_.back().get());
    }
    return a;
}

WindowedControl& WindowedLayer::Get(const QString& name, int index) const {
    for (const auto& c : zorder_)
        if (c->Name() == name && c->Index() == index) return *c;
    throw RuntimeError("no control " + name.toStdString() + "(" + std::to_string(index) + ")");
}

// Position 0 is the bottom; a control of another layer gives -1.
int WindowedLayer::ZOrderOf(const WindowedControl& c) const {
    for (std::size_t z = 0; z < zorder_.size(); ++z)
        if (zorder_[z].get() == &c) return static_cast<int>(z);
    return -1;
}

void WindowedLayer::MoveInZOrder(WindowedControl& c, bool toFront) {
    auto it = std::find_if(zorder_.begin(), zorder_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == zorder_.end()) return;
    // Rotating keeps the others in order: from A B C D, B to the front gives A C D B, to the back
    // B A C D.
    if (toFront)
        std::rotate(it, it + 1, zorder_.end());
    else
        std::rotate(zorder_.begin(), it, it + 1);
    c.Changed(WindowedChange::ZOrder);
}

}  // namespace tovrak
