/*
 * Exercises a layer of image and label sprites without a window: sprites are added to the layer or
 * loaded into its arrays, changed through their setters, then read back or driven with synthetic
 * mouse calls. The layer owns the stacking order, and the same order decides which sprite a point
 * hits and so whose array handlers receive the event. Handlers and the repaint hook append to
 * local vectors, and the tests compare those logs whole, so a missing, extra or misplaced call
 * fails as much as a wrong value.
 */
#include "platform/Sprites.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"

namespace tovrak {
namespace {

// The fill matters because a new QImage has uninitialised pixels. The tests look at the size of
// the result and at whether its data is shared, not at the colour.
QImage Box(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    return img;
}

// The z-order as names with indexes, bottom first.
std::vector<QString> Stack(const SpriteLayer& layer) {
    std::vector<QString> names;
    for (int z = 0; z < layer.SpriteCount(); ++z) {
        const Sprite& s = layer.SpriteAt(z);
        // A negative index marks a sprite that belongs to no array, so it appears by name alone:
        // "Bank", but "MJ_Image(2)" for element 2.
        names.push_back(s.Index() < 0 ? s.Name() : QString("%1(%2)").arg(s.Name()).arg(s.Index()));
    }
    return names;
}

TEST(SpriteArray, NewElementsCopyElementZeroAndStartHidden) {
    SpriteLayer layer(1024, 768);
    SpriteArray& labels = layer.AddLabelArray("Nid");
    Sprite& l0 = labels[0];
    // Both fractions are exact in binary, so the comparison with a QRectF of doubles further down
    // loses nothing to rounding.
    l0.Move(181.5f, 700.25f, 161, 25);
    l0.SetCaption("name");
    QFont f("WenQuanYi Micro Hei");
    f.setPointSizeF(10.5);
    l0.SetFont(f);
    l0.SetForeColor(QColor(128, 255, 255));
    l0.SetBackTransparent(true);
    l0.SetAlignment(LabelAlignment::Center);
    l0.SetToolTipText("tip");
    l0.SetTag("t");
    l0.SetMousePointer(Pointer::Hand);
    l0.SetEnabled(false);

    // The setters above must run first, as the new element takes the values element 0 has at this
    // moment. The reference l0 is used again below, so loading has to leave references to existing
    // elements valid.
    Sprite& l2 = labels.Load(2);
    // Visibility is the exception to the copying: element 0 is visible and its copy is not, so a
    // caller has to show a loaded element itself.
    EXPECT_FALSE(l2.Visible());
    EXPECT_TRUE(l0.Visible());
    EXPECT_EQ(l2.Index(), 2);
    EXPECT_EQ(l2.Kind(), SpriteKind::Label);
    EXPECT_EQ(l2.Rect(), QRectF(181.5f, 700.25f, 161, 25));
    EXPECT_EQ(l2.Caption(), "name");
    EXPECT_EQ(l2.Font(), f);
    EXPECT_EQ(l2.ForeColor(), QColor(128, 255, 255));
    EXPECT_TRUE(l2.BackTransparent());
    EXPECT_EQ(l2.Alignment(), LabelAlignment::Center);
    EXPECT_EQ(l2.ToolTipText(), "tip");
    EXPECT_EQ(l2.Tag(), "t");
    EXPECT_EQ(l2.MousePointer(), Pointer::Hand);
    EXPECT_FALSE(l2.Enabled());
    // Element 1 was never loaded: the array has a hole, as control arrays may.
    EXPECT_FALSE(labels.Exists(1));
    // The upper bound is the highest loaded index, not a count: elements 0 and 2 give 2.
    EXPECT_EQ(labels.UBound(), 2);
    // Three ways to miss: 1 is the hole, 3 lies above the upper bound and -1 below the range.
    EXPECT_THROW(labels[1], RuntimeError);
    EXPECT_THROW(labels[3], RuntimeError);
    EXPECT_THROW(labels[-1], RuntimeError);

    SpriteArray& images = layer.AddImageArray("MJ_Image");
    // Stretch goes on before the picture is set. Otherwise the 50 by 58 picture would replace the
    // 52 by 59 size that the copy is checked for.
    images[0].SetStretch(true);
    images[0].Move(1, 2, 52, 59);
    images[0].SetPicture(201, Box(50, 58));
    const Sprite& i1 = images.Load(1);
    EXPECT_TRUE(i1.Stretch());
    EXPECT_EQ(i1.PictureId(), 201);
    EXPECT_EQ(i1.Rect(), QRectF(1, 2, 52, 59));
    EXPECT_EQ(i1.Picture().cacheKey(), images[0].Picture().cacheKey());  // shared, not copied
}

TEST(SpriteArray, LoadAndUnloadRules) {
    SpriteLayer layer;
    SpriteArray& boxes = layer.AddImageArray("ImgProp");
    Sprite& bank = layer.AddImage("Bank");
    EXPECT_EQ(bank.Index(), -1);
    // A sprite added singly still answers Array(), but what it returns is no control array and
    // refuses to load elements.
    EXPECT_FALSE(bank.Array().IsArray());
    EXPECT_THROW(bank.Array().Load(1), RuntimeError);
    // Element 0 exists from the moment the array is added, so loading it counts as a duplicate.
    EXPECT_THROW(boxes.Load(0), RuntimeError);
    EXPECT_THROW(layer.AddImage("Bank"), RuntimeError);
    EXPECT_EQ(layer.Find("ImgProp"), &boxes);
    EXPECT_EQ(layer.Find("Nothing"), nullptr);

    for (int i = 1; i <= 14; ++i) boxes.Load(i);
    EXPECT_THROW(boxes.Load(3), RuntimeError);
    // 14 loaded elements, element 0 and the single "Bank" make 16 sprites. Unloading the 14 leaves
    // 2.
    EXPECT_EQ(layer.SpriteCount(), 16);
    for (int i = 14; i >= 1; --i) boxes.Unload(i);
    EXPECT_EQ(boxes.UBound(), 0);
    EXPECT_EQ(layer.SpriteCount(), 2);
    // Element 0 stays for the life of the array, being the one that new elements are copied from.
    // Index 5 fails for another reason: the loop above has already unloaded it.
    EXPECT_THROW(boxes.Unload(0), RuntimeError);
    EXPECT_THROW(boxes.Unload(5), RuntimeError);
    boxes.Load(5);  // loaded again after an unload
    EXPECT_TRUE(boxes.Exists(5));
}

TEST(SpriteLayer, ZOrderToFrontAndToBack) {
    SpriteLayer layer;
    Sprite& a = layer.AddImage("A");
    layer.AddLabel("B");
    Sprite& c = layer.AddImage("C");
    EXPECT_EQ(Stack(layer), (std::vector<QString>{"A", "B", "C"}));
    a.BringToFront();
    EXPECT_EQ(Stack(layer), (std::vector<QString>{"B", "C", "A"}));
    c.SendToBack();
    EXPECT_EQ(Stack(layer), (std::vector<QString>{"C", "B", "A"}));
    a.BringToFront();  // already on top
    EXPECT_EQ(Stack(layer), (std::vector<QString>{"C", "B", "A"}));
    // Positions count from 0 at the bottom, so A, above C and B, is at 2.
    EXPECT_EQ(layer.ZOrderOf(a), 2);

    // The tile images as the layout stacks them: each new element to the front, then element 0.
    SpriteArray& tiles = layer.AddImageArray("MJ_Image");
    // Element 0 entered the stack when the array was added and so lies beneath 1, 2 and 3 until
    // the line after this loop raises it over them.
    for (int i = 1; i <= 3; ++i) tiles.Load(i).BringToFront();
    tiles[0].BringToFront();
    EXPECT_EQ(Stack(layer), (std::vector<QString>{"C", "B", "A", "MJ_Image(1)", "MJ_Image(2)", "MJ_Image(3)",
                                                  "MJ_Image(0)"}));
}

TEST(SpriteLayer, TheTopmostVisibleSpriteTakesThePointer) {
    SpriteLayer layer(300, 200);
    Sprite& below = layer.AddImage("below");  // no picture: it still takes the mouse
    below.Move(10, 10, 100, 100);
    Sprite& label = layer.AddLabel("label");  // transparent: takes it over its whole rectangle
    label.SetBackTransparent(true);
    label.Move(50, 50, 100, 30);
    Sprite& hidden = layer.AddImage("hidden");
    // It covers the whole layer and lies above the label, so if hidden sprites were hit, the
    // expectations for points within the first two sprites would fail.
    hidden.Move(0, 0, 300, 200);
    hidden.SetVisible(false);
    Sprite& disabled = layer.AddImage("disabled");
    // The edges are rounded, not the size: 200.4 gives 200 and 250.4 gives 250, 20.6 gives 21 and
    // 70.6 gives 71, with the right and bottom edges excluded.
    disabled.Move(200.4f, 20.6f, 50, 50);  // covers pixels 200..249 and 21..70
    disabled.SetEnabled(false);
    Sprite& under = layer.AddImage("under");  // beneath the disabled one
    under.Move(190, 10, 100, 100);
    under.SendToBack();

    struct Case {
        QPointF p;
        const Sprite* expected;
    };
    // Right and bottom edges do not belong to a sprite: x 149.9 hits the label that ends at 150,
    // while 150 misses it. A disabled sprite is not looked through: (220, 40) gives null although
    // "under" lies there too. At y 20.9 the point is still in pixel row 20, above the disabled
    // sprite, so "under" takes it.
    const Case cases[] = {
        {{20, 20}, &below},   {{60, 60}, &label},    {{149.9, 79.9}, &label}, {{100, 80}, &below},
        {{150, 60}, nullptr}, {{109.9, 20}, &below}, {{110, 20}, nullptr},    {{5, 5}, nullptr},
        {{220, 40}, nullptr}, {{199.9, 40}, &under}, {{250, 40}, &under},     {{220, 20.9}, &under},
        {{220, 21}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(layer.HitTest(c.p), c.expected) << c.p.x() << ", " << c.p.y();

    // The point (60, 60) lies in both rectangles, so the answer follows the stacking first and
    // then the visibility.
    label.SendToBack();
    EXPECT_EQ(layer.HitTest({60, 60}), &below);
    below.SetVisible(false);
    EXPECT_EQ(layer.HitTest({60, 60}), &label);

    // Pointer and tooltip: the sprite's own, or the container's over a disabled one.
    label.SetMousePointer(Pointer::Hand);
    label.SetToolTipText("label tip");
    disabled.SetMousePointer(Pointer::Hand);
    disabled.SetToolTipText("never shown");
    layer.SetToolTipText("table");
    EXPECT_EQ(layer.PointerAt({60, 60}), Pointer::Hand);
    EXPECT_EQ(layer.ToolTipAt({60, 60}), "label tip");
    EXPECT_EQ(layer.PointerAt({220, 40}), Pointer::Default);
    EXPECT_EQ(layer.ToolTipAt({220, 40}), "table");
}

TEST(SpriteLayer, MouseEventsReachTheTargetWithIndexButtonAndPosition) {
    SpriteLayer layer(400, 300);
    SpriteArray& tiles = layer.AddImageArray("MJ_Image");
    tiles[0].Move(10, 10, 40, 60);
    // The half pixel tells two roundings apart: the area hit is in whole pixels, but the position
    // handed to a handler is measured from the unrounded 50.5.
    tiles.Load(1).Move(50.5f, 10, 40, 60);
    tiles[1].SetVisible(true);

    std::vector<QString> log;
    auto record = [&](const char* what) {
        // The inner lambda keeps its own copy of the pointer, since the parameter is gone once
        // record returns. The literals it points to last for the whole program.
        return [&log, what](int index, const SpriteMouse& m) {
            log.push_back(QString("%1 %2 b%3 s%4 %5,%6")
                              .arg(what)
                              .arg(index)
                              .arg(m.Button)
                              .arg(m.Shift)
                              .arg(m.X)
                              .arg(m.Y));
        };
    };
    tiles.events.MouseMove = record("move");
    tiles.events.MouseDown = record("down");
    tiles.events.MouseUp = record("up");
    tiles.events.Click = [&](int index) { log.push_back(QString("click %1").arg(index)); };
    layer.events.MouseMove = record("table-move");
    layer.events.MouseDown = record("table-down");
    layer.events.MouseUp = record("table-up");
    layer.events.Click = [&](int index) { log.push_back(QString("table-click %1").arg(index)); };

    // 60.5 - 50.5 and 20 - 10 give the logged 10,10. The release one pixel further on gives 11,11,
    // still inside the tile, so a click follows.
    layer.MouseMove({60.5, 20}, 0, 0);
    layer.MouseDown({60.5, 20}, MouseButton::Left, ShiftKey::Ctrl);
    layer.MouseUp({61.5, 21}, MouseButton::Left, ShiftKey::Ctrl);
    layer.MouseDown({20, 20}, MouseButton::Right, 0);
    layer.MouseUp({20, 20}, MouseButton::Right, 0);  // no Click for the right button
    // This point is outside both tiles, so the container's handlers run, with index -1 and the
    // layer's own coordinates.
    layer.MouseMove({200, 150}, 0, ShiftKey::Shift);
    layer.MouseDown({200, 150}, MouseButton::Left, 0);
    layer.MouseUp({200, 150}, MouseButton::Left, 0);
    EXPECT_EQ(log, (std::vector<QString>{
                       "move 1 b0 s0 10,10",
                       "down 1 b1 s2 10,10",
                       "up 1 b1 s2 11,11",
                       "click 1",
                       "down 0 b2 s0 10,10",
                       "up 0 b2 s0 10,10",
                       "table-move -1 b0 s1 200,150",
                       "table-down -1 b1 s0 200,150",
                       "table-up -1 b1 s0 200,150",
                       "table-click -1",
                   }));

    // While a button is held every event goes to the sprite that took the press; released elsewhere, no
    // Click.
    log.clear();
    // The capture outlasts a second button: the right press and release at (200, 150) go to tile 0
    // as well, at 200 - 10 = 190 and 150 - 10 = 140. It ends when the last button goes up, so the
    // final move reaches the container.
    layer.MouseDown({20, 20}, MouseButton::Left, 0);
    layer.MouseMove({200, 150}, MouseButton::Left, 0);
    layer.MouseDown({200, 150}, MouseButton::Right, 0);
    layer.MouseUp({200, 150}, MouseButton::Right, 0);
    layer.MouseUp({200, 150}, MouseButton::Left, 0);
    layer.MouseMove({200, 150}, 0, 0);
    EXPECT_EQ(log, (std::vector<QString>{"down 0 b1 s0 10,10", "move 0 b1 s0 190,140", "down 0 b2 s0 190,140",
                                         "up 0 b2 s0 190,140", "up 0 b1 s0 190,140",
                                         "table-move -1 b0 s0 200,150"}));

    // A sprite hidden while pressed still gets its MouseUp, but no Click.
    log.clear();
    layer.MouseDown({20, 20}, MouseButton::Left, 0);
    tiles[0].SetVisible(false);
    layer.MouseUp({20, 20}, MouseButton::Left, 0);
    EXPECT_EQ(log, (std::vector<QString>{"down 0 b1 s0 10,10", "up 0 b1 s0 10,10"}));
}

TEST(SpriteLayer, AHandlerMayUnloadItsOwnSprite) {
    SpriteLayer layer(100, 100);
    SpriteArray& boxes = layer.AddImageArray("ImgProp");
    boxes[0].Move(0, 0, 10, 10);
    boxes.Load(1).Move(20, 20, 10, 10);
    boxes[1].SetVisible(true);
    int clicks = 0, ups = 0;
    boxes.events.MouseUp = [&](int index, const SpriteMouse&) {
        ++ups;
        // The release is reported before the click, so the sprite is already gone when the click
        // would be raised. The layer has to look for it again after the handler returns.
        boxes.Unload(index);
    };
    boxes.events.Click = [&](int) { ++clicks; };
    layer.MouseDown({25, 25}, MouseButton::Left, 0);
    layer.MouseUp({25, 25}, MouseButton::Left, 0);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(boxes.Exists(1));
    EXPECT_EQ(layer.HitTest({25, 25}), nullptr);

    // Unloaded while it holds the capture: the rest of the gesture goes to the container.
    boxes.Load(1).Move(20, 20, 10, 10);
    boxes[1].SetVisible(true);
    boxes.events.MouseUp = nullptr;
    int tableUps = 0;
    layer.events.MouseUp = [&](int, const SpriteMouse&) { ++tableUps; };
    layer.MouseDown({25, 25}, MouseButton::Left, 0);
    boxes.Unload(1);
    layer.MouseUp({25, 25}, MouseButton::Left, 0);
    EXPECT_EQ(tableUps, 1);
}

TEST(Sprite, AnImageThatDoesNotStretchTakesItsPicturesSize) {
    SpriteLayer layer;
    Sprite& img = layer.AddImage("Bank");
    img.Move(699, 658, 54, 31);
    // The size goes from 54 by 31 to 60 by 33 while the position stays. Clearing the picture
    // afterwards keeps the last size and does not bring 54 by 31 back.
    img.SetPicture(450, Box(60, 33));
    EXPECT_EQ(img.Rect(), QRectF(699, 658, 60, 33));
    img.ClearPicture();
    EXPECT_EQ(img.Rect(), QRectF(699, 658, 60, 33));

    Sprite& stretched = layer.AddImage("Tou");
    stretched.SetStretch(true);
    stretched.Move(9, 665, 87, 88);
    stretched.SetPicture(191, Box(70, 62));
    EXPECT_EQ(stretched.Rect(), QRectF(9, 665, 87, 88));

    Sprite& label = layer.AddLabel("Number");
    EXPECT_THROW(label.SetPicture(1, Box(1, 1)), RuntimeError);
}

TEST(Sprite, PixelRectRoundsEachEdgeHalvesToEven) {
    SpriteLayer layer;
    Sprite& s = layer.AddImage("s");
    // The left edge 728.125 gives 728 and the right edge 764.125 gives 764, so the width stays 36.
    // Likewise 85.9375 gives 86 and 141.9375 gives 142, a height of 56.
    s.Move(728.125f, 85.9375f, 36, 56);
    EXPECT_EQ(s.PixelRect(), QRect(728, 86, 36, 56));
    s.Move(0.5f, 1.5f, 10, 10);  // 0.5 -> 0, 10.5 -> 10; 1.5 -> 2, 11.5 -> 12
    EXPECT_EQ(s.PixelRect(), QRect(0, 2, 10, 10));
    s.Move(10, 10, -5, 0);
    EXPECT_TRUE(s.PixelRect().isEmpty());
}

TEST(SpriteLayer, RepaintsOnlyWhatChangedOnScreen) {
    SpriteLayer layer(500, 500);
    std::vector<QRectF> areas;
    layer.SetRepaintHook([&](const QRectF& r) { areas.push_back(r); });
    Sprite& s = layer.AddImage("s");
    s.Move(10, 10, 20, 20);
    // Setting the sprite up has already asked for repaints, which would otherwise stand before the
    // expected ones in the log.
    areas.clear();

    // The two-argument form keeps the size. A visible move reports the area left first and then
    // the area entered, and the comparison fixes that order.
    s.Move(100, 10);
    EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(10, 10, 20, 20), QRectF(100, 10, 20, 20)}));
    areas.clear();
    s.Move(100, 10);  // no change
    s.SetTag("x");
    s.SetEnabled(false);
    EXPECT_TRUE(areas.empty());

