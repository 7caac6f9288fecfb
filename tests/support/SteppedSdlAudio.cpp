// The steppable SDL audio output: the test program's own SDL_OpenAudioDevice and its companions stand before
// the SDL library's for the calls SDL_mixer makes; while no SteppedSdlAudio lives, each passes the call on.
#include "support/SteppedSdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <stdexcept>

namespace tovrak::test {
namespace {

constexpr SDL_AudioDeviceID SteppedId = 0x5e;

struct SteppedDevice {
    bool active = false;
    bool open = false;
    bool paused = true;
    SDL_AudioSpec spec{};
    int opens = 0;
    int closes = 0;
    std::vector<std::int16_t> samples;
};

SteppedDevice& Device() {
    static SteppedDevice device;
    return device;
}

// The SDL library's own function of that name.
template <typename F>
F Next(F, const char* name) {
    auto f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    if (!f) throw std::runtime_error(std::string("no SDL function ") + name);
    return f;
}

}  // namespace

SteppedSdlAudio::SteppedSdlAudio() {
    Device() = SteppedDevice{};
    Device().active = true;
}

SteppedSdlAudio::~SteppedSdlAudio() {
    Device().active = false;
}

void SteppedSdlAudio::Play(int frames) {
    SteppedDevice& d = Device();
    if (!d.open || d.paused) return;
    const int blockFrames = d.spec.samples;
    const int channels = d.spec.channels;
    std::vector<std::int16_t> block(static_cast<std::size_t>(blockFrames * channels));
    for (int done = 0; done < frames; done += blockFrames) {
        std::fill(block.begin(), block.end(), 0);
        d.spec.callback(d.spec.userdata, reinterpret_cast<Uint8*>(block.data()),
                        static_cast<int>(block.size() * sizeof(std::int16_t)));
        d.samples.insert(d.samples.end(), block.begin(), block.end());
    }
}

const std::vector<std::int16_t>& SteppedSdlAudio::samples() const {
    return Device().samples;
}
int SteppedSdlAudio::opens() const {
    return Device().opens;
}
int SteppedSdlAudio::closes() const {
    return Device().closes;
}
bool SteppedSdlAudio::open() const {
    return Device().open;
}

}  // namespace tovrak::test

using tovrak::test::Device;
using tovrak::test::SteppedId;

extern "C" {

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* name, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges) {
    auto& d = Device();
    if (!d.active || capture || d.open)
        return tovrak::test::Next(&SDL_OpenAudioDevice, "SDL_OpenAudioDevice")(name, capture, desired,
                                                                               obtained, allowedChanges);
    // Signed 16-bit samples only: the format the sound device asks for.
    if (desired->format != AUDIO_S16SYS) return 0;
    d.spec = *desired;
    d.spec.silence = 0;
    d.spec.size = static_cast<Uint32>(d.spec.samples * d.spec.channels * 2);
    if (obtained) *obtained = d.spec;
    d.open = true;
    d.paused = true;
    ++d.opens;
    return SteppedId;
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID id) {
    auto& d = Device();
    if (id != SteppedId) return tovrak::test::Next(&SDL_CloseAudioDevice, "SDL_CloseAudioDevice")(id);
    d.open = false;
    ++d.closes;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID id, int pauseOn) {
    if (id != SteppedId)
        return tovrak::test::Next(&SDL_PauseAudioDevice, "SDL_PauseAudioDevice")(id, pauseOn);
    Device().paused = pauseOn != 0;
}

// The stepped device plays on the test's thread, so there is nothing to lock against.
void SDL_LockAudioDevice(SDL_AudioDeviceID id) {
    if (id != SteppedId) tovrak::test::Next(&SDL_LockAudioDevice, "SDL_LockAudioDevice")(id);
}
void SDL_UnlockAudioDevice(SDL_AudioDeviceID id) {
    if (id != SteppedId) tovrak::test::Next(&SDL_UnlockAudioDevice, "SDL_UnlockAudioDevice")(id);
}

}  // extern "C"
