// The three public controls: creation by name and the count of live controls, their start values and
// stored properties, the members the library cannot carry out, and saving what Sorvel shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "tembo/FrameSource.h"
#include "tembo/P2PSocket.h"
#include "tembo/Pellox.h"
#include "tembo/Sorvel.h"
#include "tembo/Tembo.h"

namespace pellox {
namespace {

// Runs the call and hands back the kind of the TemboError it throws, so a test can go on to check
// that the refused call changed nothing. An exception of another type is not caught here and ends
// the test as a failure.
ErrorKind KindOfFailure(const std::function<void()>& call) {
    try {
        call();
    } catch (const TemboError& e) {
        return e.Kind();
    }
    // The failure is recorded before the fallback value is returned, so a call that wrongly
    // succeeds fails the test even where InvalidValue is the expected kind.
    ADD_FAILURE() << "the call did not fail";
    return ErrorKind::InvalidValue;
}

// Looks the label up by its object name; the result is null when the control has no such child,
// which StartValues asserts against before it uses the label.
QLabel* Caption(QWidget& control) {
    return control.findChild<QLabel*>(QStringLiteral("caption"));
}

// The host is the parent of all three controls and deletes them when it goes out of scope, so the
// test must not delete them itself.
TEST(Controls, TheFactoryCreatesEachControlByItsName) {
    QWidget host;
    QObject* tembo = createControl(QStringLiteral("Pellox.Tembo"), &host);
    QObject* sorvel = createControl(QStringLiteral("Pellox.Sorvel"), &host);
    QObject* socket = createControl(QStringLiteral("Pellox.P2PSocket"), &host);

    ASSERT_NE(qobject_cast<Tembo*>(tembo), nullptr);
    ASSERT_NE(qobject_cast<Sorvel*>(sorvel), nullptr);
    ASSERT_NE(qobject_cast<P2PSocket*>(socket), nullptr);
    EXPECT_TRUE(tembo->isWidgetType());
    EXPECT_TRUE(sorvel->isWidgetType());
    EXPECT_FALSE(socket->isWidgetType());
    for (QObject* control : {tembo, sorvel, socket}) EXPECT_EQ(control->parent(), &host);
}

// The name has to match exactly: a missing prefix, lower case, a trailing space and an empty name
// are each refused.
TEST(Controls, TheFactoryRefusesAnUnknownNameAndCreatesNothing) {
    QWidget host;
    const int live = liveControlCount();
    const QString names[] = {QStringLiteral("Pellox.Nothing"),   QStringLiteral("Tembo"),
                             QStringLiteral("pellox.tembo"),     QStringLiteral("Pellox.Tembo "),
                             QStringLiteral("Pellox.LongTimer"), QString()};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(KindOfFailure([&] { createControl(name, &host); }), ErrorKind::UnknownControl);
        EXPECT_EQ(liveControlCount(), live);
        EXPECT_TRUE(host.children().isEmpty());
    }
}

TEST(Controls, TheLiveCountFollowsCreationAndDestruction) {
    const int live = liveControlCount();
    auto host = std::make_unique<QWidget>();
    createControl(QStringLiteral("Pellox.Tembo"), host.get());
    QObject* sorvel = createControl(QStringLiteral("Pellox.Sorvel"), host.get());
    createControl(QStringLiteral("Pellox.P2PSocket"), host.get());
    auto alone = std::make_unique<P2PSocket>();
    // Three controls under the host and one without a parent.
    EXPECT_EQ(liveControlCount(), live + 4);

    // Deleting a child also takes it off its parent's list, so the host later deletes just the two
    // that remain and the count falls from live + 3 to live + 1.
    delete sorvel;
    EXPECT_EQ(liveControlCount(), live + 3);
    host.reset();
    EXPECT_EQ(liveControlCount(), live + 1);
    alone.reset();
    EXPECT_EQ(liveControlCount(), live);
}

TEST(Controls, StartValues) {
    Tembo tembo;
    // 2400 twips at 15 to the pixel are 160 pixels, and 1800 are 120.
    EXPECT_EQ(tembo.Width(), 2'400);
    EXPECT_EQ(tembo.Height(), 1'800);
    EXPECT_EQ(tembo.rate(), 8);
    EXPECT_FALSE(tembo.AutoResize());
    EXPECT_EQ(tembo.ZoomFactor(), 1);
    EXPECT_FALSE(tembo.useJPG());
    EXPECT_FALSE(tembo.useCheckSame());
    EXPECT_TRUE(tembo.BitmapFormat().IsNull());
    ASSERT_NE(Caption(tembo), nullptr);
    // The control is never shown here, so isVisible() would be false; isVisibleTo() asks whether
    // the label would appear if the control did.
    EXPECT_TRUE(Caption(tembo)->isVisibleTo(&tembo));
    EXPECT_EQ(Caption(tembo)->pos(), QPoint(0, 0));
    EXPECT_FALSE(Caption(tembo)->text().isEmpty());

    Sorvel sorvel;
    EXPECT_EQ(sorvel.rate(), 0);
    EXPECT_FALSE(sorvel.userJPG());
    EXPECT_FALSE(sorvel.AutoResize());
    ASSERT_NE(Caption(sorvel), nullptr);
    EXPECT_TRUE(Caption(sorvel)->isVisibleTo(&sorvel));
    EXPECT_EQ(Caption(sorvel)->pos(), QPoint(0, 0));

    P2PSocket socket;
    EXPECT_EQ(socket.ServerHost(), QString());
    EXPECT_EQ(socket.ServerPort(), 0);
    EXPECT_EQ(socket.Port(), 0);
    EXPECT_EQ(socket.UserCount(), 6);
    EXPECT_FALSE(socket.LocalHostName().isEmpty());
}

// Sizes are kept in whole pixels of 15 twips, rounded down: 1000 / 15 gives 66 pixels, which read
// back as 990, and 14 twips give 0.
TEST(Controls, TemboSizesAreTwipsOfWholePixels) {
    struct Case {
        std::int32_t twips;
        std::int32_t readBack;
    };
    const Case cases[] = {{3'000, 3'000}, {1'000, 990}, {14, 0}, {0, 0}, {4'815, 4'815}};
    Tembo tembo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        tembo.SetWidth(c.twips);
        // One pixel more than the width, so that mixing up the two would show.
        tembo.SetHeight(c.twips + 15);
        EXPECT_EQ(tembo.Width(), c.readBack);
        EXPECT_EQ(tembo.Height(), c.readBack + 15);
        // The lower-case width() is QWidget's own, in pixels.
        EXPECT_EQ(tembo.width(), c.readBack / 15);
    }
    tembo.SetWidth(3'000);
    EXPECT_EQ(KindOfFailure([&] { tembo.SetWidth(-15); }), ErrorKind::InvalidValue);
    EXPECT_EQ(KindOfFailure([&] { tembo.SetHeight(INT32_MAX); }), ErrorKind::InvalidValue);
    EXPECT_EQ(tembo.Width(), 3'000);
    // The last pass of the loop set 4815 + 15; the refused height must leave that in place.
    EXPECT_EQ(tembo.Height(), 4'830);
}

TEST(Controls, ZoomFactorIsSixteenBits) {
    Tembo tembo;
    // The 3 comes last because the refusals below must leave it standing.
    for (const std::int32_t taken : {32'767, -32'768, 0, 3}) {
        tembo.SetZoomFactor(taken);
        EXPECT_EQ(tembo.ZoomFactor(), taken);
    }
    for (const std::int32_t refused : {32'768, -32'769, INT32_MAX}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(KindOfFailure([&] { tembo.SetZoomFactor(refused); }), ErrorKind::Overflow);
        EXPECT_EQ(tembo.ZoomFactor(), 3);
    }
}

TEST(Controls, TheFrameRateIsSharedByTheThreadsCaptureControls) {
    Tembo first;
    first.SetRate(5);
    Tembo second;
    EXPECT_EQ(first.rate(), 8);  // each new capture control sets it
    second.SetRate(12);
    // Set through the second control, read through the first.
    EXPECT_EQ(first.rate(), 12);
}

TEST(Controls, TemboWithoutACameraFailsToStartAndKeepsItsCaption) {
    // For as long as this scope lives, each source index yields null, so the test gives the same
    // result on a machine that has a camera.
    FrameSourceScope noCamera{[](int) { return std::unique_ptr<FrameSource>(); }};
    Tembo tembo;
    EXPECT_EQ(tembo.StartCapture(), 1);
    EXPECT_TRUE(tembo.BitmapFormat().IsNull());
    // Init() succeeds without a source; it is what turns the null format into 44 zero bytes, and
    // only the start that follows fails.
    EXPECT_EQ(tembo.Init(), 0);
    EXPECT_EQ(tembo.StartCapture(), 1);
    EXPECT_EQ(tembo.BitmapFormat(), ByteArray::FromData(QByteArray(44, '\0')));
    tembo.SetAutoResize(true);
    EXPECT_TRUE(tembo.AutoResize());
    tembo.zoom(2.0f);
    tembo.ReSize();
    // Still the start width: with no source connected, neither zoom() nor ReSize() changes the
    // control's size.
    EXPECT_EQ(tembo.Width(), 2'400);
    EXPECT_TRUE(Caption(tembo)->isVisibleTo(&tembo));
}

TEST(Controls, UserCountTakesOneToSix) {
    // Declared before the scope that points to it, so it is destroyed after it.
    RecordingMessageSink boxes;
    SeamsScope scope{{nullptr, &boxes}};
    P2PSocket socket;
    socket.SetUserCount(3);
    EXPECT_EQ(socket.UserCount(), 3);
    EXPECT_TRUE(boxes.shown.empty());
    for (const std::int16_t refused : {7, 0, -1}) {
        socket.SetUserCount(refused);
        EXPECT_EQ(socket.UserCount(), 3);
    }
    const RecordingMessageSink::Box box{QStringLiteral("用户数目超过限制!!!"), QStringLiteral("Pellox"),
                                        MessageIcon::None};
    // One box for each of the three refused values, all alike; the accepted 3 showed none.
    EXPECT_EQ(boxes.shown, std::vector<RecordingMessageSink::Box>(3, box));
}

TEST(Controls, SorvelSavesWhatItShowsAsABitmap) {
    QTemporaryDir dir;
    Sorvel sorvel;
    sorvel.SaveImage(QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString file = dir.filePath(QStringLiteral("shown.bmp"));
    sorvel.SaveImage(file);
    const QImage saved(file, "BMP");
    ASSERT_FALSE(saved.isNull());
    // The control was never shown or sized, so this is the size it starts with.
    EXPECT_EQ(saved.size(), QSize(160, 120));
    // Away from the caption, the control shows its background.
    EXPECT_EQ(saved.pixelColor(150, 110), sorvel.palette().color(QPalette::Window));

    // A path that cannot be written: nothing written, nothing reported.
    sorvel.SaveImage(dir.filePath(QStringLiteral("missing/shown.bmp")));
    // SaveImage() does not create the missing folder, and the call above returns without throwing.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

}  // namespace
}  // namespace pellox
