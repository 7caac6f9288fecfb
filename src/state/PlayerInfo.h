// The per-seat player profile record, as the server describes each player in command 20. ReadPlayerInfo
// (ProfileDecoder.h) fills it; the chat display reads the own nickname from here.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tovrak {

struct PlayerInfo {
    QString Nickname;
    QString Face;          // "m" or "w" followed by the avatar number
    std::uint8_t Sex = 0;  // 0 female, 1 male
    QString PlayerLocation;
    double Points = 0;  // unsigned 64-bit counts, exact up to 2^53
    double Credit = 0;
    double Coins = 0;
    QString LevelTitle;
    std::int32_t Logins = 0;
    std::int32_t Disconnects = 0;
    std::int32_t Losses = 0;
    std::int32_t Wins = 0;
    QByteArray Account;  // raw bytes: compared byte for byte with the names in frames
    QString Title;
    QString DialectCode;  // "00" standard voice set, "27" regional
    QString VoiceVariant;
    std::uint8_t VoiceSex = 0;  // 2 female voice, 3 male voice
    double UserId = 0;
};

}  // namespace tovrak
