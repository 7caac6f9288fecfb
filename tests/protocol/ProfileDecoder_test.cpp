/*
 * Checks how ReadPlayerInfo turns a profile frame into a PlayerInfo. Most tests fill a Profile, or
 * write raw bytes with FrameBuilder, and compare the decoded fields. The text fields do not share
 * one rule: the nickname is read character by character, the level title two bytes at a time, and
 * the account is kept as raw bytes. Amounts are 64-bit numbers read into floating point, while
 * counts are 32-bit and signed. The edge cases are fields without a terminator, zeros inside a
 * character and values at the limits of their type.
 */
#include "protocol/ProfileDecoder.h"

#include <gtest/gtest.h>

#include "support/ProfileFrames.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::Profile;
using test::ProfileBuilder;
using test::ProfileFrame;
using test::U;

// Starts from a new PlayerInfo, so a field the frame does not set shows its default. The test for
// replaced fields calls ReadPlayerInfo directly, because it needs old values in place.
PlayerInfo Decode(const ServerFrame& f) {
    PlayerInfo p;
    ReadPlayerInfo(p, f);
    return p;
}

TEST(ReadPlayerInfo, EveryFieldFromItsPlace) {
    Profile in;
    in.seat = 4;
    in.account = "wang_er";
    in.nickname = U("王二abc");
    in.face = QStringLiteral("w10");
    in.sex = 0;
    in.location = U("广州");
    in.points = 1234;
    in.credit = 7;
    in.coins = 88000;
    in.levelTitle = U("雀圣");
    in.logins = 31;
    in.disconnects = 2;
    in.losses = 40;
    in.wins = 12;
    in.title = U("掌门人");
    in.dialect = QStringLiteral("27");
    in.variant = QStringLiteral("30");
    // Above 2,147,483,647, so reading the id as a signed 32-bit number would show.
    in.userId = 4'000'000'123ULL;
    // Bytes the record does not carry may hold anything.
    FrameBuilder b = ProfileBuilder(in);
    // These ranges lie on both sides of the level title, which takes [112] to [127]. Filling them
    // with non-zero bytes shows that they leak into no field.
    for (int i = 104; i < 112; ++i) b.U8(i, 0xEE);
    for (int i = 128; i < 152; ++i) b.U8(i, 0xB0);

    const PlayerInfo p = Decode(b);
    EXPECT_EQ(p.Account, QByteArray("wang_er"));
    EXPECT_EQ(p.Nickname, U("王二abc"));
    EXPECT_EQ(p.Face, QStringLiteral("w10"));
    EXPECT_EQ(p.Sex, 0);
    EXPECT_EQ(p.PlayerLocation, U("广州"));
    EXPECT_EQ(p.Points, 1234);
    EXPECT_EQ(p.Credit, 7);
    EXPECT_EQ(p.Coins, 88000);
    EXPECT_EQ(p.LevelTitle, U("雀圣"));
    EXPECT_EQ(p.Logins, 31);
    EXPECT_EQ(p.Disconnects, 2);
    // Losses before wins in the frame.
    EXPECT_EQ(p.Losses, 40);
    EXPECT_EQ(p.Wins, 12);
    EXPECT_EQ(p.Title, U("掌门人"));
    EXPECT_EQ(p.DialectCode, QStringLiteral("27"));
    EXPECT_EQ(p.VoiceVariant, QStringLiteral("30"));
    EXPECT_EQ(p.UserId, 4'000'000'123.0);
}

TEST(ReadPlayerInfo, ReplacesEveryCarriedFieldButKeepsTheVoiceSex) {
    PlayerInfo p;
    p.Nickname = QStringLiteral("old");
    p.LevelTitle = QStringLiteral("old");
    p.Wins = 99;
    // The frame carries no voice sex, so this value must survive, while the old texts and the 99
    // wins give way to the frame's empty and zero ones.
    p.VoiceSex = 3;
    Profile in;
    in.nickname = QString();
    ReadPlayerInfo(p, ProfileFrame(in));
    EXPECT_EQ(p.Nickname, QString());
    EXPECT_EQ(p.LevelTitle, QString());
    EXPECT_EQ(p.Wins, 0);
    EXPECT_EQ(p.VoiceSex, 3);
}

TEST(ReadPlayerInfo, Nickname) {
    struct Case {
        const char* what;
        QByteArray bytes;  // written at [16]; the rest of the field is zero
        QString expected;
    };
    // 16 characters of two bytes fill the 32-byte field to its end, so only the width can stop the
    // reading.
    const QByteArray sixteen = QByteArray("\xCD\xF5", 2).repeated(16);  // 王 x 16, no terminator
    // 31 letters put the lead byte at the 32nd and last place. Its second byte would belong to the
    // face field, so it becomes a question mark instead.
    const QByteArray asciiThenLead = QByteArray(31, 'a') + QByteArray("\xB0", 1);
    const Case cases[] = {
        {"32 bytes without a terminator", sixteen, U("王").repeated(16)},
        {"a lead byte in the last place stands alone", asciiThenLead, QString(31, 'a') + QChar('?')},
        {"a whole character in the last two places", QByteArray(30, 'a') + QByteArray("\xD6\xD0"),
         QString(30, 'a') + U("中")},
        {"a zero after a lead byte belongs to it",
         QByteArray("a\xB0\x00"
                    "b",
                    4),
         U("a?b")},
        {"ASCII and double-byte mixed", QByteArray("x\xD6\xD0y\xCE\xC4z"), U("x中y文z")},
        // 0x80 is "€", a character of one byte.
        {"a euro sign before a double-byte character", QByteArray("\x80\xC4\xE3"), U("€你")},
        {"a euro sign in the last place", QByteArray(31, 'a') + QByteArray("\x80"),
         QString(31, 'a') + U("€")},
        {"a euro sign before a zero",
         QByteArray("a\x80\x00"
                    "b",
                    4),
         U("a€")},
        {"empty", QByteArray(), QString()},
    };
    // The zero cases differ by the byte before them: after the lead byte 0xB0 the zero is taken as
    // its partner and reading goes on to the b, but after the one-byte 0x80 it ends the text.
    for (const Case& c : cases) {
        FrameBuilder b(20);
        b.Bytes(ProfileAt::Nickname, c.bytes);
        // The face field right behind must not leak into the nickname.
        b.Text(ProfileAt::Face, QStringLiteral("m3"));
        const PlayerInfo p = Decode(b);
        EXPECT_EQ(p.Nickname, c.expected) << c.what;
        EXPECT_EQ(p.Face, QStringLiteral("m3")) << c.what;
    }
}

TEST(ReadPlayerInfo, PairedTextTakesTwoBytesAtATime) {
    struct Case {
        const char* what;
        QByteArray bytes;  // written at the level title [112], 16 bytes wide
        QString expected;
    };
    // Only a zero in the first place of a pair ends this field. "ab", "c" with a zero, "de" gives
    // abcde, because the zero is dropped and the next pair is read; in "ab", zero, "x" the second
    // pair starts with the zero, so the x is never reached.
    const Case cases[] = {
        {"double-byte characters", QByteArray("\xC8\xB8\xCA\xA5"), U("雀圣")},
        {"an odd count of single bytes ends on a pair with a zero", QByteArray("abc"), U("abc")},
        {"a zero second byte does not end the field",
         QByteArray("ab"
                    "c\x00"
                    "de",
                    6),
         U("abcde")},
        {"a zero first byte does", QByteArray("ab\x00x", 4), U("ab")},
        {"the whole width without a terminator", QByteArray("\xD6\xD0").repeated(8), U("中").repeated(8)},
    };
    for (const Case& c : cases) {
        FrameBuilder b(20);
        b.Bytes(ProfileAt::LevelTitle, c.bytes);
        // Lands at 112 + 16 = 128. In the case that fills the whole width no zero stops the
        // reader, so a Z in the result would mean it went past the field.
        b.U8(ProfileAt::LevelTitle + ProfileAt::LevelTitleBytes, 'Z');  // the byte after the field
        EXPECT_EQ(Decode(b).LevelTitle, c.expected) << c.what;
    }
}

TEST(ReadPlayerInfo, SingleByteTextsEndAtTheirWidth) {
    FrameBuilder b(20);
    b.Bytes(ProfileAt::Account, QByteArray("abcdefghijklmnop"));  // 16 bytes, no terminator
    b.Text(ProfileAt::Title, U("帮主"));
    // Eight digits leave no room for a terminator, so the 40 written after them must show up in
    // the variant and not at the end of the dialect.
    b.Bytes(ProfileAt::Dialect, QByteArray("27272727"));  // runs into the voice variant field
    b.Bytes(ProfileAt::Variant, QByteArray("40"));
    b.Bytes(ProfileAt::Face, QByteArray("w16"));
    const PlayerInfo p = Decode(b);
    EXPECT_EQ(p.Account, QByteArray("abcdefghijklmnop"));
    EXPECT_EQ(p.Title, U("帮主"));
    EXPECT_EQ(p.DialectCode, QStringLiteral("27272727"));
    EXPECT_EQ(p.VoiceVariant, QStringLiteral("40"));
    EXPECT_EQ(p.Face, QStringLiteral("w16"));
}

TEST(ReadPlayerInfo, AccountStaysRawBytes) {
    FrameBuilder b(20);
    b.Bytes(ProfileAt::Account, QByteArray("\xB0\xA1x\xFF", 4));
    // The bytes are compared undecoded; a conversion to text could not give 0xFF back unchanged.
    EXPECT_EQ(Decode(b).Account, QByteArray("\xB0\xA1x\xFF", 4));
}

TEST(ReadPlayerInfo, EmptyFaceIsM1) {
    // The builder sets no face, so the field is all zeros; the reader supplies m1 instead of an
    // empty name.
    EXPECT_EQ(Decode(FrameBuilder(Command::PlayerProfile)).Face, QStringLiteral("m1"));
}

TEST(ReadPlayerInfo, Amounts) {
    Profile in;
    // Bit 40 is the lowest bit of byte 5, as 5 x 8 = 40, and the added 1 sits in byte 0: the
    // amount is stored lowest byte first.
    in.coins = (1ULL << 40) + 1;  // 01 00 00 00 00 01 00 00
    in.points = (1ULL << 53);
    in.credit = 0;
    in.userId = 0xFFFFFFFFFFFFFFFFULL;
    const ServerFrame f = ProfileFrame(in);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[ProfileAt::Coins]), 8),
              QByteArray("\x01\x00\x00\x00\x00\x01\x00\x00", 8));
    const PlayerInfo p = Decode(f);
    EXPECT_EQ(p.Coins, 1'099'511'627'777.0);
    // 2 to the power 53 is where a double stops holding every whole number; this value and the
    // coins are still exact.
    EXPECT_EQ(p.Points, 9'007'199'254'740'992.0);
    EXPECT_EQ(p.Credit, 0.0);
    // The id sent is 2 to the power 64 minus 1, which a double cannot hold; it rounds up to 2 to
    // the power 64.
    EXPECT_EQ(p.UserId, 18'446'744'073'709'551'616.0);
}

