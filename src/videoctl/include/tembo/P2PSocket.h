// P2PSocket: the peer transport control, an object with no picture whose members and events a host uses to
// exchange frames, the video format and the frame rate with peers over UDP.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

#include "tembo/Pellox.h"
#include "tembo/Seams.h"

namespace pellox {

// The library has no UDP endpoint, so this control reaches no server and no peer: localip, UserID, state,
// Login, UserExit, Connect, Quit, MakeFormat, MakeRate and SendFrame throw TemboError(NotAvailable) and
// no event is raised. ServerHost, ServerPort, Port and UserCount are kept as written.
class TEMBO_EXPORT P2PSocket : public QObject {
    Q_OBJECT
public:
    // Takes its message sink from CurrentSeams(). No server, port 0, UserCount 6.
    explicit P2PSocket(QObject* parent = nullptr);
    ~P2PSocket() override;

    QString ServerHost() const { return serverHost_; }
    void SetServerHost(const QString& host) { serverHost_ = host; }
    std::int32_t ServerPort() const { return serverPort_; }
    void SetServerPort(std::int32_t port) { serverPort_ = port; }
    QString LocalHostName() const;
    std::int32_t Port() const { return port_; }
    void SetPort(std::int32_t port) { port_ = port; }
    QString localip() const;
    // 1 to 6 is stored; any other value shows the message "用户数目超过限制!!!" and changes nothing.
    std::int16_t UserCount() const { return userCount_; }
    void SetUserCount(std::int16_t count);
    QString UserID(std::int16_t I) const;
    std::int16_t state(std::int16_t I) const;

    void Login(const QString& UserID);
    std::int16_t UserExit();
    void Connect(std::int16_t I, const QString& UserID);
    void Quit(std::int16_t I);
    void MakeFormat(std::int16_t uindex, const ByteArray& data);
    void MakeRate(std::int16_t uindex, std::int16_t rate);
    void SendFrame(std::int16_t uindex, const ByteArray& data);

signals:
    // A whole frame from the peer in slot index, as plain bytes: every byte is the frame.
    void DataArrival(std::int16_t index, const QByteArray& data);
    void StateChange(std::int16_t state);
    void UserStateChange(std::int16_t index, std::int16_t state);
    void FormatChange(std::int16_t index, const pellox::ByteArray& data);
    void RateChange(std::int16_t index, std::int16_t rate);

private:
    Seams seams_;
    QString serverHost_;
    std::int32_t serverPort_ = 0;
    std::int32_t port_ = 0;
    std::int16_t userCount_ = 6;
};

}  // namespace pellox
