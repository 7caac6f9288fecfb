// The demo host run as a person would run it without a display: it joins its sender and receiver through
// its own rendezvoussim on 127.0.0.1 and writes what both windows show once frames have arrived.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace pellox::test {
namespace {

TEST(TemboDemo, WritesTheReceiversPictureOfTheSyntheticSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shot = dir.filePath(QStringLiteral("demo.png"));
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral(TEMBODEMO_PROGRAM), {QStringLiteral("--screenshot"), shot});
    ASSERT_TRUE(demo.waitForFinished(60'000)) << "the demo did not end";
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull());
    // The receiver's half shows the source's colour bars: many colours, not one fill.
    const QImage receiver = picture.copy(picture.width() / 2, 0, picture.width() / 2, picture.height());
    QSet<QRgb> colours;
    for (int y = 0; y < receiver.height(); y += 4)
        for (int x = 0; x < receiver.width(); x += 4) colours.insert(receiver.pixel(x, y));
    EXPECT_GT(colours.size(), 20);
}

// What a desktop session sets and a shell outside one does not.
const char* const kDesktopVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// Started from a shell outside a desktop session (no display, no platform asked for, no runtime folder), it
// runs offscreen, writes its screenshot to tembodemo.png where it was started, and says nothing on standard
// error.
TEST(TemboDemo, WithoutADisplayRunsOffscreenAndQuietly) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : kDesktopVariables) env.remove(QString::fromLatin1(name));
    QProcess demo;
    demo.setProcessEnvironment(env);
    demo.setWorkingDirectory(work.path());
    demo.start(QStringLiteral(TEMBODEMO_PROGRAM), QStringList());
    ASSERT_TRUE(demo.waitForFinished(60'000)) << "the demo did not end";
    const QString errors = QString::fromUtf8(demo.readAllStandardError());
    EXPECT_EQ(demo.exitCode(), 0) << qPrintable(errors);
    EXPECT_EQ(errors.toStdString(), "");
    EXPECT_FALSE(QImage(work.filePath(QStringLiteral("tembodemo.png"))).isNull());
}

}  // namespace
}  // namespace pellox::test
