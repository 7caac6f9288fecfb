// The login frame (command 18) that opens a session with the game server: the account name and the
// lobby's login key, one byte per character, at fixed places; and the same frame turned into the reconnect
// request and back.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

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

// The login frame becomes the reconnect request: command 28, the session stamp at [260..261] and the table
// number, little-endian, at [268..271]; the account and key stay.
void MakeReconnectRequest(ServerFrame& frame, const std::array<std::uint8_t, 2>& session,
                          std::uint32_t tableId);

// A reconnect request becomes a login again (command 18); its session bytes and table number stay where they
// were written.
void MakeLoginRequest(ServerFrame& frame);

}  // namespace tovrak
