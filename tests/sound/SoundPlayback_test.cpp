/*
 * Checks the sound functions against a fake audio device that logs each call and reports what is
 * sounding. One SoundState holds the device, the file table and a single buffer, so starting a
 * sound replaces the one before it. A test sets up a Fixture, usually runs StartUp, clears the log
 * where start-up would clutter it, then compares log, sounding list and SoundOn. The device must
 * be opened before anything can play, and volume acts only on a buffer already loaded.
 */
#include "sound/SoundPlayback.h"

#include <gtest/gtest.h>

#include "support/FakeAudioDevice.h"

namespace tovrak {
namespace {

// A sound state as start-up leaves it, on the fake device, with every effect file playable.
struct Fixture {
    // SoundOn starts true so that a test can see it being cleared. Paths have to be inserted into
    // the fake's file set to load, which is why a path left out serves as the missing file.
    Fixture() {
        sound.MusicOn = sound.SystemSoundsOn = sound.SoundOn = true;
        InitSoundFiles(sound, "/opt/centre/tovrak");
        for (int i = 1; i <= 6; ++i) audio.files.insert(sound.SoundFiles[i]);
        audio.files.insert("call.wav");
    }
    // The start-up order: open the device, stop, start the music looped at full volume.
    void StartUp() {
        // StopSound finds no buffer here and logs nothing. The volume comes last because it goes
        // to the current buffer; set before the play it would be lost.
        InitSound(sound, audio.Factory());
        StopSound(sound);
        PlaySoundFile(sound, sound.SoundFiles[Sound::Music], true);
        SetSoundVolume(sound, FullSoundVolume);
    }
    QString Music() const { return sound.SoundFiles[Sound::Music]; }
    QString Effect() const { return sound.SoundFiles[Sound::Discard]; }

