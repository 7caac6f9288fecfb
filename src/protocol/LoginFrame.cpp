// The login frame (command 18) that opens a session with the game server.
#include "protocol/LoginFrame.h"

#include <algorithm>

#include "platform/Gbk.h"
#include "platform/Runtime.h"
#include "protocol/Commands.h"

namespace tovrak {

QByteArray SingleByteText(const QString& text, const char* what) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString ch(text[i]);
        const QByteArray b = ToAnsi(ch);
        // The round trip catches a character that converts to one byte but comes back as a
        // different one, which the size test alone would let through.
        if (b.size() != 1 || FromAnsi(b) != ch)
            throw RuntimeError(std::string(what) + " holds a character that is not one byte");
        out.append(b);
    }
    return out;
}

ServerFrame BuildLoginFrame(const QByteArray& account, const QByteArray& key) {
    // Both lengths are checked before the copies, which have no bound of their own. A full 16-byte
    // account fills [16..31] with no zero before the key; a full 228-byte key ends at [259].
    if (account.size() > LoginAccountMax) throw RuntimeError("account name longer than 16 bytes");
    if (key.size() > LoginKeyMax) throw RuntimeError("login key longer than 228 bytes");
    ServerFrame f{};
    f[FrameAt::CodeHigh] = 0;
    f[FrameAt::Code] = ByteOf(Command::Login);
    f[14] = 1;
    std::copy(account.begin(), account.end(), f.begin() + LoginAccountAt);
    std::copy(key.begin(), key.end(), f.begin() + LoginKeyAt);
    return f;
}

void MakeReconnectRequest(ServerFrame& frame, const std::array<std::uint8_t, 2>& session,
                          std::uint32_t tableId) {
    frame[FrameAt::Code] = ByteOf(Command::Reconnect);
    frame[FrameAt::Session] = session[0];
    frame[FrameAt::Session + 1] = session[1];
    // Lowest byte first: table 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        frame[static_cast<std::size_t>(FrameAt::TableId + i)] = static_cast<std::uint8_t>(tableId >> (8 * i));
}

// Only the code byte changes, so the account and key that BuildLoginFrame wrote go out again.
void MakeLoginRequest(ServerFrame& frame) {
    frame[FrameAt::Code] = ByteOf(Command::Login);
}

}  // namespace tovrak
