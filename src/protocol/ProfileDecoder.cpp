// The player profile decoder: the three kinds of text field, the 64-bit amounts and the 32-bit counts of a
// Command::PlayerProfile frame, decoded into a PlayerInfo record, and the whole frame into a DecodedProfile.
#include "protocol/ProfileDecoder.h"

#include "platform/Gbk.h"

namespace tovrak {

namespace {

QString Unit(const std::uint8_t* bytes, int size) {
    return FromAnsi(QByteArrayView(reinterpret_cast<const char*>(bytes), size));
}

// One character per byte, up to the first zero byte.
QString SingleByteText(const ServerFrame& f, int offset, int width) {
    QString text;
    for (int i = offset; i < offset + width && f[i] != 0; ++i) text += Unit(&f[i], 1);
    return text;
}

// A lead byte takes the next byte with it, even a zero one; only in the field's last place does it stand
// alone.
QString DoubleByteAwareText(const ServerFrame& f, int offset, int width) {
    QString text;
    const int end = offset + width;
    int i = offset;
    while (i < end && f[i] != 0) {
        const int size = IsLeadByte(f[i]) && i + 1 < end ? 2 : 1;
        text += Unit(&f[i], size);
        i += size;
    }
    return text;
}

// Two bytes at a time from every even place, whatever the first byte is; only a zero first byte ends the
// field. A zero second byte is no character of its own.
QString PairedText(const ServerFrame& f, int offset, int width) {
    QString text;
    for (int i = offset; i + 1 < offset + width && f[i] != 0; i += 2)
        text += Unit(&f[i], f[i + 1] != 0 ? 2 : 1);
    return text;
}

}  // namespace

double Unsigned64(const ServerFrame& f, int offset) {
    double v = 0;
    for (int i = offset + 7; i >= offset; --i) v = v * 256 + f[i];
    return v;
}

QByteArray ProfileAccount(const ServerFrame& frame) {
    return FieldBytes(&frame[ProfileAt::Account], ProfileAt::AccountBytes);
}

std::int32_t ProfileCount(const ServerFrame& f, int offset) {
    const std::uint32_t bits = f[offset] | f[offset + 1] << 8 | f[offset + 2] << 16 |
                               static_cast<std::uint32_t>(f[offset + 3]) << 24;
    return static_cast<std::int32_t>(bits);
}

void ReadPlayerInfo(PlayerInfo& record, const ServerFrame& f) {
    // Built whole before it replaces the seat's record, so a reader never sees half a profile.
    PlayerInfo p;
    p.Account = ProfileAccount(f);
    p.Nickname = DoubleByteAwareText(f, ProfileAt::Nickname, ProfileAt::NicknameBytes);
    p.Face = SingleByteText(f, ProfileAt::Face, ProfileAt::FaceBytes);
    if (p.Face.isEmpty()) p.Face = QString::fromLatin1(DefaultFace);
    p.Sex = f[ProfileAt::Sex];
    p.PlayerLocation = PairedText(f, ProfileAt::Location, ProfileAt::LocationBytes);
    p.Points = Unsigned64(f, ProfileAt::Points);
    p.Credit = Unsigned64(f, ProfileAt::Credit);
    p.Coins = Unsigned64(f, ProfileAt::Coins);
    p.LevelTitle = PairedText(f, ProfileAt::LevelTitle, ProfileAt::LevelTitleBytes);
    p.Logins = ProfileCount(f, ProfileAt::Logins);
    p.Disconnects = ProfileCount(f, ProfileAt::Disconnects);
    p.Losses = ProfileCount(f, ProfileAt::Losses);
    p.Wins = ProfileCount(f, ProfileAt::Wins);
    p.Title = PairedText(f, ProfileAt::Title, ProfileAt::TitleBytes);
    p.DialectCode = SingleByteText(f, ProfileAt::Dialect, ProfileAt::DialectBytes);
    p.VoiceVariant = SingleByteText(f, ProfileAt::Variant, ProfileAt::VariantBytes);
    p.UserId = Unsigned64(f, ProfileAt::UserId);
    p.VoiceSex = record.VoiceSex;
    record = std::move(p);
}

DecodedProfile ReadProfile(const ServerFrame& f, std::uint8_t seatByte) {
    DecodedProfile d;
    d.Seat = seatByte & 15;
    ReadPlayerInfo(d.Info, f);
    d.Ready = f[ProfileAt::Ready] == 1;
    d.Wealth = static_cast<std::uint32_t>(ProfileCount(f, ProfileAt::Wealth));
    d.DiceRule = f[ProfileAt::DiceRule] != 0;
    d.PropsAllowed = f[ProfileAt::PropsSwitch] == 0;
    return d;
}

DecodedProfile DecodePlayerProfile(const ServerFrame& frame) {
    return ReadProfile(frame, frame[FrameAt::Seat]);
}

}  // namespace tovrak
