// The spoken-call file names: one seat's voice (dialect, variant, sex, voice sex) joined with a clip, in the
// voice folder the seats currently speak from.
#include "sound/SpokenCall.h"

#include "sound/SoundFolders.h"
#include "table/TableModel.h"

namespace tovrak {

QString FirstVoiceFolder(const QString& programFolder) {
    return CommonFolder(programFolder, "pemo");
}
QString StandardVoiceFolder(const QString& programFolder) {
    return CommonFolder(programFolder, "mj");
}
QString RegionalVoiceFolder(const QString& programFolder) {
    return CommonFolder(programFolder, "tovrak");
}

QString ClaimClip(Call call, ClipSet set) {
    const bool isShort = set == ClipSet::Short;
    switch (call) {
        case Call::Chi:
            return isShort ? "01.wav" : "100000001.wav";
        case Call::Peng:
            return isShort ? "02.wav" : "100000002.wav";
        case Call::Gang:
            return isShort ? "03.wav" : "100000003.wav";
        case Call::Hu:
            // The long hu clip breaks the numbering of the other three, so its name cannot be
            // derived from theirs.
            return isShort ? "09.wav" : "00004000.wav";
    }
    // Reached only by a value outside the four calls; the empty clip leaves a file name without an
    // ending.
    return {};
}

QString AddedGangClip(int tile, int wildTile) {
    // Tested before the wild tile, so a Red dragon that is also wild still gives "04.wav".
    if (tile == RedDragon) return "04.wav";
    if (tile == wildTile) return "05.wav";
    return ClaimClip(Call::Gang, ClipSet::Short);
}

ClipSet ClaimClipSetFor(const QString& dialectCode) {
    return dialectCode == StandardDialect ? ClipSet::Short : ClipSet::Long;
}

QString DiscardClip(int tile, bool exchangeCharactersAndDots) {
    int suit = TileSuit(tile);
    // The two tests form one else-if chain, so a suit just exchanged is not turned back. With the
    // exchange a characters five gives "85.wav", without it "45.wav".
    if (exchangeCharactersAndDots && suit == Suit::Characters)
        suit = Suit::Dots;
    else if (exchangeCharactersAndDots && suit == Suit::Dots)
        suit = Suit::Characters;
    return QString::number(suit) + QString::number(TileRank(tile)) + ".wav";
}

bool DiscardSuitsExchangedFor(const QString& dialectCode) {
    return dialectCode == StandardDialect;
}

// The number is not padded: 7 gives "a7.wav".
QString PhraseClip(int number) {
    return "a" + QString::number(number) + ".wav";
}

QString SpokenCallName(const QString& voiceFolder, const QString& dialectCode, const QString& voiceVariant,
                       int sex, int voiceSex, const QString& clip) {
    // No separator is added, so voiceFolder must already end in "/". Dialect "00", variant "10",
    // sex 0, voice sex 2 and clip "01.wav" give "v00100201.wav".
    return voiceFolder + "v" + dialectCode + voiceVariant + QString::number(sex) + QString::number(voiceSex) +
           clip;
}

}  // namespace tovrak
