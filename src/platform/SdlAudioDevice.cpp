// The production sound device over SDL2_mixer: one mixer channel that every buffer plays on, so starting a
// buffer cuts off whatever the channel played before; each file decoded once, and the output closed while
// idle.
#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <QFileInfo>
#include <QtGlobal>
#include <cmath>
#include <map>

namespace tovrak {
namespace {

constexpr int Channel = 0;
constexpr int ChunkFrames = 1024;

// ALSA writes every step of a failed device search to standard error; a machine without a sound card is a
// case the client handles itself, with one line of its own.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

bool OpenMixer() {
    // No changes allowed: SDL converts to this format, so what the device receives is known, and what was
    // converted for it once stays right when it is opened again.
    if (Mix_OpenAudioDevice(AudioSampleRate, AUDIO_S16SYS, AudioChannels, ChunkFrames, nullptr, 0) != 0)
        return false;
    Mix_AllocateChannels(1);
    return true;
}

class SdlAudioDevice;

class SdlAudioBuffer final : public AudioBuffer {
public:
    SdlAudioBuffer(SdlAudioDevice& device, std::shared_ptr<Mix_Chunk> chunk)
        : device_(device), chunk_(std::move(chunk)) {}
    ~SdlAudioBuffer() override;

    bool Play(bool looping) override;
    bool Stop() override;
    bool Rewind() override;
    bool SetVolume(int hundredthsOfDecibel) override;

private:
    bool OwnsChannel() const;

    SdlAudioDevice& device_;
    // Shared with the device's kept sounds and with other buffers of the same file.
    std::shared_ptr<Mix_Chunk> chunk_;
    // The chunk's volume is shared too, so each buffer keeps its own and sets it when it starts.
    int volume_ = MIX_MAX_VOLUME;
    // The channel is paused rather than halted after Stop, so Play can go on where it stopped.
    bool paused_ = false;
};

class SdlAudioDevice final : public AudioDevice {
public:
    explicit SdlAudioDevice(Clock* clock) {
        if (!clock) return;
        idle_ = clock->CreateTimer();
        idle_->SetInterval(SoundIdleCloseMs);
        idle_->OnTimer = [this] { CloseWhenSilent(); };
        idle_->SetEnabled(true);
    }
    ~SdlAudioDevice() override {
        kept_.clear();
        if (open_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<AudioBuffer> LoadWave(const QString& path) override {
        if (path.isEmpty()) return nullptr;
        auto kept = kept_.find(path);
        if (kept == kept_.end()) {
            // Mix_LoadWAV converts to the open device's format, so it needs the device; a file that is not
            // there opens nothing.
            if (!QFileInfo::exists(path) || !Open()) return nullptr;
            Mix_Chunk* chunk = Mix_LoadWAV(path.toUtf8().constData());
            if (!chunk) return nullptr;
            kept = kept_.emplace(path, std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk)).first;
        }
        return std::make_unique<SdlAudioBuffer>(*this, kept->second);
    }

    void ForgetWaves() override { kept_.clear(); }

    bool Open() {
        if (open_) return true;
        open_ = OpenMixer();
        // Opened for a load or a sound: it closes again once nothing has sounded for the idle time.
        if (open_ && idle_) idle_->SetEnabled(true);
        return open_;
    }

    // Something starts on the channel: the idle count starts again from now.
    void Started() {
        if (idle_) idle_->SetEnabled(true);
    }

    // An open device wakes the process for every block it plays, silence included; when nothing sounds
    // it is closed, and the next Play opens it again.
    void CloseWhenSilent() {
        if (open_ && Mix_Playing(Channel)) return;  // a paused channel counts as playing: it keeps its place
        if (open_) Mix_CloseAudio();
        open_ = false;
        channelOwner = nullptr;
        idle_->SetEnabled(false);
    }

    bool open_ = true;
    // The buffer that last started on the channel; only it may pause, halt or resume the channel.
    const SdlAudioBuffer* channelOwner = nullptr;

private:
    // Every file read so far, decoded and converted, by its path.
    std::map<QString, std::shared_ptr<Mix_Chunk>> kept_;
    std::unique_ptr<Timer> idle_;
};

SdlAudioBuffer::~SdlAudioBuffer() {
    if (!OwnsChannel()) return;
    device_.channelOwner = nullptr;
    if (device_.open_) Mix_HaltChannel(Channel);
}

bool SdlAudioBuffer::OwnsChannel() const {
    return device_.channelOwner == this;
}

bool SdlAudioBuffer::Play(bool looping) {
    if (!device_.Open()) return false;
    device_.Started();
    Mix_VolumeChunk(chunk_.get(), volume_);
    if (paused_ && OwnsChannel() && Mix_Paused(Channel)) {
        paused_ = false;
        Mix_Resume(Channel);
        return true;
    }
    paused_ = false;
    device_.channelOwner = this;
    return Mix_PlayChannel(Channel, chunk_.get(), looping ? -1 : 0) == Channel;
}

bool SdlAudioBuffer::Stop() {
    if (device_.open_ && OwnsChannel() && Mix_Playing(Channel) && !Mix_Paused(Channel)) {
        Mix_Pause(Channel);
        paused_ = true;
    }
    return true;
}

bool SdlAudioBuffer::Rewind() {
    if (device_.open_ && OwnsChannel()) Mix_HaltChannel(Channel);
    paused_ = false;
    return true;
}

bool SdlAudioBuffer::SetVolume(int hundredthsOfDecibel) {
    volume_ = MixerVolume(hundredthsOfDecibel);
    if (OwnsChannel()) Mix_VolumeChunk(chunk_.get(), volume_);
    return true;
}

std::unique_ptr<AudioDevice> Open(Clock* clock) {
    // The client handles its own signals; audio alone needs none of SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL loads the same ALSA library, so the handler holds for its search as well.
    snd_lib_error_set_handler(IgnoreAlsaError);
    auto silent = [] {
        qWarning("no sound device: running silent");
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
    if (!OpenMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent();
    }
    return std::make_unique<SdlAudioDevice>(clock);
}

}  // namespace

int MixerVolume(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel >= 0) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, hundredthsOfDecibel / 2000.0)));
}

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
    return Open(nullptr);
}

AudioDeviceFactory SdlAudioDeviceOn(Clock& clock) {
    return [&clock] { return Open(&clock); };
}

}  // namespace tovrak
