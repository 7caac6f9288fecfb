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

}  // namespace
}  // namespace pellox::test
