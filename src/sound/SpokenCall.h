// The names of the spoken-call files: the voice folders, and the file of one clip in one seat's voice. Every
// procedure that speaks builds its file name here.
#pragma once

#include <QString>

namespace tovrak {

// Dialect codes of a seat's voice set.
inline constexpr char StandardDialect[] = "00";  // the standard (Mandarin) voice set
inline constexpr char RegionalDialect[] = "27";  // the regional (Cantonese) voice set

// Voice folders, each ending in "/": the one the program starts with, the standard set's and the regional
// set's (which every hand start chooses again).
QString FirstVoiceFolder(const QString& programFolder);
QString StandardVoiceFolder(const QString& programFolder);
QString RegionalVoiceFolder(const QString& programFolder);

enum class Call { Chi, Peng, Gang, Hu };
// Short clips ("01.wav") or long ones ("100000001.wav"): each voice folder holds both.
enum class ClipSet { Short, Long };

QString ClaimClip(Call call, ClipSet set);
// The short clip of an action 64, by its third tile: a Red dragon set aside says "04.wav" (even when it is
// the wild tile), a wild tile set aside "05.wav", an added gang the gang's "03.wav".
QString AddedGangClip(int tile, int wildTile);
// The set the player's own claim buttons speak: short for the standard dialect, long for any other.
ClipSet ClaimClipSetFor(const QString& dialectCode);

// A discarded tile: suit nibble, rank, ".wav". The standard set files characters under 8 and dots under 4,
// the other way round from the tile code; exchangeCharactersAndDots asks for that order.
QString DiscardClip(int tile, bool exchangeCharactersAndDots);
// Whether a discard by a seat of this dialect is named with characters and dots exchanged.
bool DiscardSuitsExchangedFor(const QString& dialectCode);

// The voice phrase of the quick-phrase list with this number.
QString PhraseClip(int number);

// voiceFolder & "v" & dialect code & voice variant & sex digit (0 female, 1 male) & voice-sex digit
// (2 female, 3 male) & clip, the two numbers as plain decimal text.
QString SpokenCallName(const QString& voiceFolder, const QString& dialectCode, const QString& voiceVariant,
                       int sex, int voiceSex, const QString& clip);

// The same for a seat's profile record (anything with DialectCode, VoiceVariant, Sex and VoiceSex).
template <typename Profile>
QString SpokenCallName(const QString& voiceFolder, const Profile& seat, const QString& clip) {
    return SpokenCallName(voiceFolder, seat.DialectCode, seat.VoiceVariant, seat.Sex, seat.VoiceSex, clip);
}

}  // namespace tovrak
