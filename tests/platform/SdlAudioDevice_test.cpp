#include "platform/SdlAudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "client/Client.h"
#include "sound/SoundPlayback.h"
#include "support/ManualClock.h"
#include "support/ProgramClient.h"
#include "support/SteppedSdlAudio.h"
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

// Frames of a mono wave file just too long to be kept decoded: it plays as a stream over the file's bytes.
constexpr int StreamedFrames = static_cast<int>(StreamedWaveBytes / 2) + 1;

// The music as a short file kept decoded, and as a long one kept as read and streamed.
struct MusicCase {
    const char* kind;
    int frames;
    int loops;
};
const MusicCase MusicCases[] = {{"kept decoded", 2205, 6}, {"streamed", StreamedFrames, 2}};

// SDL converts mono to stereo through floating point, which can take one off a sample.
constexpr int Rounding = 1;

TEST(SdlAudioDevice, OneBufferSoundsAtATimeOnTheDevice) {
    for (const MusicCase& m : MusicCases) {
        SCOPED_TRACE(m.kind);
        QTemporaryDir dir;
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        test::SteppedSdlAudio device;

        const int musicFrames = m.frames, effectFrames = 3000;
        const QString music = dir.filePath("music.wav"), effect = dir.filePath("effect.wav");
        WriteWave(music, 8000, musicFrames);
        WriteWave(effect, -8000, effectFrames);
        const std::int64_t musicSamples = std::int64_t{musicFrames} * AudioChannels;
        const std::int64_t effectSamples = effectFrames * AudioChannels;

        SoundState sound;
        sound.SoundOn = true;
        InitSound(sound, OpenSdlAudioDevice);
        ASSERT_NE(sound.SoundDevice, nullptr);
        ASSERT_TRUE(sound.SoundOn);

        auto runs = [&] { return Stretches(device.samples()); };
        auto trailingSilence = [&](std::int64_t samples) {
            auto r = runs();
            return r.size() > 1 && r.back().sign == 0 && r.back().length >= samples;
        };

        // Looped music goes on past its end, again and again.
        PlaySoundFile(sound, music, true);
        SetSoundVolume(sound, FullSoundVolume);
        device.Play(m.loops * musicFrames + 100);
        ASSERT_FALSE(Sounding(runs()).empty());
        ASSERT_GE(Sounding(runs()).front().length, m.loops * musicSamples);

        // An effect cuts the music off, plays once and leaves silence.
        PlaySoundFile(sound, effect, false);
        SetSoundVolume(sound, FullSoundVolume);
        device.Play(effectFrames + 4096);
        ASSERT_EQ(Sounding(runs()).size(), 2u);
        ASSERT_TRUE(trailingSilence(4096));

        // The music again at -30 dB, until StopSound silences it.
        PlaySoundFile(sound, music, true);
        SetSoundVolume(sound, 0);
        device.Play(musicFrames + 100);
        ASSERT_TRUE(runs().back().sign > 0 && std::abs(runs().back().last - 250) <= Rounding &&
                    runs().back().length >= musicSamples);
        StopSound(sound);
        device.Play(4096);
        ASSERT_TRUE(trailingSilence(4096));

        // And an effect cut off by the music: it does not come back when the music stops.
        PlaySoundFile(sound, effect, false);
        device.Play(100);
        PlaySoundFile(sound, music, false);
        device.Play(musicFrames + effectFrames + 4096);
        ASSERT_TRUE(trailingSilence(effectFrames * AudioChannels));

        sound.SoundBuffer.reset();
        sound.SoundDevice.reset();
        const std::vector<Stretch> all = runs();
        const std::vector<Stretch> heard = Sounding(all);
        ASSERT_EQ(heard.size(), 5u);
        EXPECT_GE(heard[0].length, m.loops * musicSamples);
        EXPECT_NEAR(heard[0].last, 8000, Rounding);
        EXPECT_EQ(heard[1].length, effectSamples);
        EXPECT_EQ(heard[1].last, -8000);
        EXPECT_NEAR(heard[2].last, 250, Rounding);
        EXPECT_LT(heard[3].length, effectSamples);
        EXPECT_EQ(heard[4].length, musicSamples);
        EXPECT_NEAR(heard[4].last, 8000, Rounding);
        EXPECT_EQ(all.back().sign, 0);
        EXPECT_TRUE(sound.SoundOn);
    }
}

