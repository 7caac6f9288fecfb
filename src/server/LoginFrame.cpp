// The login frame (command 18) that opens a session with the game server.
#include "server/LoginFrame.h"

#include <algorithm>

#include "platform/Gbk.h"
#include "platform/Runtime.h"
#include "server/Commands.h"

namespace tovrak {

// Turns text into single code-page bytes, and lays an account and a key into a zeroed login frame
// at fixed offsets. The builder takes finished bytes and checks only their lengths.
QByteArray SingleByteText(const QString& text, const char* what) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString ch(text[i]);
        const QByteArray b = ToAnsi(ch);
        // Converting back catches a character that the code page replaces with a one-byte
        // substitute, which the size test alone would let through.
        if (b.size() != 1 || FromAnsi(b) != ch)
            throw RuntimeError(std::string(what) + " holds a character that is not one byte");
        out.append(b);
    }
    return out;
}

ServerFrame BuildLoginFrame(const QByteArray& account, const QByteArray& key) {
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

}  // namespace tovrak
