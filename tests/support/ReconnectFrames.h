// The reconnect request the client sends at the tests' scripted tables, written out byte by byte, so the
// tests that look for it do not take the client's own builder on trust.
#pragma once

#include <QByteArray>

#include "protocol/LoginFrame.h"
#include "state/ServerFrame.h"

namespace tovrak::test {

// The log-in frame of ACCOUNT and KEY turned into command 28, with the session bytes 0x12 0x34 the scripts
// hand out and table number 0x180, little-endian at 268.
inline ServerFrame ScriptedReconnectFrame(const QByteArray& account, const QByteArray& key) {
    ServerFrame f = BuildLoginFrame(account, key);
    f[3] = 28;
    f[260] = 0x12;
    f[261] = 0x34;
    f[268] = 0x80;
    f[269] = 0x01;
    return f;
}

}  // namespace tovrak::test
