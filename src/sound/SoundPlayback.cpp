// The one-buffer playback path: the sound file table, the device and the buffer. Failures never reach the
// player: a failing device silences the function sounds, a file that cannot be played is skipped.
#include "sound/SoundPlayback.h"

#include "sound/SpokenCall.h"

namespace tovrak {

void InitSoundFiles(SoundState& sound, const QString& programFolder) {
    const QString music = CommonFolder(programFolder, "music");
    sound.SoundFiles[Sound::Music] = music + "majiang.wav";
    sound.SoundFiles[Sound::Discard] = music + "dapai.wav";
    sound.SoundFiles[Sound::Draw] = music + "qupai.wav";
    sound.SoundFiles[Sound::Shuffle] = music + "xipai.wav";
    sound.SoundFiles[Sound::Dice] = music + "zhise.wav";
    sound.SoundFiles[Sound::Alert] = music + "tishi.wav";
    sound.VoiceFolder = FirstVoiceFolder(programFolder);
    if (sound.SoundDevice) sound.SoundDevice->ForgetWaves();
}

void SetVoiceFolder(SoundState& sound, const QString& folder) {
    if (sound.VoiceFolder == folder) return;
    sound.VoiceFolder = folder;
    // The clips of the old folder are not asked for again until it comes back.
    if (sound.SoundDevice) sound.SoundDevice->ForgetWaves();
}

void InitSound(SoundState& sound, const AudioDeviceFactory& openDevice) {
    sound.SoundDevice = openDevice ? openDevice() : nullptr;
    if (!sound.SoundDevice) sound.SoundOn = false;
}

void PlaySoundFile(SoundState& sound, const QString& path, bool looping) {
    if (sound.SoundBuffer && !sound.SoundBuffer->Stop()) {
        sound.SoundOn = false;
        return;
    }
    sound.SoundBuffer.reset();
    if (!sound.SoundDevice) return;
    sound.SoundBuffer = sound.SoundDevice->LoadWave(path);
    if (!sound.SoundBuffer) return;
    // A buffer that will not start stays silent; the next sound replaces it all the same.
    sound.SoundBuffer->Play(looping);
}

void StopSound(SoundState& sound) {
    if (!sound.SoundBuffer) return;
    if (!sound.SoundBuffer->Stop() || !sound.SoundBuffer->Rewind()) sound.SoundOn = false;
}

void SetSoundVolume(SoundState& sound, std::int32_t level) {
    if (!sound.SoundBuffer || level < 0 || level > FullSoundVolume) return;
    if (!sound.SoundBuffer->SetVolume(level - FullSoundVolume)) sound.SoundOn = false;
}

void StopMusic(SoundState&) {}

void PlayEffect(SoundState& sound, int effect) {
    if (sound.SoundOn) PlaySoundFile(sound, sound.SoundFiles[static_cast<std::size_t>(effect)], false);
}

void PlayEffectAtFullVolume(SoundState& sound, int effect) {
    if (!sound.SoundOn) return;
    PlaySoundFile(sound, sound.SoundFiles[static_cast<std::size_t>(effect)], false);
    SetSoundVolume(sound, FullSoundVolume);
}

}  // namespace tovrak
