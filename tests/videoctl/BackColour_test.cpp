// The shared background colour: the value "backcolor" of section "preferences" in the user's settings of
// application "Pellox", read as a number and given to Tembo and Sorvel when they are created.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>

#include "tembo/Sorvel.h"
#include "tembo/Tembo.h"

namespace pellox {
namespace {

// Where QSettings keeps the user's settings of application "Pellox" under the folder it is pointed at.
QString SettingsFile(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("Pellox/Pellox.ini"));
}

TEST(BackColour, ReadFromTheSharedSettingWhenAControlIsCreated) {
    const QColor unchanged = QWidget().palette().color(QPalette::Window);
    struct Case {
        const char* what;
        std::optional<QByteArray> file;  // the settings file's bytes; none: no file
        QColor colour;                   // invalid: the control keeps its own colour
    };
    const Case cases[] = {
        {"no settings file", std::nullopt, Qt::black},
        {"no value", QByteArray("[preferences]\nother=&HFF\n"), Qt::black},
        {"&HFF", QByteArray("[preferences]\nbackcolor=&HFF\n"), QColor(255, 0, 0)},
        {"255", QByteArray("[preferences]\nbackcolor=255\n"), QColor(255, 0, 0)},
        {"&H00FF00", QByteArray("[preferences]\nbackcolor=&H00FF00\n"), QColor(0, 255, 0)},
        {"&hff0000, blue", QByteArray("[preferences]\nbackcolor=&hff0000\n"), QColor(0, 0, 255)},
        {"&H123456", QByteArray("[preferences]\nbackcolor=&H123456\n"), QColor(0x56, 0x34, 0x12)},
        {"x12", QByteArray("[preferences]\nbackcolor=x12\n"), Qt::black},
        {"12abc", QByteArray("[preferences]\nbackcolor=12abc\n"), QColor(12, 0, 0)},
        {"&H12G4", QByteArray("[preferences]\nbackcolor=&H12G4\n"), QColor(0x12, 0, 0)},
        {"&H", QByteArray("[preferences]\nbackcolor=&H\n"), Qt::black},
        {"empty", QByteArray("[preferences]\nbackcolor=\n"), Qt::black},
        {"1,2", QByteArray("[preferences]\nbackcolor=1,2\n"), QColor(1, 0, 0)},
        {"&HFFFFFF", QByteArray("[preferences]\nbackcolor=&HFFFFFF\n"), Qt::white},
        {"16777215", QByteArray("[preferences]\nbackcolor=16777215\n"), Qt::white},
        {"&H1000000", QByteArray("[preferences]\nbackcolor=&H1000000\n"), QColor()},
        {"16777216", QByteArray("[preferences]\nbackcolor=16777216\n"), QColor()},
        {"-1", QByteArray("[preferences]\nbackcolor=-1\n"), QColor()},
        {"a long number", QByteArray("[preferences]\nbackcolor=99999999999999999999999999\n"), QColor()},
        {"a long hex number", QByteArray("[preferences]\nbackcolor=&HFFFFFFFFFFFFFFFFFFFFFF\n"), QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        if (c.file) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Pellox")));
            QFile file(SettingsFile(dir));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.file);
        }
        const QColor expected = c.colour.isValid() ? c.colour : unchanged;
        Tembo tembo;
        Sorvel sorvel;
        EXPECT_EQ(tembo.palette().color(QPalette::Window), expected);
        EXPECT_EQ(sorvel.palette().color(QPalette::Window), expected);
        EXPECT_TRUE(tembo.autoFillBackground());
    }
}

TEST(BackColour, AnUnreadableSettingsFileGivesBlack) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Pellox/Pellox.ini")));
    Sorvel sorvel;
    EXPECT_EQ(sorvel.palette().color(QPalette::Window), QColor(Qt::black));
}

TEST(BackColour, TheLibraryNeverWritesTheSetting) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        Tembo tembo;
        Sorvel sorvel;
    }
    EXPECT_FALSE(QFile::exists(SettingsFile(dir)));
}

}  // namespace
}  // namespace pellox
