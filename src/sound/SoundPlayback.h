// Starting, stopping and setting the volume of sounds: every sound of the client goes through one buffer,
// so a new sound cuts off the one before it, the background music included.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/AudioDevice.h"
#include "sound/SoundFolders.h"
#include "sound/SoundState.h"

namespace tovrak {

// The full volume, and the span below it in hundredths of a decibel.
inline constexpr std::int32_t FullSoundVolume = 3000;

// Fills SoundFiles 1-6 with the effect files of the shared music folder and sets the first VoiceFolder; the
// device forgets the sounds it kept.
void InitSoundFiles(SoundState& sound, const QString& programFolder);

// The folder the spoken calls come from; a change makes the device forget the sounds it kept.
void SetVoiceFolder(SoundState& sound, const QString& folder);

// Opens the sound device; a device that cannot be opened clears SoundOn and nothing else happens.
void InitSound(SoundState& sound, const AudioDeviceFactory& openDevice);

// Stops the current sound and plays the wave file at path, once or looped. A file that cannot be loaded
// plays nothing (the sound before it is still stopped) and leaves SoundOn alone.
void PlaySoundFile(SoundState& sound, const QString& path, bool looping);
// One of the effects of SoundFiles, once, while sound is on.
void PlayEffect(SoundState& sound, int effect);
// The same, and its volume set to full.
void PlayEffectAtFullVolume(SoundState& sound, int effect);

// Stops the current sound and rewinds it; the buffer stays, so SetSoundVolume still reaches it.
void StopSound(SoundState& sound);

// The current sound's volume: level 0-3000 is level - 3000 hundredths of a decibel (3000 is full volume);
// any other level, or no sound yet, changes nothing.
void SetSoundVolume(SoundState& sound, std::int32_t level);

// There is no music channel of its own: the music ends through StopSound like any sound.
void StopMusic(SoundState& sound);

}  // namespace tovrak
