// The windowless controls of a window: image and label sprites, control arrays and the container that stacks
// them, hit-tests the pointer and hands mouse events to the right handler.
#include "platform/Sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"

namespace tovrak {

namespace {

int RoundEdge(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// --- Sprite ---------------------------------------------------------------------------------------------

Sprite::Sprite(SpriteLayer& layer, SpriteArray& array, int index, SpriteKind kind)
    : layer_(&layer), array_(&array), index_(index), kind_(kind) {}

const QString& Sprite::Name() const {
    return array_->Name();
}
SpriteEvents& Sprite::Events() const {
    return array_->events;
}

QRect Sprite::PixelRect() const {
    const int x0 = RoundEdge(left_), y0 = RoundEdge(top_);
    const int x1 = RoundEdge(left_ + width_), y1 = RoundEdge(top_ + height_);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Sprite::Repaint() const {
    if (visible_ && !unloaded_) layer_->Repaint(PixelRect());
}

void Sprite::SetGeometry(float left, float top, float width, float height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Reports the old place before the fields change; the call at the end reports the new one.
    // Without this one the old image would stay on screen.
    Repaint();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Repaint();
}

void Sprite::SetVisible(bool on) {
    if (on == visible_) return;
    // Repaint does nothing for a hidden sprite, so when hiding, the area is reported before the
    // flag changes; when showing, the call below does it.
    if (!on) Repaint();
    visible_ = on;
    Repaint();
}

void Sprite::BringToFront() {
    layer_->MoveInZOrder(*this, true);
}
void Sprite::SendToBack() {
    layer_->MoveInZOrder(*this, false);
}

void Sprite::SetStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    Repaint();
}

void Sprite::SetPicture(int id, const QImage& picture) {
    if (kind_ != SpriteKind::Image) throw RuntimeError("a label has no picture: " + Name().toStdString());
    pictureId_ = id;
    picture_ = picture;
    // An unstretched sprite takes the picture's size. If that size is unchanged, SetGeometry
    // returns early, so the Repaint below is still needed to show the new picture.
    if (!stretch_ && !picture_.isNull()) {
        SetGeometry(left_, top_, static_cast<float>(picture_.width()), static_cast<float>(picture_.height()));
    }
    Repaint();
}

void Sprite::ClearPicture() {
    pictureId_ = 0;
    picture_ = QImage();
    Repaint();
}

void Sprite::SetCaption(const QString& text) {
    if (text == caption_) return;
    caption_ = text;
    Repaint();
}

void Sprite::SetFont(const QFont& font) {
    font_ = font;
    Repaint();
}

void Sprite::SetFontSize(qreal points) {
    font_.setPointSizeF(points);
    Repaint();
}

void Sprite::SetForeColor(const QColor& c) {
    foreColor_ = c;
    Repaint();
}

void Sprite::SetBackColor(const QColor& c) {
    backColor_ = c;
    Repaint();
}

void Sprite::SetBackTransparent(bool on) {
    backTransparent_ = on;
    Repaint();
}

void Sprite::SetAlignment(LabelAlignment a) {
    alignment_ = a;
    Repaint();
}

void Sprite::CopyLookFrom(const Sprite& o) {
    enabled_ = o.enabled_;
    stretch_ = o.stretch_;
    backTransparent_ = o.backTransparent_;
    pointer_ = o.pointer_;
    alignment_ = o.alignment_;
    left_ = o.left_;
    top_ = o.top_;
    width_ = o.width_;
    height_ = o.height_;
    pictureId_ = o.pictureId_;
    picture_ = o.picture_;
    tag_ = o.tag_;
    toolTip_ = o.toolTip_;
    caption_ = o.caption_;
    font_ = o.font_;
    foreColor_ = o.foreColor_;
    backColor_ = o.backColor_;
}

// --- SpriteArray ----------------------------------------------------------------------------------------

SpriteArray::SpriteArray(SpriteLayer& layer, QString name, SpriteKind kind, bool isArray)
    : layer_(&layer), name_(std::move(name)), kind_(kind), isArray_(isArray) {}

bool SpriteArray::Exists(int index) const {
    return index >= 0 && index < static_cast<int>(elements_.size()) && elements_[index] != nullptr;
}

// A single control's sprite sits in slot 0 although it reports index -1, so 0 is the only index
// that works for it.
Sprite& SpriteArray::operator[](int index) const {
    if (!Exists(index))
        throw RuntimeError("control array element does not exist: " + name_.toStdString() + "(" +
                           std::to_string(index) + ")");
    return *elements_[index];
}

Sprite& SpriteArray::Load(int index) {
    if (!isArray_ || index < 0 || Exists(index))
        throw RuntimeError("cannot load " + name_.toStdString() + "(" + std::to_string(index) + ")");
    // Gaps are filled with null: Load(5) on an array holding only element 0 makes six slots, with
    // 1 to 4 empty.
    if (static_cast<std::size_t>(index) >= elements_.size()) elements_.resize(index + 1, nullptr);
    Sprite& s = layer_->NewSprite(*this, index, kind_);
    s.CopyLookFrom(*elements_[0]);
    s.visible_ = false;
    elements_[index] = &s;
    return s;
}

void SpriteArray::Unload(int index) {
    if (index == 0 || !Exists(index))
        throw RuntimeError("cannot unload " + name_.toStdString() + "(" + std::to_string(index) + ")");
    Sprite& s = *elements_[index];
    // Trailing empty slots are dropped next to keep UBound right: with 0, 2 and 5 loaded,
    // unloading 5 leaves 2 as the highest.
    elements_[index] = nullptr;
    while (!elements_.empty() && elements_.back() == nullptr) elements_.pop_back();
    layer_->RemoveSprite(s);
}

// --- SpriteLayer ----------------------------------------------------------------------------------------

SpriteLayer::SpriteLayer(float width, float height) : width_(width), height_(height) {}

SpriteLayer::~SpriteLayer() = default;

SpriteArray& SpriteLayer::AddArray(const QString& name, SpriteKind kind, bool isArray) {
    if (Find(name)) throw RuntimeError("control name in use: " + name.toStdString());
    arrays_.push_back(std::unique_ptr<SpriteArray>(new SpriteArray(*this, name, kind, isArray)));
    SpriteArray& a = *arrays_.back();
    a.elements_.push_back(&NewSprite(a, isArray ? 0 : -1, kind));
    return a;
}

Sprite& SpriteLayer::AddImage(const QString& name) {
    return AddArray(name, SpriteKind::Image, false)[0];
}
Sprite& SpriteLayer::AddLabel(const QString& name) {
    return AddArray(name, SpriteKind::Label, false)[0];
}
SpriteArray& SpriteLayer::AddImageArray(const QString& name) {
    return AddArray(name, SpriteKind::Image, true);
}
SpriteArray& SpriteLayer::AddLabelArray(const QString& name) {
    return AddArray(name, SpriteKind::Label, true);
}

SpriteArray* SpriteLayer::Find(const QString& name) const {
    for (const auto& a : arrays_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

Sprite& SpriteLayer::NewSprite(SpriteArray& array, int index, SpriteKind kind) {
    zorder_.push_back(std::unique_ptr<Sprite>(new Sprite(*this, array, index, kind)));
    return *zorder_.back();
}

void SpriteLayer::RemoveSprite(Sprite& s) {
    // Must precede the flag, since an unloaded sprite asks for no repaint.
    s.Repaint();
    s.unloaded_ = true;
    // captured_ stays set, so the rest of the press goes to the container.
    if (captureTarget_ == &s) captureTarget_ = nullptr;
    auto it = std::find_if(zorder_.begin(), zorder_.end(), [&](const auto& p) { return p.get() == &s; });
    // Moved aside rather than destroyed, because a handler further up the stack may still be using
    // it; with no delivery running it is freed right away.
    unloaded_.push_back(std::move(*it));
    zorder_.erase(it);
    if (dispatchDepth_ == 0) unloaded_.clear();
}

void SpriteLayer::SetSize(float width, float height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Repaint(QRectF(0, 0, width_, height_));
}

const QImage& SpriteLayer::Picture() const {
    // The reader is dropped after its one call, so even a null result is not read again until
    // another picture is set.
    if (readPicture_) {
        picture_ = readPicture_();
        readPicture_ = nullptr;
    }
    return picture_;
}

void SpriteLayer::SetPicture(int id, const QImage& picture) {
    // While a picture is unread, picture_ is null, so the old area comes from the size given with
    // it.
    Repaint(QRectF(QPointF(0, 0), readPicture_ ? pictureSize_ : picture_.size()));
    readPicture_ = nullptr;
    pictureId_ = id;
    picture_ = picture;
    Repaint(QRectF(QPointF(0, 0), picture_.size()));
}

void SpriteLayer::SetPicture(int id, QSize size, std::function<QImage()> read) {
    Repaint(QRectF(QPointF(0, 0), readPicture_ ? pictureSize_ : picture_.size()));
    pictureId_ = id;
    picture_ = QImage();
    readPicture_ = std::move(read);
    pictureSize_ = size;
    Repaint(QRectF(QPointF(0, 0), size));
}

void SpriteLayer::SetBackColor(const QColor& c) {
    backColor_ = c;
    Repaint(QRectF(0, 0, width_, height_));
}

int SpriteLayer::ZOrderOf(const Sprite& s) const {
    for (std::size_t z = 0; z < zorder_.size(); ++z)
        if (zorder_[z].get() == &s) return static_cast<int>(z);
    return -1;
}

// The rotation keeps the other sprites in order: in A B C D, bottom first, bringing B to the front
// gives A C D B, and sending C to the back gives C A B D. A sprite already unloaded is not found
// and nothing happens.
void SpriteLayer::MoveInZOrder(Sprite& s, bool toFront) {
    auto it = std::find_if(zorder_.begin(), zorder_.end(), [&](const auto& p) { return p.get() == &s; });
    if (it == zorder_.end()) return;
    if (toFront)
        std::rotate(it, it + 1, zorder_.end());
    else
        std::rotate(zorder_.begin(), it, it + 1);
    s.Repaint();
}

void SpriteLayer::Repaint(const QRectF& area) const {
    if (repaint_ && !area.isEmpty()) repaint_(area);
}

Sprite* SpriteLayer::HitTest(QPointF p) const {
    // Searches from the top down. The first visible sprite holding p decides, and a disabled one
    // ends the search with null instead of letting what lies beneath answer.
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        Sprite& s = **it;
        if (!s.visible_) continue;
        const QRect r = s.PixelRect();
        // The far edges are exclusive and p may be fractional: left 10 and width 5 take x from 10
        // up to, but not including, 15.
        if (p.x() >= r.left() && p.x() < r.left() + r.width() && p.y() >= r.top() &&
            p.y() < r.top() + r.height())
            return s.enabled_ ? &s : nullptr;
    }
    return nullptr;
}

Pointer SpriteLayer::PointerAt(QPointF p) const {
    const Sprite* s = HitTest(p);
    // A sprite's own pointer counts even when it is Default; the container's is used only where no
    // sprite takes the mouse.
    return s ? s->pointer_ : pointer_;
}

QString SpriteLayer::ToolTipAt(QPointF p) const {
    const Sprite* s = HitTest(p);
    return s ? s->toolTip_ : toolTip_;
}

void SpriteLayer::Deliver(Sprite* s, std::function<void(int, const SpriteMouse&)> SpriteEvents::*handler,
                          QPointF p, int button, int shift) {
    SpriteEvents& ev = s ? s->Events() : events;
    const auto& fn = ev.*handler;
    if (!fn) return;
    SpriteMouse m{button, shift, static_cast<float>(p.x()), static_cast<float>(p.y())};
    if (s) {
        // Relative to the unrounded position: x 15 over a sprite at 10.4 gives 4.6, and during a
        // capture the result may be negative.
        m.X -= s->left_;
        m.Y -= s->top_;
    }
    const auto call = fn;  // the handler may replace itself
    call(s ? s->index_ : -1, m);
}

namespace {

// Counts a delivery in progress; unloaded sprites are freed when the outermost one ends.
struct DispatchScope {
    int& depth;
    std::vector<std::unique_ptr<Sprite>>& unloaded;
    explicit DispatchScope(int& d, std::vector<std::unique_ptr<Sprite>>& u) : depth(d), unloaded(u) {
        ++depth;
    }
    // Runs on exceptions as well. A delivery nested in a handler takes the depth from 2 to 1 and
    // frees nothing, as the outer one may still use the sprites.
    ~DispatchScope() {
        if (--depth == 0) unloaded.clear();
    }
};

}  // namespace

void SpriteLayer::MouseMove(QPointF p, int buttons, int shift) {
    DispatchScope scope(dispatchDepth_, unloaded_);
    Deliver(captured_ ? captureTarget_ : HitTest(p), &SpriteEvents::MouseMove, p, buttons, shift);
}

void SpriteLayer::MouseDown(QPointF p, int button, int shift) {
    DispatchScope scope(dispatchDepth_, unloaded_);
    // A second button pressed while one is held does not choose a new target.
    if (!captured_) {
        captured_ = true;
        captureTarget_ = HitTest(p);
    }
    buttonsHeld_ |= button;
    Deliver(captureTarget_, &SpriteEvents::MouseDown, p, button, shift);
}

void SpriteLayer::MouseUp(QPointF p, int button, int shift) {
    DispatchScope scope(dispatchDepth_, unloaded_);
    // Taken before the capture ends below, so the release reaches the target of the press even if
    // the pointer has left it.
    Sprite* target = captured_ ? captureTarget_ : HitTest(p);
    buttonsHeld_ &= ~button;
    // Releasing the left button with the right still held turns the mask from 3 into 2 and keeps
    // the capture.
    if (buttonsHeld_ == 0) {
        captured_ = false;
        captureTarget_ = nullptr;
    }
    Deliver(target, &SpriteEvents::MouseUp, p, button, shift);
    // Checked after the MouseUp handler has run, so a handler that unloads, hides or moves the
    // sprite away from p prevents the click. unloaded_ can still be read because the scope keeps
    // the sprite alive until this method ends.
    if (button != MouseButton::Left || (target && target->unloaded_) || HitTest(p) != target) return;
    SpriteEvents& ev = target ? target->Events() : events;
    if (const auto click = ev.Click) click(target ? target->index_ : -1);
}

}  // namespace tovrak
