/*
 * Draws sprite layers through a SpriteSurface and reads single pixels of the grabbed image to
 * check stacking, stretching, visibility and labels. Other tests show the surface and send mouse
 * events through its window, so that Qt does the routing between child widgets and the surface,
 * which passes them on to sprites or the container. The sample points follow from the rectangles
 * given to Move, often the last pixel inside or the first outside. The final test checks little
 * and saves a picture for viewing.
 */
#include "platform/SpriteSurface.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

#include "support/TestClient.h"
#include "table/HandSort.h"

namespace tovrak {
namespace {

QImage Box(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(c);
    return img;
}

// Alpha is masked off here and in Rgb, so the two results compare by colour alone.
QRgb At(const QImage& shot, int x, int y) {
    return shot.pixel(x, y) & 0xffffff;
}
QRgb Rgb(QColor c) {
    return c.rgb() & 0xffffff;
}

TEST(SpriteSurface, PaintsTheContainerAndItsSpritesInZOrder) {
    SpriteLayer layer(200, 100);
    layer.SetBackColor(QColor(0, 80, 0));
    layer.SetPicture(1, Box(20, 20, Qt::yellow));
    Sprite& stretched = layer.AddImage("stretched");
    stretched.SetStretch(true);
    stretched.Move(10, 10, 50, 50);
    stretched.SetPicture(2, Box(10, 10, Qt::red));
    Sprite& natural = layer.AddImage("natural");
    natural.Move(40, 40, 5, 5);
    // Without stretch the picture's size wins over the 5 x 5 from Move, so this sprite covers 40
    // to 69 both ways.
    natural.SetPicture(3, Box(30, 30, Qt::blue));  // takes 30 x 30
    Sprite& hidden = layer.AddImage("hidden");
    hidden.SetStretch(true);
    hidden.Move(0, 0, 200, 100);
    hidden.SetPicture(4, Box(1, 1, Qt::white));
    hidden.SetVisible(false);
    Sprite& label = layer.AddLabel("label");
    label.Move(100, 10, 90, 40);
    label.SetBackColor(Qt::black);
    label.SetForeColor(Qt::white);
    label.SetFontSize(18);
    label.SetCaption(QString::fromUtf8("吃碰"));

    SpriteSurface surface(layer);
    QImage shot = surface.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(200, 100));
    EXPECT_EQ(At(shot, 5, 5), Rgb(Qt::yellow));
    // The container's 20 x 20 picture is drawn once at the corner and not tiled, so x = 25 already
    // shows the back colour.
    EXPECT_EQ(At(shot, 25, 5), Rgb(QColor(0, 80, 0)));
    EXPECT_EQ(At(shot, 20, 20), Rgb(Qt::red));
    EXPECT_EQ(At(shot, 59, 30), Rgb(Qt::red));
    // Both sprites cover this point, stretched with 10 to 59 and natural with 40 to 69; the one
    // added later wins.
    EXPECT_EQ(At(shot, 50, 50), Rgb(Qt::blue));
    EXPECT_EQ(At(shot, 69, 69), Rgb(Qt::blue));
    // One pixel past natural's corner. The hidden sprite spans the whole layer, so its white would
    // show here if it were painted.
    EXPECT_EQ(At(shot, 70, 70), Rgb(QColor(0, 80, 0)));
    EXPECT_EQ(At(shot, 189, 49), Rgb(Qt::black));
    // Glyph shapes depend on the installed font, so light pixels are counted over the black label
    // instead of testing fixed points.
    int white = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 100; x < 190; ++x) white += qGray(shot.pixel(x, y)) > 200;
    EXPECT_GT(white, 30) << "the caption is drawn";

    // The surface follows the container's size.
    layer.SetSize(150, 80);
    EXPECT_EQ(surface.size(), QSize(150, 80));
    layer.SetSize(200, 100);

    // Raising stretched turns the shared point (50, 50) from blue to red, and the transparent
    // label lets the back colour through at its corner.
    stretched.BringToFront();
    label.SetBackTransparent(true);
    QCoreApplication::processEvents();
    shot = surface.grab().toImage();
    EXPECT_EQ(At(shot, 50, 50), Rgb(Qt::red));
    EXPECT_EQ(At(shot, 189, 49), Rgb(QColor(0, 80, 0)));
}

// Counts presses that reach a widget.
struct PressCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) ++presses;
        // False lets the event go on to the widget, so counting doesn't change what the click
        // does.
        return false;
    }
};

