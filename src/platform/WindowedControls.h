// The windowed controls of a container (list boxes, text boxes, browser panes, picture boxes) as a model:
// geometry, visibility, look and z-order as code sets them, read back without a window; the window follows.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tovrak {

class SpriteLayer;
class WindowedLayer;

enum class WindowedKind : std::uint8_t { ListBox, TextBox, BrowserPane, PictureBox };

// What changed on a control, for the window that shows it.
enum class WindowedChange : std::uint8_t { Geometry, Visibility, Look, ZOrder };

// One windowed control. Geometry is single precision in the container's units, kept as given, except that a
// list box shows whole rows only: the height it is given is cut down to a whole number of rows of its font,
// never below one row, and reading it back gives that height (see ListRowHeight); a new font cuts again.
//
// Defaults are those of a new control: visible, enabled, black text on white, the 9-point "宋体" font.
class WindowedControl {
public:
    WindowedControl(const WindowedControl&) = delete;
    WindowedControl& operator=(const WindowedControl&) = delete;

    const QString& Name() const { return name_; }
    // The index in its control array, -1 for a single control.
    int Index() const { return index_; }
    WindowedKind Kind() const { return kind_; }

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetLeft(float v) { SetGeometry(v, top_, width_, height_); }
    void SetTop(float v) { SetGeometry(left_, v, width_, height_); }
    void SetWidth(float v) { SetGeometry(left_, top_, v, height_); }
    void SetHeight(float v) { SetGeometry(left_, top_, width_, v); }
    void Move(float left, float top) { SetGeometry(left, top, width_, height_); }
    void Move(float left, float top, float width, float height) { SetGeometry(left, top, width, height); }
    // The rectangle in whole units of the container: each edge rounded to the nearest, halves to even. A
    // container measured in twips passes 15, the twips of a pixel, to get pixels.
    QRect PixelRect(float unitsPerPixel = 1) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Point sizes are taken at 96 dots per inch, as the design was drawn.
    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);
    void SetFontSize(qreal points);
    const QColor& ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c);
    const QColor& BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);

    // Top or bottom of the container's windowed controls (sprites always lie beneath them all).
    void BringToFront();
    void SendToBack();

    // A picture box holds sprites: its content's size in pixels follows the box's size.
    void SetContent(SpriteLayer& content, float unitsPerPixel);
    SpriteLayer* Content() const { return content_; }

private:
    friend class WindowedLayer;
    WindowedControl(WindowedLayer& layer, QString name, WindowedKind kind, int index);
    void SetGeometry(float left, float top, float width, float height);
    void Changed(WindowedChange what);

    WindowedLayer* layer_;
    QString name_;
    WindowedKind kind_;
    int index_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    QFont font_;
    QColor foreColor_{0, 0, 0};
    QColor backColor_{255, 255, 255};
    SpriteLayer* content_ = nullptr;
    float unitsPerPixel_ = 1;
};

// The height of one row of a list box in the given font, in pixels: the font's pixel size at 96 dots per
// inch, rounded up, and one pixel between rows. "宋体" 9 pt gives 13, 8 pt gives 12.
float ListRowHeight(const QFont& font);

// A control array of windowed controls, every element made with the array (they are all designed on the
// window). Indexing an element that does not exist is a RuntimeError.
class WindowedArray {
public:
    WindowedArray(const WindowedArray&) = delete;
    WindowedArray& operator=(const WindowedArray&) = delete;

    const QString& Name() const { return name_; }
    WindowedControl& operator[](int index) const;
    int UBound() const { return static_cast<int>(elements_.size()) - 1; }

private:
    friend class WindowedLayer;
    explicit WindowedArray(QString name) : name_(std::move(name)) {}
    QString name_;
    std::vector<WindowedControl*> elements_;
};

// The windowed controls of one container, bottom first.
class WindowedLayer {
public:
    WindowedLayer() = default;
    WindowedLayer(const WindowedLayer&) = delete;
    WindowedLayer& operator=(const WindowedLayer&) = delete;

    // New controls go on top, so add them from the bottom up.
    WindowedControl& Add(const QString& name, WindowedKind kind);
    // Elements 0 to count - 1 of a control array, each on top of the one before.
    WindowedArray& AddArray(const QString& name, WindowedKind kind, int count);

    // The control of that name and index (-1 for a single control); a RuntimeError when there is none.
    WindowedControl& Get(const QString& name, int index = -1) const;

    int Count() const { return static_cast<int>(zorder_.size()); }
    WindowedControl& At(int z) const { return *zorder_.at(static_cast<std::size_t>(z)); }
    int ZOrderOf(const WindowedControl& c) const;

    // Called with every control that changed and what changed (the window's update).
    void SetChangeHook(std::function<void(WindowedControl&, WindowedChange)> hook) {
        hook_ = std::move(hook);
    }

private:
    friend class WindowedControl;
    void MoveInZOrder(WindowedControl& c, bool toFront);

    std::vector<std::unique_ptr<WindowedControl>> zorder_;
    std::vector<std::unique_ptr<WindowedArray>> arrays_;
    std::function<void(WindowedControl&, WindowedChange)> hook_;
};

}  // namespace tovrak