// A long file is read once and kept as read: it plays whole, and a stop keeps its place for the next play.
TEST(SdlAudioDevice, ALongFileIsKeptAsReadAndPlaysAsAStream) {
    QTemporaryDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    test::SteppedSdlAudio device;
    const QString music = dir.filePath("music.wav");
    WriteWave(music, 6000, StreamedFrames);
    const std::int64_t musicSamples = std::int64_t{StreamedFrames} * AudioChannels;

    std::unique_ptr<AudioDevice> output = OpenSdlAudioDevice();
    ASSERT_NE(output, nullptr);
    std::unique_ptr<AudioBuffer> first = output->LoadWave(music);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QFile::remove(music));

    // Stopped a third of the way in, silent while stopped, then on from where it stopped.
    ASSERT_TRUE(first->Play(false));
    device.Play(StreamedFrames / 3);
    ASSERT_TRUE(first->Stop());
    device.Play(4096);
    ASSERT_TRUE(first->Play(false));
    device.Play(StreamedFrames + 4096);
    first.reset();
    std::vector<Stretch> heard = Sounding(Stretches(device.samples()));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].length + heard[1].length, musicSamples);
    EXPECT_NEAR(heard[1].last, 6000, Rounding);

    // The file is gone; what was kept of it plays again, whole.
    std::unique_ptr<AudioBuffer> again = output->LoadWave(music);
    ASSERT_NE(again, nullptr);
    const std::size_t before = device.samples().size();
    ASSERT_TRUE(again->Play(false));
    device.Play(StreamedFrames + 4096);
    heard = Sounding(Stretches(std::vector<std::int16_t>(device.samples().begin() + static_cast<long>(before),
                                                         device.samples().end())));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].length, musicSamples);
    again.reset();

    output->ForgetWaves();
    EXPECT_EQ(output->LoadWave(music), nullptr);
}

// A file is read and converted once: it plays again after it was deleted, until the voice set or the sound
// files change.
TEST(SdlAudioDevice, AFileIsReadOnceAndKeptUntilTheFilesChange) {
    QTemporaryDir dir;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    test::SteppedSdlAudio device;
    const QString high = dir.filePath("high.wav"), low = dir.filePath("low.wav");
    WriteWave(high, 4000, 1000);
    WriteWave(low, -4000, 1000);

    for (const bool byVoiceSet : {false, true}) {
        SoundState sound;
        sound.SoundOn = true;
        InitSound(sound, OpenSdlAudioDevice);
        ASSERT_NE(sound.SoundDevice, nullptr);
        PlaySoundFile(sound, high, false);
        device.Play(1100);
        ASSERT_TRUE(QFile::copy(high, high + ".saved"));
        ASSERT_TRUE(QFile::remove(high));

        // Another file between, then the deleted one again: it sounds, from what was kept.
        PlaySoundFile(sound, low, false);
        device.Play(1100);
        const std::size_t before = device.samples().size();
        PlaySoundFile(sound, high, false);
        device.Play(1100);
        const std::vector<std::int16_t> again(device.samples().begin() + static_cast<long>(before),
                                              device.samples().end());
        const std::vector<Stretch> heard = Sounding(Stretches(again));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].last, 4000);
        EXPECT_EQ(heard[0].length, 1000 * AudioChannels);

        // Once the files change, what was kept is dropped and the deleted file loads nothing.
        if (byVoiceSet)
            SetVoiceFolder(sound, dir.filePath("other") + "/");
        else
            InitSoundFiles(sound, dir.path());
        PlaySoundFile(sound, high, false);
        EXPECT_EQ(sound.SoundBuffer, nullptr);
        PlaySoundFile(sound, low, false);
        EXPECT_NE(sound.SoundBuffer, nullptr);
        // The same voice folder again forgets nothing.
        const QString folder = sound.VoiceFolder;
        ASSERT_TRUE(QFile::rename(high + ".saved", high));
        PlaySoundFile(sound, high, false);
        ASSERT_TRUE(QFile::remove(high));
        SetVoiceFolder(sound, folder);
        PlaySoundFile(sound, high, false);
        EXPECT_NE(sound.SoundBuffer, nullptr);
        sound.SoundBuffer.reset();
        sound.SoundDevice.reset();
        WriteWave(high, 4000, 1000);
    }
}