    s.SetVisible(false);
    EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(100, 10, 20, 20)}));
    areas.clear();
    // Changes made while hidden still take effect: showing the sprite reports one area, with the
    // new position and the 3 by 3 size of the picture.
    s.Move(200, 200);
    s.SetPicture(5, Box(3, 3));
    s.BringToFront();
    EXPECT_TRUE(areas.empty());  // hidden: nothing on screen changes
    s.SetVisible(true);
    EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(200, 200, 3, 3)}));
}

// A picture given with its reader is read once, when it is first asked for (as a draw asks), and a picture
// set meanwhile replaces it unread; until then the layer repaints the area of the size it was given.
TEST(SpriteLayer, APictureGivenByItsReaderIsReadOnceWhenFirstAskedFor) {
    SpriteLayer layer(500, 500);
    std::vector<QRectF> areas;
    layer.SetRepaintHook([&](const QRectF& r) { areas.push_back(r); });
    int reads = 0;
    // The size is passed beside the reader so that the layer can report the area to repaint
    // without running it.
    layer.SetPicture(7, QSize(40, 30), [&] {
        ++reads;
        return Box(40, 30);
    });
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(layer.PictureId(), 7);
    EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(0, 0, 40, 30)})) << "nothing was drawn before";
    EXPECT_EQ(layer.Picture().size(), QSize(40, 30));
    EXPECT_EQ(layer.Picture().size(), QSize(40, 30));
    EXPECT_EQ(reads, 1);

    layer.SetPicture(8, QSize(10, 10), [&] {
        ++reads;
        return Box(10, 10);
    });
    // Cleared after picture 8 is set, so the log holds only the replacement: the 10 by 10 area of
    // the unread picture, then the 5 by 5 area of the new one.
    areas.clear();
    layer.SetPicture(9, Box(5, 5));
    EXPECT_EQ(areas, (std::vector<QRectF>{QRectF(0, 0, 10, 10), QRectF(0, 0, 5, 5)}));
    EXPECT_EQ(layer.Picture().size(), QSize(5, 5));
    EXPECT_EQ(reads, 1) << "replaced before it was read";
}

}  // namespace
}  // namespace tovrak
