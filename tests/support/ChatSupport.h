// What the chat tests share: the chat frame a client at the table sends, the phrase file beside the program,
// and the player's own voice on a fake sound device.
#pragma once

#include <algorithm>
#include <cstdint>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "chat/PhraseFile.h"
#include "client/Client.h"
#include "platform/Gbk.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "sound/SoundPlayback.h"
#include "support/FakeAudioDevice.h"
#include "table/TableModel.h"

namespace tovrak::test {

// East's line with its list, target, voice mark and number, and the session stamp 0x12 0x34 the scripted
// tables hand out.
inline ServerFrame ChatFrame(std::int16_t list, std::int16_t target, std::int16_t voiceMark,
                             std::int16_t number, const QString& line) {
    CommandRecord r;
    r.Code = CodeOf(Command::ChatLine);
    r.Seat = Wind::East;
    r.Data = {list, target, voiceMark, number};
    ServerFrame f = PackRecord(r);
    const QByteArray text = ToAnsi(line);
    std::copy(text.begin(), text.end(), f.begin() + FrameAt::ChatText);
    f[FrameAt::Session] = 0x12;
    f[FrameAt::Session + 1] = 0x34;
    return f;
}

// The quick phrases, as INI text, written in GBK to the phrase file in the program folder.
inline bool WritePhraseFile(const Client& c, const QString& ini) {
    QFile f(c.rt.programFolder + QStringLiteral("/") + QString::fromLatin1(PhraseFileName));
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(ToAnsi(ini)) >= 0;
}

// Sound on, and the player (dialect 00, variant 1, a man's voice) speaking from /voices/ on `audio`, which
// has only `clip` there.
inline void GiveOwnVoice(Client& c, FakeAudio& audio, const QString& clip) {
    c.sound.SoundOn = true;
    c.sound.VoiceFolder = QStringLiteral("/voices/");
    PlayerInfo& own = c.link.PlayerInfo[0];
    own.DialectCode = QStringLiteral("00");
    own.VoiceVariant = QStringLiteral("1");
    own.Sex = 1;
    own.VoiceSex = 3;
    audio.files.insert(QStringLiteral("/voices/") + clip);
    InitSound(c.sound, audio.Factory());
}

}  // namespace tovrak::test
