// The fuzz entry of the transport control's receive path: a logged-in control with a few users takes
// arbitrary datagrams from arbitrary sources, and its tables are checked after each.
#include "DatagramFuzz.h"

#include <QHostAddress>

#include "tembo/P2PSocket.h"
#include "tembo/PeerDatagrams.h"
#include "tembo/Seams.h"

namespace pellox::test {

namespace {

namespace dg = datagrams;

// Plays a byte string as a session against one control: it logs in, gets three named peers, and
// then each record becomes either a step of the clock or one datagram with a chosen sender.
// Addresses inside a datagram are rewritten before delivery. After the set-up and after each
// record the control's slots, links and frame counters are checked, and the first broken rule ends
// the run as text. An empty string means the whole input was played.
const QHostAddress Loopback(QHostAddress::LocalHost);
constexpr std::uint16_t ServerPort = 9;
constexpr std::uint16_t StrangerPort = 1;

// A peer address off this machine becomes 127.0.0.1 with the same name and port.
QByteArray KeptOnThisMachine(QByteArray datagram) {
    if (datagram.size() < 2) return datagram;
    const auto command = static_cast<std::uint8_t>(datagram[0]);
    if (command != dg::cmd::CallInfo && command != dg::cmd::IncomingCall) return datagram;
    const std::optional<dg::PeerAddress> peer = dg::ReadPeerAddress(QByteArrayView(datagram).sliced(1));
    if (!peer) return datagram;
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(peer->host)) || address.isLoopback()) return datagram;
    QByteArray text = peer->name + "@127.0.0.1:" + QByteArray::number(peer->port);
    return QByteArray(1, static_cast<char>(command)) + text;
}

// Slot 0 has its own range of states, 0 to 2; slots 1 to 6 share another set and also have rules
// for names. Link modes and fragment counts are checked for all seven.
std::string CheckTables(const P2PSocket& s) {
    const std::int16_t own = s.User(0).UserState;
    if (own < 0 || own > 2) return "slot 0 is in state " + std::to_string(own);
    for (int i = 0; i <= 6; ++i) {
        if (s.LinkMode(i) < 0 || s.LinkMode(i) > 4)
            return "link " + std::to_string(i) + " has an unknown mode";
        const FrameReassembly& r = s.Frames(i);
        if (r.ReceivedCount < 0 || r.ReceivedCount > 20 || r.FragmentCount < 0 || r.FragmentCount > 255)
            return "slot " + std::to_string(i) + " counts its fragments wrong";
        if (i == 0) continue;
        const std::int16_t st = s.User(i).UserState;
        if (st != 0 && st != 1 && st != 10 && st != 11 && st != 14 && st != 15)
            return "slot " + std::to_string(i) + " is in state " + std::to_string(st);
        if (st == 0 && !s.User(i).UserName.isEmpty()) return "free slot " + std::to_string(i) + " has a name";
        // An occupied slot may have no name, so only a name that is present is measured.
        if (!s.User(i).UserName.isEmpty() && !dg::NameFits(s.User(i).UserName))
            return "slot " + std::to_string(i) + " holds a name that does not fit";
    }
    return {};
}

}  // namespace

std::string FuzzDatagrams(const std::uint8_t* data, std::size_t size) {
    ManualClock clock;
    RecordingMessageSink boxes;
    // Stands after the clock and sink and before the control, so the control is destroyed first,
    // while the seams are still in place.
    SeamsScope scope{{&clock, &boxes}};
    P2PSocket control;
    control.SetServerHost(QStringLiteral("127.0.0.1"));
    control.SetServerPort(ServerPort);
    control.Login(QStringLiteral("me"));
    control.ReceiveDatagram(dg::LoginAccepted(), Loopback, ServerPort);
    control.ReceiveDatagram(dg::IncomingCall("alice@127.0.0.1:4001"), Loopback, ServerPort);
    control.ReceiveDatagram(dg::IncomingCall("bob@127.0.0.1:4002"), Loopback, ServerPort);
    control.Connect(3, QStringLiteral("carol"));
    if (std::string broken = CheckTables(control); !broken.empty()) return "set-up: " + broken;

    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t source = data[at];
        // A record that claims 200 bytes with 5 left delivers those 5. The loop condition keeps
        // the subtraction from wrapping.
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const auto* bytes = reinterpret_cast<const char*>(data + at + 2);
        at += 2;
        if (source == 0xFF) {
            // The position is already past the header, so this reads the length byte itself, not
            // the clamped length: 0xFF 5 moves the clock 500 ms, and the next record follows at
            // once.
            clock.Advance(static_cast<std::int64_t>(data[at - 1]) * 100);
        } else {
            std::uint16_t port = StrangerPort;
            QHostAddress from = Loopback;
            if (source <= 1) {
                port = ServerPort;
            } else if (source <= 7) {
                // Looked up at delivery, so an address changed by an earlier record is the one
                // used. Source 2 is slot 1, source 7 slot 6.
                const PeerRecord& user = control.User(source - 1);
                QHostAddress direct;
                if (direct.setAddress(user.DirectHost) && user.DirectPort > 0) {
                    from = direct;
                    port = static_cast<std::uint16_t>(user.DirectPort);
                }
            }
            control.ReceiveDatagram(KeptOnThisMachine(QByteArray(bytes, static_cast<qsizetype>(length))),
                                    from, port);
            at += length;
        }
        if (std::string broken = CheckTables(control); !broken.empty()) return broken;
    }
    return {};
}

}  // namespace pellox::test
