// The windowless controls of a window: image and label sprites, control arrays and the container (a form or
// picture box) that stacks them, hit-tests the pointer and hands mouse events to the right handler.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tovrak {

class SpriteArray;
class SpriteLayer;

enum class SpriteKind : std::uint8_t { Image, Label };

// Mouse pointers a sprite or its container can show. Hand is the game's own 32 x 32 pointing hand with its
// hot spot at (12, 4); Move is the four-way arrow.
enum class Pointer : std::uint8_t { Default, Hand, Move };

enum class LabelAlignment : std::uint8_t { Left, Right, Center };

// Button and Shift values as the event procedures receive them.
namespace MouseButton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
}  // namespace MouseButton
namespace ShiftKey {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace ShiftKey

// One mouse event. Button is the button that went down or up, or for a move the buttons held. X and Y are in
// the container's pixels, relative to the sprite's top-left corner (for the container: to its own).
struct SpriteMouse {
    int Button = 0;
    int Shift = 0;
    float X = 0;
    float Y = 0;
};

// The event procedures of one control or control array; index is the element's index, -1 for a single
// control. Click follows a left-button MouseUp released over the same target.
struct SpriteEvents {
    std::function<void(int index, const SpriteMouse&)> MouseMove;
    std::function<void(int index, const SpriteMouse&)> MouseDown;
    std::function<void(int index, const SpriteMouse&)> MouseUp;
    std::function<void(int index)> Click;
};

// An image or label without a window of its own. Geometry is single precision in container pixels, kept
// unrounded; painting and hit-testing use the rounded pixel rectangle (PixelRect). Every setter repaints
// what changed on screen and nothing else.
//
// Defaults are those of a new control: visible, enabled, no picture, stretch off, default pointer; a label is
// opaque with the system's button-face colour, black text, left-aligned, in the application font.
//
// A disabled sprite is still drawn as usual, but it does not take the mouse: events, tooltip and pointer at a
// point where the topmost visible sprite is disabled belong to the container, as over the bare table (what
// lies beneath the disabled sprite stays covered).
class Sprite {
public:
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    SpriteKind Kind() const { return kind_; }
    // The control or control array this sprite belongs to, and its index there (-1 for a single control).
    SpriteArray& Array() const { return *array_; }
    int Index() const { return index_; }
    const QString& Name() const;
    SpriteEvents& Events() const;

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    QRectF Rect() const { return {left_, top_, width_, height_}; }
    // The pixels the sprite covers: each edge rounded to the nearest pixel, halves to even.
    QRect PixelRect() const;
    void SetLeft(float v) { SetGeometry(v, top_, width_, height_); }
    void SetTop(float v) { SetGeometry(left_, v, width_, height_); }
    void SetWidth(float v) { SetGeometry(left_, top_, v, height_); }
    void SetHeight(float v) { SetGeometry(left_, top_, width_, v); }
    void Move(float left, float top) { SetGeometry(left, top, width_, height_); }
    void Move(float left, float top, float width, float height) { SetGeometry(left, top, width, height); }

    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    const QString& ToolTipText() const { return toolTip_; }
    void SetToolTipText(const QString& text) { toolTip_ = text; }
    Pointer MousePointer() const { return pointer_; }
    void SetMousePointer(Pointer p) { pointer_ = p; }

    // Top of the container's z-order, or its bottom; among sprites only (windowed widgets stay above).
    void BringToFront();
    void SendToBack();

    // --- Images
    // Stretch on: the picture is drawn at the sprite's size. Off: the sprite takes its picture's size when
    // one is given, and the picture is drawn at its own size from the top-left corner.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    // The resource id of the picture shown (0 none) and the picture itself.
    int PictureId() const { return pictureId_; }
    const QImage& Picture() const { return picture_; }
    bool HasPicture() const { return !picture_.isNull(); }
    // Labels have no picture: giving one is a RuntimeError.
    void SetPicture(int id, const QImage& picture);
    void ClearPicture();

    // --- Labels
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& text);
    // The font's point size is taken at 96 dots per inch, as the design was drawn.
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);
    void SetFontSize(qreal points);
    const QColor& ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c);
    const QColor& BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);
    // Transparent: only the caption is drawn; the sprite still takes the mouse over its whole rectangle.
    bool BackTransparent() const { return backTransparent_; }
    void SetBackTransparent(bool on);
    LabelAlignment Alignment() const { return alignment_; }
    void SetAlignment(LabelAlignment a);

private:
    friend class SpriteArray;
    friend class SpriteLayer;
    Sprite(SpriteLayer& layer, SpriteArray& array, int index, SpriteKind kind);
    // Everything but identity, visibility and z-order: what a new element of an array takes from element 0.
    void CopyLookFrom(const Sprite& other);
    void SetGeometry(float left, float top, float width, float height);
    void Repaint() const;

    SpriteLayer* layer_;
    SpriteArray* array_;
    int index_;
    SpriteKind kind_;
    bool visible_ = true;
    bool enabled_ = true;
    bool stretch_ = false;
    bool backTransparent_ = false;
    bool unloaded_ = false;
    Pointer pointer_ = Pointer::Default;
    LabelAlignment alignment_ = LabelAlignment::Left;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int pictureId_ = 0;
    QImage picture_;
    QString tag_, toolTip_, caption_;
    QFont font_;
    QColor foreColor_{0, 0, 0};
    QColor backColor_{240, 240, 240};
};

