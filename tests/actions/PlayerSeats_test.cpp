// The seat helpers: the avatar a face code picks, and the regional voices the seat draw hands out.
#include "actions/PlayerSeats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "client/Client.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"

namespace tovrak {
namespace {

TEST(AvatarNumber, FromTheFaceCode) {
    struct Case {
        const char* face;
        int n;
    };
    const Case cases[] = {
        {"m1", 0},
        {"m10", 9},
        {"w1", 10},
        {"w10", 19},
        {"w16", 10},
        {"m12", 0},
        // Codes the rule cannot name a number for.
        {"m0", 0},
        {"w0", 0},
        {"mx", 0},
        {"m1x", 0},
        {"m", 0},
        {"m100", 0},
        {"", 0},
        // Only a lower-case "w" picks the second set.
        {"W3", 2},
    };
    for (const Case& k : cases) EXPECT_EQ(AvatarNumber(QString::fromLatin1(k.face)), k.n) << k.face;
}

// The draws a source seeded like the client's makes, one number below `count` per entry.
std::vector<int> Draws(std::uint32_t seed, std::initializer_list<int> counts) {
    Random r(seed);
    std::vector<int> v;
    for (int n : counts) v.push_back(r.Below(n));
    return v;
}

TEST(AssignRegionalVoices, EachSexDrawsItsOwnNumbersWithoutRepeats) {
    const char* female[6] = {"10", "20", "30", "40", "20", "20"};
    const char* male[5] = {"10", "20", "30", "40", "30"};
    // Seeds chosen so that some seat draws a number already given out and takes the lowest free one.
    int collisions = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        test::TestRuntime rt(seed);
        test::ProgramClient c(rt.rt);
        const int sexes[4] = {1, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
            c.link.PlayerInfo[k].Sex = static_cast<std::uint8_t>(sexes[k]);
            c.link.PlayerInfo[k].DialectCode = QStringLiteral("00");
        }
        AssignRegionalVoices(c);

        const std::vector<int> raw = Draws(seed, {5, 6, 5, 5});
        std::vector<int> usedMale;
        for (int k : {0, 2, 3}) {
            int v = raw[static_cast<std::size_t>(k)];
            if (std::find(usedMale.begin(), usedMale.end(), v) != usedMale.end()) {
                ++collisions;
                v = 0;
                while (std::find(usedMale.begin(), usedMale.end(), v) != usedMale.end()) ++v;
            }
            usedMale.push_back(v);
            EXPECT_EQ(c.link.PlayerInfo[k].VoiceVariant, QString::fromLatin1(male[v]))
                << seed << " seat " << k;
            EXPECT_EQ(c.link.PlayerInfo[k].VoiceSex, 3);
        }
        EXPECT_EQ(c.link.PlayerInfo[1].VoiceVariant, QString::fromLatin1(female[raw[1]])) << seed;
        EXPECT_EQ(c.link.PlayerInfo[1].VoiceSex, 2);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.link.PlayerInfo[k].DialectCode, QStringLiteral("27"));
            EXPECT_EQ(c.sound.SeatVoiceVariant[k], c.link.PlayerInfo[k].VoiceVariant);
        }
        EXPECT_TRUE(c.sound.UsedVoiceFemale[raw[1]]);
    }
    EXPECT_GT(collisions, 0) << "no seed exercised the lowest free number";
}

TEST(AssignRegionalVoices, FourMenGetFourDifferentNumbers) {
    test::TestRuntime rt(7);
    test::ProgramClient c(rt.rt);
    for (PlayerInfo& p : c.link.PlayerInfo) p.Sex = 1;
    c.sound.UsedVoiceMale.fill(true);  // left from an earlier draw: this one starts afresh
    AssignRegionalVoices(c);
    std::vector<QString> variants;
    for (const PlayerInfo& p : c.link.PlayerInfo) variants.push_back(p.VoiceVariant);
    // Four different numbers out of five: at most two seats share "30" (numbers 2 and 4).
    EXPECT_LE(std::count(variants.begin(), variants.end(), QStringLiteral("30")), 2);
    int used = 0;
    for (int v = 0; v < 5; ++v) used += c.sound.UsedVoiceMale[v];
    EXPECT_EQ(used, 4);
    EXPECT_FALSE(c.sound.UsedVoiceMale[5]);
}

TEST(AssignRegionalVoices, AnotherSexKeepsItsCodesButSpeaksMale) {
    test::TestRuntime rt;
    test::ProgramClient c(rt.rt);
    for (PlayerInfo& p : c.link.PlayerInfo) {
        p.Sex = 2;
        p.DialectCode = QStringLiteral("00");
        p.VoiceVariant = QStringLiteral("40");
    }
    AssignRegionalVoices(c);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(c.link.PlayerInfo[k].DialectCode, QStringLiteral("00"));
        EXPECT_EQ(c.link.PlayerInfo[k].VoiceVariant, QStringLiteral("40"));
        EXPECT_EQ(c.link.PlayerInfo[k].VoiceSex, 3);
        EXPECT_EQ(c.sound.SeatVoiceVariant[k], QStringLiteral("40"));
    }
}

}  // namespace
}  // namespace tovrak