// While nothing sounds the output is closed, so an idle table wakes no more often than its own timers do;
// the next sound opens it again and plays in full.
TEST(SdlAudioDevice, TheOutputClosesWhileNothingSoundsAndOpensForTheNextSound) {
    for (const MusicCase& m : MusicCases) {
        SCOPED_TRACE(m.kind);
        QTemporaryDir dir;
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        test::SteppedSdlAudio device;
        test::ManualClock clock;
        const QString effect = dir.filePath("effect.wav"), music = dir.filePath("music.wav");
        WriteWave(effect, -8000, 3000);
        WriteWave(music, 8000, m.frames);

        SoundState sound;
        sound.SoundOn = true;
        InitSound(sound, SdlAudioDeviceOn(clock));
        ASSERT_NE(sound.SoundDevice, nullptr);
        EXPECT_EQ(device.opens(), 1);

        // Opened and never used: closed after the idle time all the same.
        clock.Advance(SoundIdleCloseMs);
        EXPECT_FALSE(device.open());
        EXPECT_EQ(device.closes(), 1);
        // A file that is not there opens nothing.
        PlaySoundFile(sound, dir.filePath("missing.wav"), false);
        EXPECT_FALSE(device.open());
        EXPECT_EQ(device.opens(), 1);

        // An effect opens it; it stays open for the idle time after the effect started, then closes.
        PlaySoundFile(sound, effect, false);
        EXPECT_TRUE(device.open());
        EXPECT_EQ(device.opens(), 2);
        device.Play(4000);
        clock.Advance(SoundIdleCloseMs - 1);
        EXPECT_TRUE(device.open());
        clock.Advance(1);
        EXPECT_FALSE(device.open());

        // Looped music keeps it open for as long as it sounds; a stop lets it close.
        PlaySoundFile(sound, music, true);
        for (int i = 0; i < 5; ++i) {
            device.Play(2205);
            clock.Advance(SoundIdleCloseMs);
        }
        EXPECT_TRUE(device.open());
        EXPECT_EQ(device.opens(), 3);
        // Stopped, it keeps its place, and the output with it.
        ASSERT_TRUE(sound.SoundBuffer->Stop());
        clock.Advance(SoundIdleCloseMs);
        EXPECT_TRUE(device.open());
        StopSound(sound);
        clock.Advance(SoundIdleCloseMs);
        EXPECT_FALSE(device.open());

        // The kept effect plays whole on the opened device.
        const std::size_t before = device.samples().size();
        PlaySoundFile(sound, effect, false);
        EXPECT_EQ(device.opens(), 4);
        device.Play(4000);
        const std::vector<std::int16_t> last(device.samples().begin() + static_cast<long>(before),
                                             device.samples().end());
        const std::vector<Stretch> heard = Sounding(Stretches(last));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].length, 3000 * AudioChannels);
        EXPECT_EQ(heard[0].last, -8000);

        // What it kept is let go with the output closed, as at the end of a quiet table.
        clock.Advance(SoundIdleCloseMs);
        EXPECT_FALSE(device.open());
        sound.SoundBuffer.reset();
        sound.SoundDevice.reset();
        EXPECT_EQ(device.closes(), 4);
    }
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
    test::ProgramClient client(rt.rt);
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