// Sprites that stretch one picture share its scaled copies: each still shows it at its own size, and one
// given another picture shows that.
TEST(SpriteSurface, SpritesStretchingOnePictureEachShowItAtTheirSize) {
    // Columns 0 to 4 are red and 5 to 9 blue, so the colour border must land in the middle of a
    // sprite at whatever width it is stretched to.
    QImage halves = Box(10, 10, Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) halves.setPixelColor(x, y, Qt::blue);
    SpriteLayer layer(200, 100);
    layer.SetBackColor(Qt::black);
    // Three places have the same size and one differs, so a scaled copy made for 30 x 30 would
    // show up wrongly in the 16 x 60 sprite if sizes were mixed up.
    const QRect places[] = {{0, 0, 30, 30}, {40, 0, 30, 30}, {80, 0, 16, 60}, {120, 0, 30, 30}};
    std::vector<Sprite*> sprites;
    for (const QRect& r : places) {
        Sprite& s = layer.AddImage(QStringLiteral("tile%1").arg(sprites.size()));
        s.SetStretch(true);
        s.Move(r.x(), r.y(), r.width(), r.height());
        s.SetPicture(1, halves);
        sprites.push_back(&s);
    }
    SpriteSurface surface(layer);
    // Paints all four with the shared picture first, so the change to sprite 3 is tested after
    // scaled copies have been used.
    surface.grab();
    sprites[3]->SetPicture(2, Box(10, 10, Qt::green));
    const QImage shot = surface.grab().toImage();
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect& r = places[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(At(shot, r.left() + 1, r.bottom() - 1), Rgb(Qt::red));
        // Samples stay two pixels off the middle, clear of any blending at the colour border: for
        // the 16 wide sprite at x = 80 they are 86 (red) and 90 (blue).
        EXPECT_EQ(At(shot, r.left() + r.width() / 2 - 2, r.top() + 1), Rgb(Qt::red));
        EXPECT_EQ(At(shot, r.left() + r.width() / 2 + 2, r.bottom() - 1), Rgb(Qt::blue));
        EXPECT_EQ(At(shot, r.right() - 1, r.top() + 1), Rgb(Qt::blue));
        EXPECT_EQ(At(shot, r.right() + 2, r.top() + 1), Rgb(Qt::black));
    }
    // The narrow sprite spans x 80 to 95 and y 0 to 59, so these two points are its last column
    // and the first one outside.
    EXPECT_EQ(At(shot, 80 + 15, 59), Rgb(Qt::blue));
    EXPECT_EQ(At(shot, 80 + 16, 59), Rgb(Qt::black));
    EXPECT_EQ(At(shot, 121, 1), Rgb(Qt::green));
    EXPECT_EQ(At(shot, 148, 28), Rgb(Qt::green));
}

TEST(SpriteSurface, WindowedWidgetsLieAboveEverySprite) {
    SpriteLayer layer(300, 200);
    Sprite& table = layer.AddImage("cover");
    table.SetStretch(true);
    table.Move(0, 0, 300, 200);
    table.SetPicture(1, Box(1, 1, Qt::red));
    // Puts the cover at the top of the sprite order, the strongest case for it to hide the list,
    // which must still win.
    table.BringToFront();
    int spritePresses = 0;
    table.Events().MouseDown = [&](int, const SpriteMouse&) { ++spritePresses; };

    SpriteSurface surface(layer);
    auto* list = new QListWidget(&surface);
    list->setGeometry(100, 50, 80, 40);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::black);
    list->setPalette(pal);
    PressCounter listPresses;
    // An item view gets its mouse presses on the viewport, so a filter on the list itself would
    // miss them.
    list->viewport()->installEventFilter(&listPresses);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

    EXPECT_EQ(At(surface.grab().toImage(), 140, 70), Rgb(Qt::black));
    // Clicks go through the window system, which routes them to the widget under the point.
    QTest::mouseClick(surface.windowHandle(), Qt::LeftButton, {}, QPoint(140, 70));
    EXPECT_EQ(listPresses.presses, 1);
    EXPECT_EQ(spritePresses, 0);
    // This point is outside the list, which starts at (100, 50), so the press reaches the cover
    // sprite and the list's count stays at 1.
    QTest::mouseClick(surface.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(listPresses.presses, 1);
    EXPECT_EQ(spritePresses, 1);
}

