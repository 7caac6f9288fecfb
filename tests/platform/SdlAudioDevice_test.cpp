#include "platform/SdlAudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "client/Client.h"
#include "sound/SoundPlayback.h"
#include "support/TestRuntime.h"

namespace tovrak {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A mono 16-bit wave file at the mixer's rate whose every sample is value, so the device's output shows
// which sound it is and how loud.
void WriteWave(const QString& path, std::int16_t value, int frames) {
    QByteArray data;
    auto u32 = [&](std::uint32_t v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    data.append("RIFF");
    u32(36 + 2 * static_cast<std::uint32_t>(frames));
    data.append("WAVEfmt ");
    u32(16), u16(1), u16(1), u32(AudioSampleRate), u32(2 * AudioSampleRate), u16(2), u16(16);
    data.append("data");
    u32(2 * static_cast<std::uint32_t>(frames));
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(value));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The samples the disk driver wrote so far, both channels interleaved.
std::vector<std::int16_t> Samples(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    std::vector<std::int16_t> out(static_cast<size_t>(bytes.size() / 2));
    if (!out.empty()) std::memcpy(out.data(), bytes.constData(), out.size() * 2);
    return out;
}

// Stretches of samples of one sign: +1 above 0, -1 below, 0 silent.
struct Stretch {
    int sign;
    std::int64_t length;
    std::int16_t last;
};
std::vector<Stretch> Stretches(const std::vector<std::int16_t>& samples) {
    std::vector<Stretch> runs;
    for (std::int16_t s : samples) {
        const int sign = (s > 0) - (s < 0);
        if (runs.empty() || runs.back().sign != sign) runs.push_back({sign, 0, s});
        runs.back().length++;
        runs.back().last = s;
    }
    return runs;
}
std::vector<Stretch> Sounding(const std::vector<Stretch>& runs) {
    std::vector<Stretch> out;
    for (const Stretch& r : runs)
        if (r.sign != 0) out.push_back(r);
    return out;
}

// The device plays on its own thread; the test waits for what it wrote, long enough for a machine under load.
bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 30000) return false;
        QThread::msleep(2);
    }
    return true;
}

