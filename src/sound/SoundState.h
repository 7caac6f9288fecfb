// The sound subsystem's state: the sound file table, the three sound switches, the voice folder, and the one
// device and buffer that every sound goes through. One SoundState per client.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "platform/AudioDevice.h"

namespace tovrak {

// Entries of SoundFiles.
namespace Sound {
inline constexpr int Music = 1;    // looped background music
inline constexpr int Discard = 2;  // a tile is discarded
inline constexpr int Draw = 3;     // a tile is drawn or dealt
inline constexpr int Shuffle = 4;  // the wall is built
inline constexpr int Dice = 5;     // the dice roll
inline constexpr int Alert = 6;    // the last seconds of the turn count-down
}  // namespace Sound

struct SoundState {
    // Entries 1-6 are filled by InitSoundFiles; the others stay empty.
    std::array<QString, 101> SoundFiles;

    bool MusicOn = false;
    // Only the settings dialog reads it.
    bool SystemSoundsOn = false;
    // Gates every effect and spoken call; a failing device clears it.
    bool SoundOn = false;

    // The folder of the spoken-call files, ending in "/".
    QString VoiceFolder;

    // Voice numbers given out by the last random draw of the seats' voices, and the regional variant each
    // relative seat got from the seat draw (the settings dialog goes back to it).
    std::array<bool, 6> UsedVoiceMale{};
    std::array<bool, 6> UsedVoiceFemale{};
    std::array<QString, 4> SeatVoiceVariant;

    // Declared before the buffer, so the buffer is dropped first.
    std::unique_ptr<AudioDevice> SoundDevice;
    // The sound that plays or played last; replaced by every PlaySoundFile.
    std::unique_ptr<AudioBuffer> SoundBuffer;
};

}  // namespace tovrak