TEST(SpriteSurface, PointerAndTooltipFollowTheSpriteUnderTheMouse) {
    SpriteLayer layer(200, 100);
    Sprite& button = layer.AddImage("AnNiu");
    button.Move(10, 10, 60, 30);
    button.SetMousePointer(Pointer::Hand);
    button.SetToolTipText(QString::fromUtf8("退出游戏"));
    Sprite& off = layer.AddImage("Operation");
    off.Move(100, 10, 50, 71);
    off.SetMousePointer(Pointer::Hand);
    off.SetEnabled(false);
    SpriteSurface surface(layer);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

    int moves = 0;
    // One counter tells the receivers apart: the container adds 1 and the button 100. The second
    // move lands on the disabled sprite and brings the total to 101, so it went to the container,
    // and the hand pointer gives way to the arrow.
    layer.events.MouseMove = [&](int, const SpriteMouse&) { ++moves; };
    button.Events().MouseMove = [&](int, const SpriteMouse&) { moves += 100; };
    // Points no other test uses: Qt drops a move to where the pointer already is.
    QTest::mouseMove(surface.windowHandle(), QPoint(33, 27));
    EXPECT_EQ(moves, 100);
    EXPECT_EQ(surface.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(surface.cursor().hotSpot(), QPoint(12, 4));
    EXPECT_EQ(surface.cursor().pixmap().size(), QSize(32, 32));
    QTest::mouseMove(surface.windowHandle(), QPoint(121, 33));
    EXPECT_EQ(moves, 101);
    EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);

    // Sent directly, which spares the hover delay; sendEvent returns after delivery, so the text
    // can be read at once.
    QHelpEvent help(QEvent::ToolTip, QPoint(20, 20), surface.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&surface, &help);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("退出游戏"));
    // The tooltip is shared by the whole application, so it is taken down before other tests run.
    QToolTip::hideText();
}

// For people: TOVRAK_SCREENSHOTS=<folder> saves a sorted hand of every seat drawn with the program's artwork.
TEST(SpriteSurface, ScreenshotOfSortedHands) {
    const QString folder = qEnvironmentVariable("TOVRAK_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set TOVRAK_SCREENSHOTS to a folder to save the picture";
    test::TestClient tc;
    tc.c.pictureSource = std::make_unique<ResourcePictureSource>();
    tc.LoadTileImages();
    SpriteLayer& pic1 = tc.c.controls.Pic1;
    pic1.SetBackColor(QColor(0x1d, 0x5e, 0x3a));
    const int codes[] = {0x29, 0x16, 0x81, 0x15, 0x03, 0x41, 0x11, 0x89, 0x16, 0x45, 0x23, 0x83, 0x17, 0x01};
    // Start position, step from tile to tile, and tile size. Seat 0 runs across, its last tile at
    // 150 + 13 * 48 = 774; seat 1 runs down, ending at 120 + 13 * 35 = 575.
    struct Seat {
        int seat;
        float x, y, dx, dy, w, h;
    };
    for (const Seat& s : {Seat{0, 150, 680, 48, 0, 48, 78},
                          {1, 100, 120, 0, 35, 48, 35},
                          {2, 300, 60, 30, 0, 30, 36},
                          {3, 870, 120, 0, 35, 48, 35}}) {
        SeatState& seat = tc.c.table.Seats[s.seat];
        seat.FirstConcealedSlot = 4;
        seat.ConcealedCount = 14;
        for (int k = 0; k < 14; ++k) {
            // Each seat has its own block of 36 images, of which 14 are used: seat 3 takes 108 to
            // 121.
            const int image = s.seat * 36 + k;
            seat.Slots[4 + k] = {SlotConcealed, static_cast<std::int16_t>(codes[k]),
                                 static_cast<std::int16_t>(image)};
            tc.c.controls.MJ_Image[image].Move(s.x + k * s.dx, s.y + k * s.dy, s.w, s.h);
        }
        // Sorts after slots 4 to 17 are filled, matching FirstConcealedSlot and the count of 14
        // set above.
        SortHand(tc.c.View(), s.seat, 14);
    }
    Sprite& caption = pic1.AddLabel("caption");
    caption.Move(300, 360, 420, 40);
    caption.SetBackTransparent(true);
    caption.SetForeColor(QColor(255, 255, 0));
    caption.SetFontSize(14.25);
    caption.SetAlignment(LabelAlignment::Center);
    caption.SetCaption(QString::fromUtf8("骰子点数加倍 — SortHand"));
    SpriteSurface surface(pic1);
    // Saving does not create the folder, so a path that doesn't exist fails the test here.
    ASSERT_TRUE(surface.grab().save(folder + "/sprites.png"));
}

}  // namespace
}  // namespace tovrak
