// SDL's audio output made steppable for the tests of the SDL sound device: while a SteppedSdlAudio lives,
// the audio device SDL_mixer opens is one that plays only when the test pulls blocks from it, on the test's
// own thread, so what the device received is known to the sample and no test waits on real time.
#pragma once

#include <cstdint>
#include <vector>

namespace tovrak::test {

class SteppedSdlAudio {
public:
    SteppedSdlAudio();
    ~SteppedSdlAudio();
    SteppedSdlAudio(const SteppedSdlAudio&) = delete;
    SteppedSdlAudio& operator=(const SteppedSdlAudio&) = delete;

    // Plays at least `frames` frames, in the device's own blocks, and appends them to samples(). A closed
    // or paused device plays nothing.
    void Play(int frames);

    // Every sample the device played so far, the channels interleaved as the mixer's format has them.
    const std::vector<std::int16_t>& samples() const;
    // How often the device was opened and closed.
    int opens() const;
    int closes() const;
    bool open() const;
};

}  // namespace tovrak::test