// A control array: elements by index, element 0 made with the array. A single control is an array of one
// whose element reports index -1. Indexing an element that does not exist is a RuntimeError, as in the
// original.
class SpriteArray {
public:
    SpriteArray(const SpriteArray&) = delete;
    SpriteArray& operator=(const SpriteArray&) = delete;

    const QString& Name() const { return name_; }
    bool IsArray() const { return isArray_; }
    Sprite& operator[](int index) const;
    bool Exists(int index) const;
    // The highest index loaded.
    int UBound() const { return static_cast<int>(elements_.size()) - 1; }

    // Creates element index as a copy of element 0 (geometry, picture, stretch, tag, tooltip, pointer,
    // caption, font, colours, alignment), hidden, on top of the container's z-order. An index already loaded,
    // or any index of a single control, is a RuntimeError.
    Sprite& Load(int index);
    // Removes element index (not element 0).
    void Unload(int index);

    SpriteEvents events;

private:
    friend class SpriteLayer;
    SpriteArray(SpriteLayer& layer, QString name, SpriteKind kind, bool isArray);

    SpriteLayer* layer_;
    QString name_;
    SpriteKind kind_;
    bool isArray_;
    std::vector<Sprite*> elements_;  // owned by the layer; null where no element is loaded
};

// The container: a form or picture box and the sprites on it, in z-order. It measures in pixels. Windowed
// widgets of the same window are children of its SpriteSurface and lie above every sprite.
//
// Mouse input arrives through MouseMove/MouseDown/MouseUp (the surface calls them; tests may too). The target
// is the sprite HitTest finds, or the container; while a button is held, every event goes to the target that
// took the first press, and Click fires when the left button comes up over that same target.
class SpriteLayer {
public:
    explicit SpriteLayer(float width = 0, float height = 0);
    ~SpriteLayer();
    SpriteLayer(const SpriteLayer&) = delete;
    SpriteLayer& operator=(const SpriteLayer&) = delete;

    // New controls go on top of the z-order, so declare them from the bottom up.
    Sprite& AddImage(const QString& name);
    Sprite& AddLabel(const QString& name);
    SpriteArray& AddImageArray(const QString& name);
    SpriteArray& AddLabelArray(const QString& name);
    // The control or control array of that name; null if none.
    SpriteArray* Find(const QString& name) const;

    // --- The container itself
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetSize(float width, float height);
    // Drawn at its own size from the top-left corner over the back colour.
    int PictureId() const { return pictureId_; }
    const QImage& Picture() const;
    void SetPicture(int id, const QImage& picture);
    // The picture `id` of `size`, read by `read` only when it is first drawn or asked for: a large picture
    // that is never shown costs nothing, and one that is shown is read once the window is up.
    void SetPicture(int id, QSize size, std::function<QImage()> read);
    const QColor& BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);
    Pointer MousePointer() const { return pointer_; }
    void SetMousePointer(Pointer p) { pointer_ = p; }
    const QString& ToolTipText() const { return toolTip_; }
    void SetToolTipText(const QString& text) { toolTip_ = text; }
    // The container's own event procedures (the pointer over no sprite that takes the mouse); index is -1.
    SpriteEvents events;

    // --- Z-order, bottom first
    int SpriteCount() const { return static_cast<int>(zorder_.size()); }
    Sprite& SpriteAt(int z) const { return *zorder_.at(static_cast<std::size_t>(z)); }
    int ZOrderOf(const Sprite& s) const;

    // The sprite that takes the mouse at p: the topmost visible sprite whose pixels hold p, if it is enabled;
    // null for the container.
    Sprite* HitTest(QPointF p) const;
    // What the pointer over p shows.
    Pointer PointerAt(QPointF p) const;
    QString ToolTipAt(QPointF p) const;

    void MouseMove(QPointF p, int buttons, int shift);
    void MouseDown(QPointF p, int button, int shift);
    void MouseUp(QPointF p, int button, int shift);

    // Called with every area that must be drawn again (the surface's update).
    void SetRepaintHook(std::function<void(const QRectF&)> hook) { repaint_ = std::move(hook); }

private:
    friend class Sprite;
    friend class SpriteArray;

    SpriteArray& AddArray(const QString& name, SpriteKind kind, bool isArray);
    Sprite& NewSprite(SpriteArray& array, int index, SpriteKind kind);
    void RemoveSprite(Sprite& s);
    void MoveInZOrder(Sprite& s, bool toFront);
    void Repaint(const QRectF& area) const;
    // Delivers one event to a sprite's array, or to the container when s is null.
    void Deliver(Sprite* s, std::function<void(int, const SpriteMouse&)> SpriteEvents::*handler, QPointF p,
                 int button, int shift);

    float width_, height_;
    int pictureId_ = 0;
    mutable QImage picture_;
    mutable std::function<QImage()> readPicture_;  // set while the picture is not read yet
    QSize pictureSize_;                            // the size it was given as until then
    QColor backColor_{240, 240, 240};
    Pointer pointer_ = Pointer::Default;
    QString toolTip_;

    std::vector<std::unique_ptr<SpriteArray>> arrays_;
    std::vector<std::unique_ptr<Sprite>> zorder_;
    // Unloaded sprites live on until no event is being delivered, so a handler may unload its own sprite.
    std::vector<std::unique_ptr<Sprite>> unloaded_;
    int dispatchDepth_ = 0;

    int buttonsHeld_ = 0;
    bool captured_ = false;
    Sprite* captureTarget_ = nullptr;  // with captured_: null means the container

    std::function<void(const QRectF&)> repaint_;
};

}  // namespace tovrak
