// The sound-device seam: one output device that loads wave files into buffers, each of which plays once or
// looped, stops, rewinds and takes a volume. SdlAudioDevice is the production device; tests use a fake.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace tovrak {

// One loaded sound. Every call returns false when the device failed to carry it out.
class AudioBuffer {
public:
    virtual ~AudioBuffer() = default;
    // Starts from the current position: from the start after loading or Rewind, where it stopped after Stop.
    virtual bool Play(bool looping) = 0;
    // Silences the buffer and keeps its position.
    virtual bool Stop() = 0;
    // Moves the position back to the start.
    virtual bool Rewind() = 0;
    // Attenuation in hundredths of a decibel, from 0 (full) down; a new buffer plays at full volume.
    virtual bool SetVolume(int hundredthsOfDecibel) = 0;
};

// The default playback device. Buffers must be dropped before the device that made them.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The wave file as a new buffer, or null when it cannot be read or decoded. A device may keep what it
    // decoded of a path and give it again without reading the file.
    virtual std::unique_ptr<AudioBuffer> LoadWave(const QString& path) = 0;
    // Drops what it keeps of the files loaded so far; live buffers still play.
    virtual void ForgetWaves() = 0;
};

// Opens the default playback device; null when there is none or it cannot be opened.
using AudioDeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;

}  // namespace tovrak
