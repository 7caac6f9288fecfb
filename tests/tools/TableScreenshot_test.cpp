// table_screenshot's pictures show what the client shows: the large picture of the wild tile beside the
// table is drawn only for a hand restored from the table snapshot, never for a hand dealt at the table,
// where naming the wild tile draws nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace tovrak {
namespace {

const QString kScreenshot = QStringLiteral(TOVRAK_BINARY_DIR "/bin/table_screenshot");

struct Screen {
    const char* size;
    QRect wildTileBox;  // where the large picture stands at this size
};

const Screen kScreens[] = {{"1024x768", QRect(952, 169, 36, 56)}, {"800x600", QRect(748, 145, 36, 56)}};

// The scenes of a hand dealt and played at the table, from the wall built to the props plug-in's scenes.
const char* const kDealtScenes[] = {"wall",    "dealt",       "play",           "discard",     "chi-choice",
                                    "melds",   "gangs",       "open",           "flowers",     "chat",
                                    "bubbles", "props-float", "props-count-up", "props-choice"};

// The share of light pixels inside the box's frame: none in the empty box, which shows the dark table
// through it; a tile's face is light.
double LightShare(const QString& file, const QRect& box) {
    const QImage shot(file);
    if (shot.isNull()) return -1;
    const QRect inside = box.adjusted(4, 4, -4, -4);
    int light = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(shot.pixel(x, y)) > 140) ++light;
    return static_cast<double>(light) / (inside.width() * inside.height());
}

TEST(TableScreenshot, TheWildTilesPictureShowsOnlyForAHandRestoredFromTheSnapshot) {
    QTemporaryDir shots, tmp;
    ASSERT_TRUE(shots.isValid() && tmp.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(kScreenshot, {shots.path()});
    ASSERT_TRUE(tool.waitForFinished(240000)) << "the tool did not end";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.size);
        auto share = [&](const char* scene) {
            return LightShare(
                shots.filePath(
                    QStringLiteral("table-%1-%2.png").arg(QLatin1String(screen.size), QLatin1String(scene))),
                screen.wildTileBox);
        };
        for (const char* scene : kDealtScenes) {
            SCOPED_TRACE(scene);
            const double light = share(scene);
            ASSERT_GE(light, 0) << "no picture";
            EXPECT_LT(light, 0.02) << "the box stays empty";
        }
        EXPECT_GT(share("snapshot"), 0.2) << "the snapshot's hand shows the wild tile";
    }
}

}  // namespace
}  // namespace tovrak
