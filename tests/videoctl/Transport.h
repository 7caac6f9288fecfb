// A fixture for the transport control's tests: rendezvoussim on 127.0.0.1, controls on the manual clock with
// recorded message boxes, and what each control raised, as text.
#pragma once

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <memory>
#include <string>
#include <vector>

#include "Loopback.h"
#include "TestFrames.h"
#include "rendezvoussim/RendezvousSim.h"
#include "tembo/LongTimer.h"
#include "tembo/P2PSocket.h"
#include "tembo/PeerDatagrams.h"
#include "tembo/Seams.h"

namespace pellox::test {

// One control and everything it raised: "StateChange 2", "UserStateChange 1 15", "RateChange 1 8",
// "FormatChange 1 45" (the element count); frames and formats are kept whole.
struct Host {
    QPointer<P2PSocket> socket;
    std::vector<std::string> events;
    std::vector<QByteArray> frames;
    std::vector<ByteArray> formats;

    P2PSocket& operator*() const { return *socket; }
    P2PSocket* operator->() const { return socket.data(); }
    bool Saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

// A bare UDP socket on 127.0.0.1 that plays a peer or a relay byte by byte.
struct RawPeer {
    RawPeer() { EXPECT_TRUE(socket.bind(QHostAddress(QHostAddress::LocalHost), 0)); }
    std::uint16_t Port() const { return socket.localPort(); }
    // "name@127.0.0.1:port", as the server reports this socket.
    QByteArray Reported(const QByteArray& name) const {
        return name + "@127.0.0.1:" + QByteArray::number(Port());
    }
    void Send(const P2PSocket& to, const QByteArray& bytes) {
        socket.writeDatagram(bytes, QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(to.Port()));
    }
    // Everything that has reached the socket so far; loopback delivers as it sends, so nothing is on its way.
    std::vector<QByteArray> Drain() {
        while (socket.hasPendingDatagrams()) got.push_back(socket.receiveDatagram().data());
        return got;
    }
    int CountOf(std::uint8_t command) {
        int n = 0;
        for (const QByteArray& d : Drain()) n += !d.isEmpty() && static_cast<std::uint8_t>(d[0]) == command;
        return n;
    }

    QUdpSocket socket;
    std::vector<QByteArray> got;
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.Start()); }
    void TearDown() override { hosts_.clear(); }

    // A control with the sim as its server; it lives as long as the test.
    Host& NewHost() {
        auto host = std::make_unique<Host>();
        owned_.push_back(std::make_unique<P2PSocket>());
        P2PSocket* s = owned_.back().get();
        host->socket = s;
        s->SetServerHost(QStringLiteral("127.0.0.1"));
        s->SetServerPort(sim.Port());
        Host* h = host.get();
        QObject::connect(s, &P2PSocket::StateChange, [h](std::int16_t state) {
            h->events.push_back("StateChange " + std::to_string(state));
        });
        QObject::connect(s, &P2PSocket::UserStateChange, [h](std::int16_t index, std::int16_t state) {
            h->events.push_back("UserStateChange " + std::to_string(index) + " " + std::to_string(state));
        });
        QObject::connect(s, &P2PSocket::RateChange, [h](std::int16_t index, std::int16_t rate) {
            h->events.push_back("RateChange " + std::to_string(index) + " " + std::to_string(rate));
        });
        QObject::connect(s, &P2PSocket::FormatChange, [h](std::int16_t index, const ByteArray& data) {
            h->events.push_back("FormatChange " + std::to_string(index) + " " + std::to_string(data.Count()));
            h->formats.push_back(data);
        });
        QObject::connect(s, &P2PSocket::DataArrival, [h](std::int16_t index, const QByteArray& data) {
            h->events.push_back("DataArrival " + std::to_string(index) + " " + std::to_string(data.size()));
            h->frames.push_back(data);
        });
        hosts_.push_back(std::move(host));
        return *h;
    }

    // A control logged in to the sim under name.
    Host& LoggedIn(const QString& name) {
        Host& h = NewHost();
        h->Login(name);
        EXPECT_TRUE(PumpUntil([&] { return h->state(0) == 2; })) << name.toStdString();
        return h;
    }

    // alice, with a bare socket as her peer bob in slot 1, reached directly.
    Host& WithRawPeer(RawPeer& bob) {
        Host& a = LoggedIn(QStringLiteral("alice"));
        FromServer(a, datagrams::CallInfo(bob.Reported("bob")));
        EXPECT_TRUE(PumpUntil([&] { return bob.CountOf(datagrams::cmd::Hello) == 1; }));
        return a;
    }

    void FromServer(const Host& h, const QByteArray& bytes) { sim.SendTo(AddressOf(h), bytes); }

    // Where the sim sees a control.
    rendezvoussim::Address AddressOf(const Host& h) const {
        return {QHostAddress(QHostAddress::LocalHost), static_cast<std::uint16_t>(h.socket->Port())};
    }

    // Lets every datagram already sent to the sim arrive.
    void SettleServer() {
        const int seen = sim.MarkersSeen();
        sim.SendMarker();
        ASSERT_TRUE(PumpUntil([&] { return sim.MarkersSeen() > seen; }));
    }

    // A fresh start: capture controls on this thread remember when they last let a frame through.
    ManualClock clock{FreshClockStart()};
    RecordingMessageSink boxes;
    SeamsScope scope{{&clock, &boxes}};
    rendezvoussim::RendezvousSim sim;

private:
    std::vector<std::unique_ptr<Host>> hosts_;
    std::vector<std::unique_ptr<P2PSocket>> owned_;
};

}  // namespace pellox::test
