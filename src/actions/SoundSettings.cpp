// What the sound settings do: the background music, the function sounds and the voice set of the four seats
// (regional, or standard with a new voice drawn for each seat), switched at once or put back.
#include "actions/SoundSettings.h"

#include "client/Client.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "sound/VoiceDraw.h"

namespace tovrak {

void SwitchMusic(SoundState& sound, bool on) {
    sound.MusicOn = on;
    if (on) {
        // Music shares the one sound buffer with the effects, so starting it replaces whatever
        // that buffer held; the looping flag keeps it going until something else takes the buffer
        // or stops it.
        PlaySoundFile(sound, sound.SoundFiles[Sound::Music], true);
        SetSoundVolume(sound, FullSoundVolume);
    } else {
        StopSound(sound);
    }
}

void SwitchFunctionSounds(Client& c, bool on, bool tellPlugin) {
    c.sound.SoundOn = on;
    // The plug-in is told on as -1 and off as 0.
    if (tellPlugin && c.props.Running())
        c.props.PropsPlugin->rec_state(PropsStateKind::FunctionSounds, on ? -1 : 0, std::nullopt);
}

bool SpeaksStandardVoices(const Client& c) {
    // Seat 0 can answer for the whole table because the two switches below write the same code to
    // every seat.
    return c.link.PlayerInfo[0].DialectCode == QLatin1String(StandardDialect);
}

void DrawStandardVoices(Client& c) {
    SoundState& s = c.sound;
    // Marks left from an earlier draw would shrink the choice, so both sets start out free.
    s.UsedVoiceFemale.fill(false);
    s.UsedVoiceMale.fill(false);
    c.rt.random.Seed(static_cast<std::uint32_t>(c.rt.clock.NowMs()));
    for (PlayerInfo& p : c.link.PlayerInfo) {
        if (p.Sex == 0)
            p.VoiceVariant =
                QLatin1String(StandardFemaleVariants[DrawVoice(c.rt.random, s.UsedVoiceFemale, 6)]);
        if (p.Sex == 1)
            p.VoiceVariant = QLatin1String(StandardMaleVariants[DrawVoice(c.rt.random, s.UsedVoiceMale, 5)]);
        // Sex 0 gives 2 and everything else 3, so a seat that drew no variant above still gets 3.
        p.VoiceSex = p.Sex == 0 ? 2 : 3;
    }
}

void UseRegionalVoices(Client& c, bool restoreMaleVariants) {
    for (std::size_t k = 0; k < c.link.PlayerInfo.size(); ++k) {
        PlayerInfo& p = c.link.PlayerInfo[k];
        p.DialectCode = QLatin1String(RegionalDialect);
        // The standard draw overwrites VoiceVariant, so the male variant comes back from the
        // per-seat copy, which is indexed like PlayerInfo.
        if (restoreMaleVariants && p.Sex == 1) p.VoiceVariant = c.sound.SeatVoiceVariant[k];
    }
    SetVoiceFolder(c.sound, RegionalVoiceFolder(c.rt.programFolder));
}

void UseStandardVoices(Client& c) {
    SetVoiceFolder(c.sound, StandardVoiceFolder(c.rt.programFolder));
    // The draw sets variants and voice sexes but leaves the dialect codes alone; the loop after it
    // makes SpeaksStandardVoices answer true.
    DrawStandardVoices(c);
    for (PlayerInfo& p : c.link.PlayerInfo) p.DialectCode = QLatin1String(StandardDialect);
}

}  // namespace tovrak
