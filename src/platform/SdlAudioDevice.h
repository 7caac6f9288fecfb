// The production sound device: the default playback device through SDL2_mixer, with a single mixer channel
// so that only one buffer sounds at a time.
#pragma once

#include <memory>

#include "platform/AudioDevice.h"
#include "platform/Clock.h"

namespace tovrak {

// The mixer's output format; the disk driver writes exactly these samples, which tests read back.
inline constexpr int AudioSampleRate = 44100;
inline constexpr int AudioChannels = 2;  // signed 16-bit, native byte order

// Opens the default device (SDL_AUDIODRIVER chooses the driver); null, with one warning line and nothing
// from the sound libraries on standard error, when none can be opened. SDL_mixer is one per process: keep at
// most one device open at a time.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice();

// A wave file larger than this is kept as read and converted as it plays rather than kept decoded for the
// output, which at 44.1 kHz stereo takes four times a 22,050 Hz mono file.
inline constexpr long long StreamedWaveBytes = 256 * 1024;

// How long the device stays open after the last sound started while nothing sounds.
inline constexpr int SoundIdleCloseMs = 3000;

// Opens devices as OpenSdlAudioDevice does that close their output once nothing has sounded for
// SoundIdleCloseMs on this clock, and open it again for the next sound.
AudioDeviceFactory SdlAudioDeviceOn(Clock& clock);

// Linear mixer volume (0..128) for an attenuation in hundredths of a decibel.
int MixerVolume(int hundredthsOfDecibel);

}  // namespace tovrak
