// The production sound device over SDL2_mixer: one output that every buffer plays on, so starting a buffer
// cuts off whatever played before; each file read once, and the output closed while idle. A short sound is
// kept decoded for the output and plays on the mixer's one channel; a long one (the looped music) is kept as
// its file and plays as the mixer's music stream, converted as it goes, so it costs the file's size, not
// four times that.
#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <map>

namespace tovrak {
namespace {

constexpr int Channel = 0;
// 2,048 frames, the mixer's own suggestion: 46 ms of latency, which a click's sound does not show, and half
// the wake-ups of 1,024 while the background music loops at a waiting table, where a player stays longest.
constexpr int ChunkFrames = 2048;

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

struct FreeMusic {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MusicStream = std::unique_ptr<Mix_Music, FreeMusic>;

// What the device keeps of a file it read: the decoded chunk, or for a long file its bytes.
struct KeptWave {
    std::shared_ptr<Mix_Chunk> chunk;
    std::shared_ptr<const QByteArray> file;
};

// A stream over the kept bytes of a file; null when they are no wave file.
MusicStream OpenMusic(const QByteArray& file) {
    if (file.size() > std::numeric_limits<int>::max()) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(file.constData(), static_cast<int>(file.size()));
    // The type is given: guessing would take bytes that are no wave for some tracker module.
    return MusicStream(source ? Mix_LoadMUSType_RW(source, MUS_WAV, 1) : nullptr);
}

class SdlAudioDevice;

class SdlAudioBuffer final : public AudioBuffer {
public:
    SdlAudioBuffer(SdlAudioDevice& device, std::shared_ptr<Mix_Chunk> chunk)
        : device_(device), chunk_(std::move(chunk)) {}
    SdlAudioBuffer(SdlAudioDevice& device, std::shared_ptr<const QByteArray> file, MusicStream music)
        : device_(device), file_(std::move(file)), music_(std::move(music)) {}
    ~SdlAudioBuffer() override;

    bool Play(bool looping) override;
    bool Stop() override;
    bool Rewind() override;
    bool SetVolume(int hundredthsOfDecibel) override;

    // Silences whatever this buffer's kind plays on the output.
    void Halt() const;

private:
    bool OwnsChannel() const;
    bool Sounding() const;
    bool Paused() const;
    void ApplyVolume() const;

    SdlAudioDevice& device_;
    // A short sound: shared with the device's kept sounds and with other buffers of the same file.
    std::shared_ptr<Mix_Chunk> chunk_;
    // A long one: the kept file, and this buffer's own stream over it (a stream has a place in the file).
    std::shared_ptr<const QByteArray> file_;
    MusicStream music_;
    // The chunk's volume is shared too, so each buffer keeps its own and sets it when it starts.
    int volume_ = MIX_MAX_VOLUME;
    // The output is paused rather than halted after Stop, so Play can go on where it stopped.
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
        MusicStream music;
        if (kept == kept_.end()) {
            // Both kinds convert to the open device's format, so they need the device; a file that is not
            // there opens nothing.
            const QFileInfo file(path);
            if (!file.exists() || !Open()) return nullptr;
            KeptWave wave;
            if (file.size() > StreamedWaveBytes) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly)) return nullptr;
                wave.file = std::make_shared<const QByteArray>(f.readAll());
                music = OpenMusic(*wave.file);
                if (!music) return nullptr;
            } else {
                Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
                if (!chunk) return nullptr;
                // Mix_LoadWAV leaves the sound in the larger buffer it was converted in; only the sound is
                // kept.
                if (chunk->allocated && chunk->alen > 0)
                    if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
                        chunk->abuf = static_cast<Uint8*>(fitted);
                wave.chunk = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
            }
            kept = kept_.emplace(path, std::move(wave)).first;
        }
        if (kept->second.chunk) return std::make_unique<SdlAudioBuffer>(*this, kept->second.chunk);
        if (!music) {
            // A stream is made for the open device, like a chunk.
            if (!Open()) return nullptr;
            music = OpenMusic(*kept->second.file);
            if (!music) return nullptr;
        }
        return std::make_unique<SdlAudioBuffer>(*this, kept->second.file, std::move(music));
    }

    void ForgetWaves() override { kept_.clear(); }

    bool Open() {
        if (open_) return true;
        open_ = OpenMixer();
        // Opened for a load or a sound: it closes again once nothing has sounded for the idle time.
        if (open_ && idle_) idle_->SetEnabled(true);
        return open_;
    }

    // `buffer` starts: whatever else played is cut off, and the idle count starts again from now.
    void Started(const SdlAudioBuffer& buffer) {
        if (channelOwner && channelOwner != &buffer) channelOwner->Halt();
        channelOwner = &buffer;
        if (idle_) idle_->SetEnabled(true);
    }

    // An open device wakes the process for every block it plays, silence included; when nothing sounds
    // it is closed, and the next Play opens it again.
    void CloseWhenSilent() {
        // Paused counts as playing: the paused buffer keeps its place.
        if (open_ && (Mix_Playing(Channel) || Mix_PlayingMusic())) return;
        if (open_) Mix_CloseAudio();
        open_ = false;
        channelOwner = nullptr;
        idle_->SetEnabled(false);
    }

    bool open_ = true;
    // The buffer that last started on the output; only it may pause, halt or resume what plays.
    const SdlAudioBuffer* channelOwner = nullptr;

private:
    // Every file read so far, by its path.
    std::map<QString, KeptWave> kept_;
    std::unique_ptr<Timer> idle_;
};

SdlAudioBuffer::~SdlAudioBuffer() {
    if (!OwnsChannel()) return;
    device_.channelOwner = nullptr;
    if (device_.open_) Halt();
}

void SdlAudioBuffer::Halt() const {
    if (music_)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(Channel);
}

bool SdlAudioBuffer::OwnsChannel() const {
    return device_.channelOwner == this;
}

bool SdlAudioBuffer::Sounding() const {
    return music_ ? Mix_PlayingMusic() != 0 : Mix_Playing(Channel) != 0;
}

bool SdlAudioBuffer::Paused() const {
    return music_ ? Mix_PausedMusic() != 0 : Mix_Paused(Channel) != 0;
}

void SdlAudioBuffer::ApplyVolume() const {
    if (music_)
        Mix_VolumeMusic(volume_);
    else
        Mix_VolumeChunk(chunk_.get(), volume_);
}

bool SdlAudioBuffer::Play(bool looping) {
    if (!device_.Open()) return false;
    const bool resume = paused_ && OwnsChannel() && Paused();
    paused_ = false;
    device_.Started(*this);
    ApplyVolume();
    if (resume) {
        music_ ? Mix_ResumeMusic() : Mix_Resume(Channel);
        return true;
    }
    if (music_) return Mix_PlayMusic(music_.get(), looping ? -1 : 0) == 0;
    return Mix_PlayChannel(Channel, chunk_.get(), looping ? -1 : 0) == Channel;
}

bool SdlAudioBuffer::Stop() {
    if (device_.open_ && OwnsChannel() && Sounding() && !Paused()) {
        music_ ? Mix_PauseMusic() : Mix_Pause(Channel);
        paused_ = true;
    }
    return true;
}

bool SdlAudioBuffer::Rewind() {
    if (device_.open_ && OwnsChannel()) Halt();
    paused_ = false;
    return true;
}

bool SdlAudioBuffer::SetVolume(int hundredthsOfDecibel) {
    volume_ = MixerVolume(hundredthsOfDecibel);
    if (OwnsChannel()) ApplyVolume();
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
