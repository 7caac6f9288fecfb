// How a host wires the three controls into one video path: capture to transport on the sending side,
// transport to display on the receiving side.
#include "tembodemo/VideoPath.h"

#include <QObject>

#include "tembo/P2PSocket.h"
#include "tembo/Sorvel.h"
#include "tembo/Tembo.h"

namespace tembodemo {

using namespace pellox;

void SendCapture(Tembo& capture, P2PSocket& socket, std::int16_t slot) {
    const auto reached = [slot](std::int16_t state) {
        return state == ReachedDirectly || state == ReachedThroughRelay;
    };
    QObject::connect(&socket, &P2PSocket::UserStateChange, &capture,
                     [&capture, &socket, slot, reached](std::int16_t index, std::int16_t state) {
                         if (index != slot || !reached(state)) return;
                         socket.MakeFormat(slot, capture.BitmapFormat());
                         socket.MakeRate(slot, capture.rate());
                     });
    QObject::connect(&capture, &Tembo::Frame, &socket, [&socket, slot, reached](const ByteArray& frame) {
        // Frames before the peer is reached have nowhere to go.
        if (reached(socket.state(slot))) socket.SendFrame(slot, frame);
    });
}

void ShowPeer(P2PSocket& socket, std::int16_t slot, Sorvel& display) {
    QObject::connect(&socket, &P2PSocket::FormatChange, &display,
                     [&display, slot](std::int16_t index, const ByteArray& format) {
                         if (index == slot) display.StartDecompress(format);
                     });
    QObject::connect(&socket, &P2PSocket::DataArrival, &display,
                     [&display, slot](std::int16_t index, const QByteArray& frame) {
                         if (index == slot) display.Frame(frame);
                     });
}

}  // namespace tembodemo
