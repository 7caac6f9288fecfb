// The production sound device over SDL2_mixer: one mixer channel that every buffer plays on, so starting a
// buffer cuts off whatever the channel played before.
#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <QtGlobal>
#include <cmath>

namespace tovrak {
namespace {

constexpr int Channel = 0;
constexpr int ChunkFrames = 1024;

// ALSA writes every step of a failed device search to standard error; a machine without a sound card is a
// case the client handles itself, with one line of its own.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class SdlAudioDevice;

class SdlAudioBuffer final : public AudioBuffer {
public:
    SdlAudioBuffer(SdlAudioDevice& device, Mix_Chunk* chunk) : device_(device), chunk_(chunk) {}
    ~SdlAudioBuffer() override;

    bool Play(bool looping) override;
    bool Stop() override;
    bool Rewind() override;
    bool SetVolume(int hundredthsOfDecibel) override;

private:
    bool OwnsChannel() const;

    SdlAudioDevice& device_;
    Mix_Chunk* chunk_;
    // The channel is paused rather than halted after Stop, so Play can go on where it stopped.
    bool paused_ = false;
};

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<AudioBuffer> LoadWave(const QString& path) override {
        if (path.isEmpty()) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path.toUtf8().constData());
        if (!chunk) return nullptr;
        return std::make_unique<SdlAudioBuffer>(*this, chunk);
    }

    // The buffer that last started on the channel; only it may pause, halt or resume the channel.
    const SdlAudioBuffer* channelOwner = nullptr;
};

SdlAudioBuffer::~SdlAudioBuffer() {
    if (OwnsChannel()) device_.channelOwner = nullptr;
    Mix_FreeChunk(chunk_);  // halts the channel if it still plays this chunk
}

bool SdlAudioBuffer::OwnsChannel() const {
    return device_.channelOwner == this;
}

bool SdlAudioBuffer::Play(bool looping) {
    if (paused_ && OwnsChannel() && Mix_Paused(Channel)) {
        paused_ = false;
        Mix_Resume(Channel);
        return true;
    }
    paused_ = false;
    device_.channelOwner = this;
    return Mix_PlayChannel(Channel, chunk_, looping ? -1 : 0) == Channel;
}

bool SdlAudioBuffer::Stop() {
    if (OwnsChannel() && Mix_Playing(Channel) && !Mix_Paused(Channel)) {
        Mix_Pause(Channel);
        paused_ = true;
    }
    return true;
}

bool SdlAudioBuffer::Rewind() {
    if (OwnsChannel()) Mix_HaltChannel(Channel);
    paused_ = false;
    return true;
}

bool SdlAudioBuffer::SetVolume(int hundredthsOfDecibel) {
    Mix_VolumeChunk(chunk_, MixerVolume(hundredthsOfDecibel));
    return true;
}

}  // namespace

int MixerVolume(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel >= 0) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
    // The client handles its own signals; audio alone needs none of SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL loads the same ALSA library, so the handler holds for its search as well.
    snd_lib_error_set_handler(IgnoreAlsaError);
    auto silent = [] {
        qWarning("no sound device: running silent");
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
    // No changes allowed: SDL converts to this format, so what the device receives is known.
    if (Mix_OpenAudioDevice(AudioSampleRate, AUDIO_S16SYS, AudioChannels, ChunkFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent();
    }
    Mix_AllocateChannels(1);
    return std::make_unique<SdlAudioDevice>();
}

}  // namespace tovrak
