// P2PSocket's frame transfer: the video format, the frame rate and whole frames cut into fragments of at
// most 1350 bytes on the sending side, and put together again on the receiving side.
#include <QPointer>

#include "tembo/P2PSocket.h"

namespace pellox {

namespace dg = datagrams;

namespace {

// The receiver keeps this many fragments of a frame.
constexpr int MostFragments = 20;

}  // namespace

void P2PSocket::MakeFormat(std::int16_t uindex, const ByteArray& data) {
    CheckSlot(uindex, "MakeFormat");
    if (users_[0].UserName.isEmpty()) return;
    const QByteArray& elements = data.Elements();
    if (elements.isEmpty() || elements.size() > 0x10000)
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("P2PSocket.MakeFormat: a format holds 1 to 65,536 elements, not %1")
                             .arg(elements.size()));
    SendToPeer(uindex, dg::FormatInfo(users_[0].UserName, elements));
}

void P2PSocket::MakeRate(std::int16_t uindex, std::int16_t rate) {
    CheckSlot(uindex, "MakeRate");
    if (rate < 0 || rate > 255)
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("P2PSocket.MakeRate: a rate is 0 to 255, not %1").arg(rate));
    if (users_[0].UserName.isEmpty()) return;
    SendToPeer(uindex, dg::RateInfo(users_[0].UserName, static_cast<std::uint8_t>(rate)));
}

void P2PSocket::SendFrame(std::int16_t uindex, const ByteArray& data) {
    CheckSlot(uindex, "SendFrame");
    if (users_[0].UserName.isEmpty()) return;
    const QByteArray& frame = data.Elements();
    const qsizetype count = (frame.size() + dg::FragmentDataSize - 1) / dg::FragmentDataSize;
    PeerRecord& user = users_[static_cast<std::size_t>(uindex)];
    if (user.FrameSeq == INT16_MAX)
        throw TemboError(
            ErrorKind::Overflow,
            QStringLiteral("P2PSocket.SendFrame: 32,767 frames went to slot %1; reset it").arg(uindex));
    ++user.FrameSeq;
    if (count > 255)
        throw TemboError(
            ErrorKind::Overflow,
            QStringLiteral("P2PSocket.SendFrame: %1 bytes need more than 255 fragments").arg(frame.size()));
    const auto seq = static_cast<std::uint16_t>(user.FrameSeq);
    // Where the fragments go is read once for the frame, not once for each of them; a fragment, in its
    // envelope too, is far below the relay's limit.
    const std::optional<dg::Endpoint> to =
        user.Relayed ? Resolve(user.RelayHost, user.RelayPort) : Resolve(user.DirectHost, user.DirectPort);
    if (!to || count == 0) return;
    EnsureBound();
    for (qsizetype i = 1; i <= count; ++i) {
        const qsizetype offset = (i - 1) * dg::FragmentDataSize;
        const QByteArrayView part = QByteArrayView(frame).sliced(
            offset, std::min<qsizetype>(dg::FragmentDataSize, frame.size() - offset));
        const QByteArray fragment = dg::FrameFragment(seq, static_cast<std::uint8_t>(count),
                                                      static_cast<std::uint8_t>(i), users_[0].UserName, part);
        winsock1_.writeDatagram(user.Relayed ? dg::RelayEnvelope(user.UserName, fragment) : fragment,
                                to->address, to->port);
    }
}

void P2PSocket::OnFrameFragment(QByteArrayView payload) {
    std::optional<dg::FragmentFields> f = dg::ReadFrameFragment(payload);
    if (!f) return;
    const int slot = FindPeer(f->name);
    if (slot <= 0) return;
    FrameReassembly& r = frames_[static_cast<std::size_t>(slot)];
    // No sender numbers a frame above 32767, and a fragment numbered 0, of a frame of 0 fragments or beyond
    // its frame's count would complete a frame with bytes that never belonged to it.
    if (f->seq > INT16_MAX || f->seq < r.LastSeq || f->index == 0 || f->count == 0 || f->index > f->count)
        return;
    const auto seq = static_cast<std::int16_t>(f->seq);
    if (f->count == 1) {
        // The frame in progress is given up: its later fragments are older than this one.
        if (seq > r.LastSeq) r.FragmentCount = 0;
        r.LastSeq = seq;
        emit DataArrival(static_cast<std::int16_t>(slot), f->data);
        return;
    }
    if (seq == r.LastSeq) {
        // A fragment that does not agree with the frame in progress belongs to no frame this side knows.
        if (f->count != r.FragmentCount) return;
    } else {
        r.Received.fill(false);
        r.ReceivedCount = 0;
        r.FragmentCount = 0;
    }
    if (f->index > MostFragments) return;
    r.Fragments[f->index] = std::move(f->data);
    if (!r.Received[f->index]) {
        r.Received[f->index] = true;
        ++r.ReceivedCount;
    }
    r.FragmentCount = f->count;
    r.LastSeq = seq;
    if (r.ReceivedCount < r.FragmentCount) return;
    r.ReceivedCount = 0;
    qsizetype size = 0;
    for (int i = 1; i <= r.FragmentCount; ++i) size += r.Fragments[static_cast<std::size_t>(i)].size();
    QByteArray frame;
    if (size > 0) frame.reserve(size);
    for (int i = 1; i <= r.FragmentCount; ++i) frame += r.Fragments[static_cast<std::size_t>(i)];
    emit DataArrival(static_cast<std::int16_t>(slot), frame);
}

void P2PSocket::OnFormatInfo(QByteArrayView payload) {
    const std::optional<dg::FormatFields> format = dg::ReadFormatInfo(payload);
    if (!format) return;
    const int slot = FindPeer(format->name);
    if (slot < 1) return;
    emit FormatChange(static_cast<std::int16_t>(slot), ByteArray::FromElements(format->elements));
}

void P2PSocket::OnRateInfo(QByteArrayView payload) {
    const std::optional<dg::RateFields> rate = dg::ReadRateInfo(payload);
    if (!rate) return;
    const int slot = FindPeer(rate->name);
    if (slot < 1) return;
    emit RateChange(static_cast<std::int16_t>(slot), rate->rate);
}

}  // namespace pellox
