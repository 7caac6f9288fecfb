/*
 * Checks how the file name of a spoken call is put together from a seat's voice and a clip, and
 * that the sound-making script produces the same names. The tests build names as folder, "v",
 * dialect, variant, sex, voice sex and clip, with no separators, so one changed field shifts the
 * rest of the name. The last test feeds those functions every clip and voice listed in it and
 * compares the result, as a set, with what the script lists.
 */
#include "sound/SpokenCall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSet>
#include <cstdint>

#include "sound/SoundPlayback.h"

namespace tovrak {
namespace {

// The voice fields as the profile record keeps them.
struct Profile {
    // SpokenCallName is handed this local type directly, so it reads the fields by these names;
    // renaming one here breaks the build.
    QString DialectCode;
    QString VoiceVariant;
    std::uint8_t Sex;
    std::uint8_t VoiceSex;
};

// Gives the prefix v001002: dialect 00, variant 10, sex 0, voice sex 2.
const Profile StandardWoman{"00", "10", 0, 2};
const Profile StandardMan{"00", "20", 1, 3};
const Profile RegionalWoman{"27", "40", 0, 2};
const Profile RegionalMan{"27", "30", 1, 3};

TEST(SpokenCallName, DiscardsOfEverySuitInBothDialects) {
    struct Case {
        Profile seat;
        int tile;
        bool exchange;
        const char* name;
    };
    // The tile's high digit is the suit and the low digit the rank: 0x45 exchanged becomes clip
    // 85.wav, and unexchanged 45.wav. Suits 1 and 2 keep their digit either way.
    const Case cases[] = {
        // Characters and dots trade suit digits in the standard set's names.
        {StandardWoman, 0x45, DiscardSuitsExchangedFor("00"), "v00100285.wav"},
        {StandardMan, 0x83, DiscardSuitsExchangedFor("00"), "v00201343.wav"},
        {StandardMan, 0x29, DiscardSuitsExchangedFor("00"), "v00201329.wav"},
        {StandardWoman, 0x15, DiscardSuitsExchangedFor("00"), "v00100215.wav"},
        {RegionalWoman, 0x45, DiscardSuitsExchangedFor("27"), "v27400245.wav"},
        {RegionalMan, 0x83, DiscardSuitsExchangedFor("27"), "v27301383.wav"},
        {RegionalMan, 0x21, DiscardSuitsExchangedFor("27"), "v27301321.wav"},
        {RegionalWoman, 0x17, DiscardSuitsExchangedFor("27"), "v27400217.wav"},
        // The watching table exchanges them whatever the dialect.
        {RegionalMan, 0x45, true, "v27301385.wav"},
        {StandardMan, 0x45, true, "v00201385.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenCallName("F/", c.seat, DiscardClip(c.tile, c.exchange)), QString("F/") + c.name)
            << c.name;
}

TEST(SpokenCallName, ClaimCallsShortAndLong) {
    struct Case {
        Call call;
        const char* shortClip;
        const char* longClip;
    };
    // The long clip of Hu does not follow the numbering of the other three, so it can't be derived
    // from its short clip.
    const Case cases[] = {
        {Call::Chi, "01.wav", "100000001.wav"},
        {Call::Peng, "02.wav", "100000002.wav"},
        {Call::Gang, "03.wav", "100000003.wav"},
        {Call::Hu, "09.wav", "00004000.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpokenCallName("F/", StandardWoman, ClaimClip(c.call, ClipSet::Short)),
                  QString("F/v001002") + c.shortClip);
        EXPECT_EQ(SpokenCallName("F/", RegionalMan, ClaimClip(c.call, ClipSet::Long)),
                  QString("F/v273013") + c.longClip);
    }
    // The player's own buttons: short clips for the standard dialect only.
    EXPECT_EQ(ClaimClipSetFor("00"), ClipSet::Short);
    EXPECT_EQ(ClaimClipSetFor("27"), ClipSet::Long);
    // An empty dialect counts as not standard and gets the long clips.
    EXPECT_EQ(ClaimClipSetFor(""), ClipSet::Long);
}

TEST(SpokenCallName, NumbersAreWrittenAsPlainDecimalText) {
    EXPECT_EQ(SpokenCallName("F/", "27", "20", 1, 3, PhraseClip(12)), "F/v272013a12.wav");
    // A sex byte outside 0-1 from the server is written as it is, not as a digit.
    EXPECT_EQ(SpokenCallName("F/", "27", "20", 200, 3, "01.wav"), "F/v2720200301.wav");
    // Empty texts leave no trace, but both zeros are still written. No extension is added either,
    // since .wav belongs to the clip.
    EXPECT_EQ(SpokenCallName("F/", "", "", 0, 0, ""), "F/v00");
}

TEST(VoiceFolders, LieInTheSharedFolderBesideTheProgram) {
    // The folder is joined as text, with the ".." left unresolved, and ends in a slash because the
    // file name is appended directly.
    EXPECT_EQ(FirstVoiceFolder("/p/bin"), "/p/bin/../common/pemo/");
    EXPECT_EQ(StandardVoiceFolder("/p/bin"), "/p/bin/../common/mj/");
    EXPECT_EQ(RegionalVoiceFolder("/p/bin"), "/p/bin/../common/tovrak/");
}

// The sound-making script lays out exactly the files the client can name: every discard and claim call in
// every voice the seats can be given, and the six effects.
TEST(SoundSet, TheScriptMakesEveryFileTheClientNames) {
    struct Voice {
        const char* variant;
        int sex;
    };
    // Variant 20 is paired with sex 0 only, which makes five standard voices against eight
    // regional ones.
    const Voice standardVoices[] = {{"10", 0}, {"20", 0}, {"30", 0}, {"10", 1}, {"30", 1}};
    const Voice regionalVoices[] = {{"10", 0}, {"20", 0}, {"30", 0}, {"40", 0},
                                    {"10", 1}, {"20", 1}, {"30", 1}, {"40", 1}};
    QStringList clips;
    // Suit 1 has seven ranks and the others nine, 34 discards in all. Passing false is enough: the
    // exchange only swaps suits 4 and 8, which have the same ranks, so the set of clips stays the
    // same.
    for (int suit : {1, 2, 4, 8})
        for (int rank = 1; rank <= (suit == 1 ? 7 : 9); ++rank) clips << DiscardClip(suit * 16 + rank, false);
    for (Call call : {Call::Chi, Call::Peng, Call::Gang, Call::Hu})
        clips << ClaimClip(call, ClipSet::Short) << ClaimClip(call, ClipSet::Long);
    clips << "04.wav"
          << "05.wav";  // the added gangs of the watching table
    // The voice phrases of the sample phrase file's second list.
    for (int number = 1; number <= 6; ++number) clips << PhraseClip(number);

    const QString program = "P";
    QSet<QString> expected;
    // Each voice is expected twice, in its dialect's own folder and in the first voice folder.
    // Both dialects share the latter, where the dialect code in the name keeps their files apart.
    auto addSet = [&](const QString& folder, const char* dialect, const auto& voices) {
        for (const Voice& v : voices)
            for (const QString& clip : clips) {
                const int voiceSex = v.sex == 0 ? 2 : 3;
                expected << SpokenCallName(folder, dialect, v.variant, v.sex, voiceSex, clip);
                expected << SpokenCallName(FirstVoiceFolder(program), dialect, v.variant, v.sex, voiceSex,
                                           clip);
            }
    };
    addSet(StandardVoiceFolder(program), "00", standardVoices);
    addSet(RegionalVoiceFolder(program), "27", regionalVoices);
    SoundState sound;
    InitSoundFiles(sound, program);
    // The effects sit in slots 1 to 6; slot 0 is not part of the comparison.
    for (int i = 1; i <= 6; ++i) expected << sound.SoundFiles[i];

    QProcess script;
    script.start("bash", {QDir(TOVRAK_SOURCE_DIR).filePath("resources/make-sounds.sh"), "--list"});
    // Also fails when bash could not be started, so the exit code is read only from a finished
    // run.
    ASSERT_TRUE(script.waitForFinished(30000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    QSet<QString> listed;
    // The script prints paths relative to the common folder. The first part picks the folder and
    // the rest is the file name: mj/v00100285.wav becomes that file in the standard voice folder.
    for (const QString& line :
         QString::fromUtf8(script.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        listed << CommonFolder(program, line.section('/', 0, 0)) + line.section('/', 1);
    // 34 discards, 8 claims, 2 added gangs and 6 phrases are 50 clips, so 6 + 2 * 13 * 50 = 1306
    // files. The count catches two names falling together, which comparing the sets alone would
    // hide.
    EXPECT_EQ(listed.size(), 6 + 2 * (5 + 8) * clips.size());
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace tovrak
