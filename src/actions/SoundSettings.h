// What the sound settings do: the background music, the function sounds and the voice set of the four seats
// (regional, or standard with a new voice drawn for each seat), switched at once or put back.
#pragma once

namespace tovrak {

class Client;
struct SoundState;

// Music on plays the background music looped from its start at full volume, cutting off whatever plays and
// whether or not the function sounds are on; off stops the one sound buffer.
void SwitchMusic(SoundState& sound, bool on);

// The function sounds, which gate every effect and spoken call, on or off; a sound that plays goes on. When
// `tellPlugin` is set the running props plug-in hears of it (rec_state kind 1).
void SwitchFunctionSounds(Client& c, bool on, bool tellPlugin);

// Whether the seats speak the standard voice set: seat 0's dialect code is the standard one. Any other code
// counts as regional.
bool SpeaksStandardVoices(const Client& c);

// The standard voice draw: from the random source seeded anew by the clock, each female seat one of six
// voice numbers and each male seat one of five, no number twice while free ones remain; a seat of any other
// sex keeps its variant. Every seat's voice sex follows its sex.
void DrawStandardVoices(Client& c);

// Every seat to the regional voice set and its folder. With `restoreMaleVariants` the male seats take back
// the variants the seat draw gave them; the others keep theirs.
void UseRegionalVoices(Client& c, bool restoreMaleVariants);

// Every seat to the standard voice set and its folder, each with a voice of the standard draw.
void UseStandardVoices(Client& c);

}  // namespace tovrak
