// Tembo: the capture control. Without a frame source it never has a capture window; it keeps its
// properties and reports its mouse events in twips.
#include "tembo/Tembo.h"

#include "ControlSupport.h"

namespace pellox {

namespace {

// Frames per second let through, shared by every capture control of the thread; each new one sets it to 8.
thread_local std::int16_t frameRate = 8;

[[noreturn]] void NoCodec(const char* member) {
    throw TemboError(
        ErrorKind::NotAvailable,
        QStringLiteral("Tembo.%1: the library has no frame path to run a frame through").arg(member));
}

}  // namespace

Tembo::Tembo(QWidget* parent) : ControlWidget(parent) {
    SetUpVideoControl(*this, QStringLiteral("Tembo"));
    frameRate = 8;
    AddLiveControl();
}

Tembo::~Tembo() {
    RemoveLiveControl();
}

// The members below act on the capture window, which this control never has: failures and no effect.

void Tembo::CallDlg() {}

std::int16_t Tembo::Init() {
    return 1;
}

void Tembo::Destroy() {}

std::int16_t Tembo::StartCapture() {
    return 1;
}

void Tembo::StopCapture() {}

void Tembo::ReSize() {}

void Tembo::zoom(float) {}

ByteArray Tembo::BitmapFormat() const {
    return ByteArray();
}

std::int32_t Tembo::Width() const {
    return width() * 15;
}

void Tembo::SetWidth(std::int32_t twips) {
    resize(PixelsOfTwips(twips, "Tembo.Width"), height());
}

std::int32_t Tembo::Height() const {
    return height() * 15;
}

void Tembo::SetHeight(std::int32_t twips) {
    resize(width(), PixelsOfTwips(twips, "Tembo.Height"));
}

std::int16_t Tembo::rate() const {
    return frameRate;
}

void Tembo::SetRate(std::int16_t fps) {
    frameRate = fps;
}

void Tembo::SetAutoResize(bool on) {
    if (on == autoResize_) return;
    autoResize_ = on;
    StopCapture();
    StartCapture();
}

void Tembo::SetZoomFactor(std::int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw TemboError(ErrorKind::Overflow,
                         QStringLiteral("Tembo.ZoomFactor: %1 does not fit 16 bits").arg(value));
    zoomFactor_ = static_cast<std::int16_t>(value);
}

void Tembo::CallFrame(const ByteArray&) {
    NoCodec("CallFrame");
}

void Tembo::CallNewFrame(const ByteArray&, const ByteArray&) {
    NoCodec("CallNewFrame");
}

}  // namespace pellox