TEST(SdlAudioDevice, OneBufferSoundsAtATimeOnTheDevice) {
    QTemporaryDir dir;
    const QString out = dir.filePath("device.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.toUtf8());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "2");  // about ten times faster than real time

    const int musicFrames = 2205, effectFrames = 3000;
    const QString music = dir.filePath("music.wav"), effect = dir.filePath("effect.wav");
    WriteWave(music, 8000, musicFrames);
    WriteWave(effect, -8000, effectFrames);
    const std::int64_t musicSamples = musicFrames * AudioChannels;
    const std::int64_t effectSamples = effectFrames * AudioChannels;

    SoundState sound;
    sound.SoundOn = true;
    InitSound(sound, OpenSdlAudioDevice);
    ASSERT_NE(sound.SoundDevice, nullptr);
    ASSERT_TRUE(sound.SoundOn);

    auto runs = [&] { return Stretches(Samples(out)); };
    auto trailingSilence = [&](std::int64_t samples) {
        auto r = runs();
        return r.size() > 1 && r.back().sign == 0 && r.back().length >= samples;
    };

    // Looped music goes on past its end, again and again.
    PlaySoundFile(sound, music, true);
    SetSoundVolume(sound, FullSoundVolume);
    ASSERT_TRUE(WaitFor([&] {
        auto r = Sounding(runs());
        return !r.empty() && r.front().length >= 6 * musicSamples;
    }));

    // An effect cuts the music off, plays once and leaves silence.
    PlaySoundFile(sound, effect, false);
    SetSoundVolume(sound, FullSoundVolume);
    ASSERT_TRUE(WaitFor([&] { return Sounding(runs()).size() == 2 && trailingSilence(4096); }));

    // The music again at -30 dB, until StopSound silences it.
    PlaySoundFile(sound, music, true);
    SetSoundVolume(sound, 0);
    ASSERT_TRUE(WaitFor([&] {
        auto r = runs();
        return r.back().sign > 0 && r.back().last == 250 && r.back().length >= musicSamples;
    }));
    StopSound(sound);
    ASSERT_TRUE(WaitFor([&] { return trailingSilence(4096); }));

    sound.SoundBuffer.reset();
    sound.SoundDevice.reset();
    const std::vector<Stretch> all = runs();
    const std::vector<Stretch> heard = Sounding(all);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_GE(heard[0].length, 6 * musicSamples);
    EXPECT_EQ(heard[0].last, 8000);
    EXPECT_EQ(heard[1].length, effectSamples);
    EXPECT_EQ(heard[1].last, -8000);
    EXPECT_EQ(heard[2].last, 250);
    EXPECT_EQ(all.back().sign, 0);
    EXPECT_TRUE(sound.SoundOn);
}

// Collects the program's log lines and what is written to standard error while it lives.
class CapturedOutput {
public:
    CapturedOutput() {
        lines().clear();
        old_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { lines() << m; });
        std::fflush(stderr);
        savedStderr_ = ::dup(STDERR_FILENO);
        const int file = ::open(QFile::encodeName(dir_.filePath("stderr")).constData(),
                                O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~CapturedOutput() { Stop(); }
    // Ends the capture and gives what was written to standard error.
    QByteArray Stop() {
        if (savedStderr_ >= 0) {
            std::fflush(stderr);
            ::dup2(savedStderr_, STDERR_FILENO);
            ::close(savedStderr_);
            savedStderr_ = -1;
            qInstallMessageHandler(old_);
        }
        QFile f(dir_.filePath("stderr"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList& lines() {
        static QStringList logged;
        return logged;
    }

private:
    QTemporaryDir dir_;
    QtMessageHandler old_ = nullptr;
    int savedStderr_ = -1;
};

TEST(SdlAudioDevice, WithoutADeviceTheClientGoesOnSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    test::TestRuntime rt;
    Client client(rt.rt);
    client.sound.MusicOn = client.sound.SystemSoundsOn = client.sound.SoundOn = true;
    InitSoundFiles(client.sound, rt.rt.programFolder);
    CapturedOutput output;
    InitSound(client.sound, client.openAudioDevice);
    EXPECT_EQ(output.Stop(), QByteArray());
    EXPECT_EQ(CapturedOutput::lines(), QStringList{"no sound device: running silent"});
    EXPECT_FALSE(client.sound.SoundOn);
    EXPECT_EQ(client.sound.SoundDevice, nullptr);

    PlaySoundFile(client.sound, client.sound.SoundFiles[Sound::Music], true);
    SetSoundVolume(client.sound, FullSoundVolume);
    StopSound(client.sound);
    EXPECT_EQ(client.sound.SoundBuffer, nullptr);
    EXPECT_FALSE(rt.Ended());
}

// ALSA on a machine without a sound card: its search fails step by step, and none of that reaches standard
// error; the one line is all that is said.
TEST(SdlAudioDevice, AFailedSearchForASoundCardSaysOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    CapturedOutput output;
    std::unique_ptr<AudioDevice> device = OpenSdlAudioDevice();
    const QByteArray printed = output.Stop();
    if (device) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(printed, QByteArray());
    EXPECT_EQ(CapturedOutput::lines(), QStringList{"no sound device: running silent"});
}

TEST(SdlAudioDevice, FilesThatAreNoWaveLoadNothing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF this is not a wave file at all");
    junk.close();
    WriteWave(dir.filePath("good.wav"), 100, 100);

    std::unique_ptr<AudioDevice> device = OpenSdlAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->LoadWave(""), nullptr);
    EXPECT_EQ(device->LoadWave(dir.filePath("missing.wav")), nullptr);
    EXPECT_EQ(device->LoadWave(junk.fileName()), nullptr);
    std::unique_ptr<AudioBuffer> good = device->LoadWave(dir.filePath("good.wav"));
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->Play(true));
    EXPECT_TRUE(good->Stop());
    EXPECT_TRUE(good->Rewind());
    EXPECT_TRUE(good->Play(false));
}

TEST(MixerVolume, HundredthsOfADecibelAsALinearMixerVolume) {
    EXPECT_EQ(MixerVolume(0), 128);
    EXPECT_EQ(MixerVolume(-602), 64);   // -6 dB is half the amplitude
    EXPECT_EQ(MixerVolume(-3000), 4);   // the quietest level a caller can ask for
    EXPECT_EQ(MixerVolume(-10000), 0);  // DirectSound's silence
    EXPECT_EQ(MixerVolume(100), 128);
}

}  // namespace
}  // namespace tovrak