    // Declared before sound and so destroyed after it: the device and buffer that sound still
    // holds are released while the fake is alive.
    test::FakeAudio audio;
    SoundState sound;
};

TEST(InitSoundFiles, FillsTheSixEffectsFromTheSharedMusicFolder) {
    SoundState sound;
    InitSoundFiles(sound, "/opt/centre/tovrak");
    const QString music = "/opt/centre/tovrak/../common/music/";
    const QStringList names = {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"};
    // Slot 0 stays empty, so names are shifted by one: names[0], majiang, lands in slot 1 and
    // names[5], tishi, in slot 6. The ".." stays in the path as written.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sound.SoundFiles[i + 1], music + names[i] + ".wav");
    EXPECT_TRUE(sound.SoundFiles[0].isEmpty());
    for (int i = 7; i <= 100; ++i) EXPECT_TRUE(sound.SoundFiles[i].isEmpty()) << i;
    EXPECT_EQ(sound.VoiceFolder, "/opt/centre/tovrak/../common/pemo/");
}

TEST(PlaySoundFile, StartUpLoopsTheMusicAtFullVolume) {
    Fixture f;
    f.StartUp();
    EXPECT_EQ(f.audio.log, QStringList({"open", "load 1 " + f.Music(), "play 1 looped", "volume 1 0"}));
    EXPECT_EQ(f.audio.Sounding(), QStringList{f.Music() + " looped"});
    EXPECT_TRUE(f.sound.SoundOn);
}

TEST(PlaySoundFile, EveryNewSoundCutsOffTheOneBefore) {
    Fixture f;
    f.StartUp();
    f.audio.log.clear();

    PlaySoundFile(f.sound, f.Effect(), false);
    SetSoundVolume(f.sound, FullSoundVolume);
    // The old buffer is stopped and dropped before the new file is loaded. Numbers rise with each
    // load, so "volume 2" proves that the volume reached the new buffer.
    EXPECT_EQ(f.audio.log,
              QStringList({"stop 1", "drop 1", "load 2 " + f.Effect(), "play 2 once", "volume 2 0"}));
    EXPECT_EQ(f.audio.Sounding(), QStringList{f.Effect()});

    // The spoken call right after the effect cuts the effect, and the music stays gone.
    PlaySoundFile(f.sound, "call.wav", false);
    EXPECT_EQ(f.audio.Sounding(), QStringList{"call.wav"});
}

TEST(PlaySoundFile, AFileThatCannotBeLoadedSilencesAndLeavesSoundOnAlone) {
    for (const QString& path : {QString(), QString("/nowhere/missing.wav")}) {
        for (const bool soundOn : {true, false}) {
            Fixture f;
            f.StartUp();
            // Both starting values are tried, since one alone could not tell an untouched flag
            // from one the failed load had set to that value.
            f.sound.SoundOn = soundOn;
            PlaySoundFile(f.sound, path, false);
            EXPECT_TRUE(f.audio.Sounding().isEmpty()) << path.toStdString();
            EXPECT_EQ(f.sound.SoundBuffer, nullptr);
            EXPECT_EQ(f.sound.SoundOn, soundOn);

            // Nothing is left for the volume to reach.
            f.audio.log.clear();
            SetSoundVolume(f.sound, FullSoundVolume);
            StopSound(f.sound);
            EXPECT_TRUE(f.audio.log.isEmpty());
        }
    }
}

TEST(InitSound, NoDeviceClearsSoundOnAndEverySoundIsSilent) {
    Fixture f;
    f.audio.failOpen = true;
    f.StartUp();
    EXPECT_FALSE(f.sound.SoundOn);
    EXPECT_EQ(f.sound.SoundDevice, nullptr);
    // The dialog's music switch plays regardless of SoundOn; without a device that is silence.
    PlaySoundFile(f.sound, f.Music(), true);
    SetSoundVolume(f.sound, FullSoundVolume);
    // The failed open is logged once, and later plays do not try to open the device again.
    EXPECT_EQ(f.audio.log, QStringList{"open"});
    EXPECT_FALSE(f.sound.SoundOn);
}

TEST(SoundDevice, FailuresOfTheDeviceClearSoundOnButAFailedStartDoesNot) {
    struct Case {
        const char* name;
        bool test::FakeAudio::*failure;
        std::function<void(Fixture&)> act;
        bool soundOnAfter;
        QStringList sounding;
    };
    const QString music = Fixture().Music() + " looped";
    // The outcome depends on how far the call got. A failed rewind comes after the stop, so the
    // music is already silent; a failed start comes after the old buffer was given up, so nothing
    // sounds, yet SoundOn stays true.
    const Case cases[] = {
        // The failing stop ends the call: the music neither stops nor is replaced.
        {"stop before a new sound",
         &test::FakeAudio::failStop,
         [](Fixture& f) { PlaySoundFile(f.sound, f.Effect(), false); },
         false,
         {music}},
        {"stop of StopSound",
         &test::FakeAudio::failStop,
         [](Fixture& f) { StopSound(f.sound); },
         false,
         {music}},
        {"rewind of StopSound",
         &test::FakeAudio::failRewind,
         [](Fixture& f) { StopSound(f.sound); },
         false,
         {}},
        {"volume",
         &test::FakeAudio::failVolume,
         [](Fixture& f) { SetSoundVolume(f.sound, 3000); },
         false,
         {music}},
        {"start of a new sound",
         &test::FakeAudio::failPlay,
         [](Fixture& f) { PlaySoundFile(f.sound, f.Effect(), false); },
         true,
         {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.StartUp();
        // Switched on only after StartUp, so the start-up calls succeed and the failure hits the
        // act alone.
        f.audio.*c.failure = true;
        c.act(f);
        EXPECT_EQ(f.sound.SoundOn, c.soundOnAfter) << c.name;
        EXPECT_EQ(f.audio.Sounding(), c.sounding) << c.name;
    }
}

TEST(StopSound, StopsAndRewindsButKeepsTheBuffer) {
    Fixture f;
    f.StartUp();
    f.audio.log.clear();
    StopSound(f.sound);
    SetSoundVolume(f.sound, 1500);
    // The level 1500 becomes 1500 - 3000 = -1500, and its arrival at buffer 1 shows that the
    // buffer outlived the stop.
    EXPECT_EQ(f.audio.log, QStringList({"stop 1", "rewind 1", "volume 1 -1500"}));
    EXPECT_TRUE(f.audio.Sounding().isEmpty());
    EXPECT_TRUE(f.sound.SoundOn);

    // StopMusic has nothing of its own to stop.
    StopMusic(f.sound);
    EXPECT_EQ(f.audio.log.size(), 3);
}

TEST(StopSound, WithoutABufferDoesNothing) {
    Fixture f;
    InitSound(f.sound, f.audio.Factory());
    StopSound(f.sound);
    SetSoundVolume(f.sound, FullSoundVolume);
    EXPECT_EQ(f.audio.log, QStringList{"open"});
}

TEST(SetSoundVolume, MapsZeroToThreeThousandOntoMinusThirtyToZeroDecibels) {
    struct Case {
        std::int32_t level;
        const char* logged;  // nullptr: nothing reaches the buffer
    };
    // The logged value is level - 3000 in hundredths of a decibel, so 0 gives -3000, or -30 dB.
    // Levels outside 0 to 3000 are ignored, not clamped. 65536 + 3000 would pass as 3000 if cut to
    // 16 bits, so the range must be checked on the full value.
    const Case cases[] = {
        {3000, "volume 1 0"}, {0, "volume 1 -3000"}, {1, "volume 1 -2999"}, {2999, "volume 1 -1"},
        {3001, nullptr},      {-1, nullptr},         {-3000, nullptr},      {65536 + 3000, nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        InitSound(f.sound, f.audio.Factory());
        PlaySoundFile(f.sound, f.Effect(), false);
        f.audio.log.clear();
        SetSoundVolume(f.sound, c.level);
        EXPECT_EQ(f.audio.log, c.logged ? QStringList{c.logged} : QStringList{}) << c.level;
        EXPECT_TRUE(f.sound.SoundOn);
    }
}

}  // namespace
}  // namespace tovrak
