// Sorvel: the display control. Shows the JPEG or raw frames a host passes to it, saves what it shows, and
// reports its mouse events in twips.
#include "tembo/Sorvel.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>

#include "ControlSupport.h"
#include "RawFrames.h"
#include "tembo/DibSection.h"
#include "tembo/JpegCodec.h"

namespace pellox {

Sorvel::Sorvel(QWidget* parent)
    : ControlWidget(parent),
      seams_(CurrentSeams()),
      caption_(SetUpVideoControl(*this, QStringLiteral("Sorvel"))) {
    AddLiveControl();
}

Sorvel::~Sorvel() {
    RemoveLiveControl();
}

void Sorvel::StartDecompress(const ByteArray& VFormat) {
    const std::int32_t count = std::clamp<std::int32_t>(VFormat.UBound(), 0, 44);
    std::memcpy(displayFormat_.data(), VFormat.Elements().constData(), static_cast<std::size_t>(count));
}

void Sorvel::StopDecompress() {}

void Sorvel::Frame(const ByteArray& VData) {
    ShowFrame(QByteArrayView(VData.Elements()).first(std::max<std::int32_t>(VData.UBound(), 0)));
}

void Sorvel::Frame(const QByteArray& VData) {
    ShowFrame(VData);
}

void Sorvel::ShowFrame(QByteArrayView frame) {
    if (firstFrame_) {
        caption_->hide();
        firstFrame_ = false;
    }
    if (userJpg_)
        ShowJpegFrame(frame);
    else
        ShowDibFrame(frame);
}

void Sorvel::ShowJpegFrame(QByteArrayView frame) {
    cDIBSection dib;
    LoadJpegFromPtr(dib, reinterpret_cast<const std::uint8_t*>(frame.data()),
                    static_cast<std::int32_t>(std::min<qsizetype>(frame.size(), INT32_MAX)),
                    *seams_.messages);
    SetPicture(autoResize_ ? dib.GetStretchPicture(width(), height()) : dib.GetPicture());
}

// Raw frames are never stretched.
void Sorvel::ShowDibFrame(QByteArrayView frame) {
    cDIBSection dib;
    DibFromRawFrame(dib, displayFormat_, frame);
    SetPicture(dib.GetPicture());
}

void Sorvel::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void Sorvel::Clear() {
    SetPicture(QImage());
}

void Sorvel::SaveImage(const QString& filename) {
    if (filename.isEmpty()) return;
    // Whether the file could be written is not reported: the host gets no error from saving.
    try {
        grab().save(filename, "BMP");
    } catch (...) {
    }
}

void Sorvel::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace pellox
