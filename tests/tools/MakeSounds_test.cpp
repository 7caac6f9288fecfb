// resources/make-sounds.sh, the maker of the music and the effects, run into a clean folder as `./dev run`
// runs it the first time. The spoken calls are left to a stand-in for espeak-ng that writes empty files:
// sox's part is what is looked at here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <iterator>

namespace tovrak {
namespace {

struct SoundRun {
    int exitCode = -1;
    QString errors;
};

// Runs the script into `common` with the stand-in first on the path; `soxOptions` go to every sox in it.
SoundRun MakeSounds(const QString& common, const QString& soxOptions = QString()) {
    QTemporaryDir bin;
    if (!bin.isValid()) return {};
    QFile speaker(bin.filePath(QStringLiteral("espeak-ng")));
    if (!speaker.open(QIODevice::WriteOnly)) return {};
    speaker.write("#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = -w ] && : >\"$2\"; shift; done\n");
    speaker.close();
    speaker.setPermissions(speaker.permissions() | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.remove(QStringLiteral("SOX_OPTS"));
    if (!soxOptions.isEmpty()) env.insert(QStringLiteral("SOX_OPTS"), soxOptions);
    QProcess script;
    script.setProcessEnvironment(env);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(TOVRAK_SOURCE_DIR "/resources/make-sounds.sh"), common});
    if (!script.waitForFinished(240000)) {
        script.kill();
        script.waitForFinished();
        return {};
    }
    return {script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1,
            QString::fromUtf8(script.readAllStandardError())};
}

struct WaveFormat {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    double seconds = 0;
};

WaveFormat ReadWaveFormat(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return {};
    WaveFormat w;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        if (id == "fmt " && size >= 16 && at + 24 <= b.size()) {
            w.channels = qFromLittleEndian<quint16>(b.constData() + at + 10);
            w.rate = static_cast<int>(qFromLittleEndian<quint32>(b.constData() + at + 12));
            w.bits = qFromLittleEndian<quint16>(b.constData() + at + 22);
        } else if (id == "data" && w.rate > 0 && w.channels > 0 && w.bits > 0) {
            w.seconds = static_cast<double>(size) / (w.rate * w.channels * (w.bits / 8));
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

struct SoundFile {
    const char* name;
    double seconds;
};

const SoundFile kSoundFiles[] = {{"majiang", 9.6}, {"dapai", 0.12}, {"qupai", 0.07},
                                 {"xipai", 1.5},   {"zhise", 0.8},  {"tishi", 0.4}};

// The first run into a folder that holds nothing yet says nothing, and lays out the music and the five
// effects as the client reads them: 22,050 Hz, one channel, 16 bits, at their lengths.
TEST(MakeSounds, TheFirstRunIntoACleanFolderIsQuietAndMakesTheSounds) {
    QTemporaryDir common;
    ASSERT_TRUE(common.isValid());
    const SoundRun run = MakeSounds(common.filePath(QStringLiteral("common")));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errors);
    EXPECT_EQ(run.errors.toStdString(), "");
    for (const SoundFile& s : kSoundFiles) {
        SCOPED_TRACE(s.name);
        const WaveFormat w =
            ReadWaveFormat(common.filePath(QStringLiteral("common/music/%1.wav").arg(QLatin1String(s.name))));
        EXPECT_EQ(w.rate, 22050);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_NEAR(w.seconds, s.seconds, 0.002);
    }
}

// sox synthesises at 48 kHz and the files are at 22,050 Hz. Its resampler rings past a full-scale signal,
// and then clips ("rate clipped", depending on the noise of the run), so in every chain that resamples the
// level is set after the resampler, which gets the sound with room below full scale (a gain first).
TEST(MakeSounds, EverySoundIsResampledBeforeItsLevelIsSet) {
    QTemporaryDir common;
    ASSERT_TRUE(common.isValid());
    const SoundRun run = MakeSounds(common.filePath(QStringLiteral("common")), QStringLiteral("-V3"));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errors);
    // One chain a sox run, from its input to its output, an effect a line.
    static const QRegularExpression stage(QStringLiteral("effects chain: (\\w+)"));
    QList<QStringList> chains;
    for (const QString& line : run.errors.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = stage.match(line);
        if (!m.hasMatch()) continue;
        if (m.captured(1) == QLatin1String("input")) chains.append(QStringList());
        if (!chains.isEmpty()) chains.last().append(m.captured(1));
    }
    int resampled = 0;
    for (const QStringList& chain : chains) {
        const qsizetype rate = chain.indexOf(QStringLiteral("rate"));
        if (rate < 0) continue;
        ++resampled;
        SCOPED_TRACE(chain.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(chain.value(rate - 1), QStringLiteral("gain")) << "room before the resampler";
        EXPECT_GE(chain.indexOf(QStringLiteral("norm"), rate), 0) << "the level set after it";
    }
    EXPECT_EQ(resampled, static_cast<int>(std::size(kSoundFiles)))
        << "each sound resampled once, on its way into its file";
}

}  // namespace
}  // namespace tovrak
