// P2PSocket: the peer transport control. Without a UDP endpoint it reaches nobody; it keeps its server,
// port and user count.
#include "tembo/P2PSocket.h"

#include <QHostInfo>

#include "ControlSupport.h"

namespace pellox {

namespace {

[[noreturn]] void NoEndpoint(const char* member) {
    throw TemboError(
        ErrorKind::NotAvailable,
        QStringLiteral("P2PSocket.%1: the library has no UDP endpoint to reach peers with").arg(member));
}

}  // namespace

P2PSocket::P2PSocket(QObject* parent) : QObject(parent), seams_(CurrentSeams()) {
    AddLiveControl();
}

P2PSocket::~P2PSocket() {
    RemoveLiveControl();
}

QString P2PSocket::LocalHostName() const {
    return QHostInfo::localHostName();
}

QString P2PSocket::localip() const {
    NoEndpoint("localip");
}

void P2PSocket::SetUserCount(std::int16_t count) {
    if (count < 1 || count > 6) {
        seams_.messages->Show(QStringLiteral("用户数目超过限制!!!"), ApplicationTitle, MessageIcon::None);
        return;
    }
    userCount_ = count;
}

QString P2PSocket::UserID(std::int16_t) const {
    NoEndpoint("UserID");
}

std::int16_t P2PSocket::state(std::int16_t) const {
    NoEndpoint("state");
}

void P2PSocket::Login(const QString&) {
    NoEndpoint("Login");
}

std::int16_t P2PSocket::UserExit() {
    NoEndpoint("UserExit");
}

void P2PSocket::Connect(std::int16_t, const QString&) {
    NoEndpoint("Connect");
}

void P2PSocket::Quit(std::int16_t) {
    NoEndpoint("Quit");
}

void P2PSocket::MakeFormat(std::int16_t, const ByteArray&) {
    NoEndpoint("MakeFormat");
}

void P2PSocket::MakeRate(std::int16_t, std::int16_t) {
    NoEndpoint("MakeRate");
}

void P2PSocket::SendFrame(std::int16_t, const ByteArray&) {
    NoEndpoint("SendFrame");
}

}  // namespace pellox
