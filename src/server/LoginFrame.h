// The login frame (command 18) that opens a session with the game server: the account name and the
// lobby's login key, one byte per character, at fixed places.
#pragma once

#include <QByteArray>
#include <QString>

#include "state/ServerFrame.h"

namespace tovrak {

inline constexpr int LoginAccountAt = 16;
inline constexpr int LoginKeyAt = 32;
inline constexpr int LoginAccountMax = LoginKeyAt - LoginAccountAt;  // 16 bytes, up to the key
inline constexpr int LoginKeyMax = FrameAt::Session - LoginKeyAt;    // 228 bytes, up to the session stamp

// The text as one byte per character: RuntimeError when a character takes two bytes in the code page (or
// has no place in it at all). The error never quotes the text, which may be a secret.
QByteArray SingleByteText(const QString& text, const char* what);

// [2] = 0, [3] = 18, [14] = 1, the account from [16] and the key from [32], every other byte 0.
// RuntimeError for an account longer than 16 bytes or a key longer than 228, which would overwrite the key
// or the session stamp; the caller's error trap ends the program.
ServerFrame BuildLoginFrame(const QByteArray& account, const QByteArray& key);

}  // namespace tovrak
