// Command-20 profile frames for tests: every field a test may care about, with plain defaults for the rest.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "frames/FrameBuilder.h"
#include "protocol/ProfileDecoder.h"

namespace tovrak::test {

struct Profile {
    int seat = 0;  // byte [6]: a wind bit, 0 none yet, 15 the own profile without a wind
    QByteArray account = "player";
    QString nickname = QStringLiteral("player");
    QString face = QStringLiteral("m1");
    int sex = 1;
    QString location;
    std::uint64_t points = 0, credit = 0, coins = 1000;
    QString levelTitle;
    std::int64_t logins = 0, disconnects = 0, losses = 0, wins = 0;
    QString title;
    int ready = 0;
    QString dialect = QStringLiteral("00");
    QString variant = QStringLiteral("10");
    std::uint64_t userId = 0;
    std::int64_t wealth = 0;
    int diceRule = 0;
    int propsSwitch = 0;  // byte [255]: not 0 forbids props
};

// Text written in the test source (UTF-8), as the QString the client holds.
inline QString U(const char* s) {
    return QString::fromUtf8(s);
}

inline frames::FrameBuilder ProfileBuilder(const Profile& p) {
    frames::FrameBuilder b(20);
    b.Seat(p.seat)
        .Text(ProfileAt::Nickname, p.nickname)
        .Text(ProfileAt::Face, p.face)
        .U8(ProfileAt::Sex, p.sex)
        .Text(ProfileAt::Location, p.location)
        .LE64(ProfileAt::Points, p.points)
        .LE64(ProfileAt::Credit, p.credit)
        .LE64(ProfileAt::Coins, p.coins)
        .Text(ProfileAt::LevelTitle, p.levelTitle)
        .LE32(ProfileAt::Logins, p.logins)
        .LE32(ProfileAt::Disconnects, p.disconnects)
        .LE32(ProfileAt::Losses, p.losses)
        .LE32(ProfileAt::Wins, p.wins)
        .Bytes(ProfileAt::Account, p.account)
        .Text(ProfileAt::Title, p.title)
        .U8(ProfileAt::Ready, p.ready)
        .Text(ProfileAt::Dialect, p.dialect)
        .Text(ProfileAt::Variant, p.variant)
        .LE64(ProfileAt::UserId, p.userId)
        .LE32(ProfileAt::Wealth, p.wealth)
        .U8(ProfileAt::DiceRule, p.diceRule)
        .U8(ProfileAt::PropsSwitch, p.propsSwitch);
    return b;
}

inline ServerFrame ProfileFrame(const Profile& p) {
    return ProfileBuilder(p).Frame();
}

}  // namespace tovrak::test