TEST(ReadPlayerInfo, CountsAreTwosComplement) {
    struct Case {
        std::int64_t sent;
        std::int32_t read;
    };
    // The top byte of 0x80 or more gives a negative count; it never stops the decoding.
    const Case cases[] = {{0x7FFFFFFF, 2'147'483'647},
                          {0x80000000, -2'147'483'647 - 1},
                          {0xFFFFFFFF, -1},
                          {0x01020304, 0x01020304}};
    // Each value goes through all the counts. 0x80000000 comes out as -2,147,483,648, the lowest
    // 32-bit number, and 0xFFFFFFFF as -1. The last case has four different bytes, so a wrong byte
    // order would show.
    for (const Case& c : cases) {
        Profile in;
        in.logins = c.sent;
        in.disconnects = c.sent;
        in.losses = c.sent;
        in.wins = c.sent;
        in.title = U("帮主");
        in.variant = QStringLiteral("20");
        in.userId = 77;
        const PlayerInfo p = Decode(ProfileFrame(in));
        EXPECT_EQ(p.Logins, c.read) << c.sent;
        EXPECT_EQ(p.Disconnects, c.read) << c.sent;
        EXPECT_EQ(p.Losses, c.read) << c.sent;
        EXPECT_EQ(p.Wins, c.read) << c.sent;
        // The fields after the counts are read all the same.
        EXPECT_EQ(p.Title, U("帮主")) << c.sent;
        EXPECT_EQ(p.VoiceVariant, QStringLiteral("20")) << c.sent;
        EXPECT_EQ(p.UserId, 77.0) << c.sent;
    }
}

}  // namespace
}  // namespace tovrak
