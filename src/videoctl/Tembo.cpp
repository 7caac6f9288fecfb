// Tembo: the capture control. Connects a frame source, shows its preview in the capture window, and runs
// each frame through the rate limit, the change detector and the JPEG encoder into Frame events.
#include "tembo/Tembo.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

#include "ControlSupport.h"
#include "RawFrames.h"
#include "tembo/ChangeCheck.h"
#include "tembo/JpegCodec.h"

namespace pellox {

namespace {

// Frames per second let through, shared by every capture control of the thread; each new one sets it to 8.
thread_local std::int16_t frameRate = 8;
// When the rate limit last let a frame through, on the clock of the control whose source delivered it.
thread_local std::int64_t lastFrameMs = 0;
// The capture control that receives the frames of every capture control of the thread: the one created
// last. Guarded, so frames for a destroyed one are dropped.
thread_local QPointer<Tembo> frameTarget;

constexpr int PreviewMs = 66;

// Whether a frame at nowMs comes too soon after the last one let through: less than 1 / frameRate
// seconds, in whole milliseconds so a clock that has run for days keeps its resolution. A reading before
// the last one (a control on another clock) starts the count again from it.
bool IsFrameTooSoon(std::int64_t nowMs) {
    if (nowMs >= lastFrameMs && (nowMs - lastFrameMs) * frameRate < 1'000) return true;
    lastFrameMs = nowMs;
    return false;
}

// The capture window: shows the latest frame of the source at the top-left, or scaled to the window.
class CaptureWindowWidget final : public QWidget {
public:
    explicit CaptureWindowWidget(QWidget* parent) : QWidget(parent) {
        // The control's own mouse events report what happens over the preview.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("captureWindow"));
    }

    void Show(QByteArrayView frame, const QByteArray& format) {
        frame_ = frame.toByteArray();
        std::memcpy(format_.data(), format.constData(), std::min<std::size_t>(44, format.size()));
        update();
    }
    void SetScaling(bool on) {
        scaling_ = on;
        update();
    }
    void Clear() {
        frame_.clear();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        cDIBSection dib;
        if (frame_.isEmpty() || !DibFromRawFrame(dib, format_, frame_)) return;
        QPainter painter(this);
        painter.drawImage(0, 0, scaling_ ? dib.GetStretchPicture(width(), height()) : dib.GetPicture());
    }

private:
    QByteArray frame_;
    FrameFormatBytes format_{};
    bool scaling_ = false;
};

}  // namespace

std::int32_t MicroSecPerFrame(std::int16_t rate) {
    if (rate <= 0) return 0;
    return static_cast<std::int32_t>(std::nearbyint(1'000'000.0 / rate));
}

Tembo::Tembo(QWidget* parent)
    : ControlWidget(parent),
      seams_(CurrentSeams()),
      sources_(CurrentFrameSources()),
      caption_(SetUpVideoControl(*this, QStringLiteral("Tembo"))) {
    frameRate = 8;
    frameTarget = this;
    AddLiveControl();
}

Tembo::~Tembo() {
    if (source_) source_->Close();
    RemoveLiveControl();
}

std::int16_t Tembo::Init() {
    auto* window = new CaptureWindowWidget(this);
    window->setGeometry(0, 0, width(), height());
    window->show();
    captureWindow_ = window;
    captureWindowMade_ = true;
    return 0;
}

void Tembo::Destroy() {
    StopCapture();
    delete captureWindow_.data();
}

std::int16_t Tembo::StartCapture() {
    try {
        return ConnectDriver(0) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

bool Tembo::ConnectDriver(int index) {
    if (!captureWindow_) return false;
    StopCapture();
    std::unique_ptr<FrameSource> source = sources_ ? sources_(index) : nullptr;
    if (!source || !source->Open()) return false;
    source_ = std::move(source);
    source_->RequestFormat(160, 120, 24);
    SetCaptureRate(frameRate);
    source_->OnFrame = [this](QByteArrayView frame) { OnSourceFrame(frame); };
    static_cast<CaptureWindowWidget*>(captureWindow_.data())->SetScaling(autoResize_);
    if (!source_->StartPreview(PreviewMs)) {
        source_->Close();
        source_.reset();
        return false;
    }
    // Only a source that delivers takes the caption's place.
    caption_->hide();
    ReSize();
    return true;
}

void Tembo::StopCapture() {
    if (!source_) return;
    source_->Close();
    source_.reset();
    if (captureWindow_) static_cast<CaptureWindowWidget*>(captureWindow_.data())->Clear();
}

void Tembo::SetCaptureRate(std::int16_t rate) {
    if (!captureWindow_) return;
    frameRate = rate;
    if (source_) source_->SetFrameInterval(MicroSecPerFrame(rate));
}

bool Tembo::StatusReadable() const {
    return captureWindow_ && source_;
}

QSize Tembo::ImageSize() const {
    const QByteArray format = source_->Format();
    FrameFormatBytes bytes{};
    std::memcpy(bytes.data(), format.constData(), std::min<std::size_t>(44, format.size()));
    const FrameFormatFields f = ReadFrameFormat(bytes);
    return QSize(f.width, f.height < 0 ? -f.height : f.height);
}

void Tembo::ReSize() {
    if (!captureWindow_) return;
    if (!autoResize_ && StatusReadable()) {
        const QSize image = ImageSize();
        SetWidth(image.width() * 15);
        SetHeight(image.height() * 15);
    }
    captureWindow_->resize(width(), height());
}

void Tembo::zoom(float beishu) {
    if (!StatusReadable()) return;
    const QSize image = ImageSize();
    captureWindow_->resize(static_cast<int>(std::nearbyint(image.width() * double{beishu})),
                           static_cast<int>(std::nearbyint(image.height() * double{beishu})));
    SetWidth(static_cast<std::int32_t>(std::nearbyint(double{beishu} * image.width() * 15)));
    SetHeight(static_cast<std::int32_t>(std::nearbyint(double{beishu} * image.height() * 15)));
}

void Tembo::CallDlg() {
    if (!StatusReadable()) return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Video format"));
    auto* list = new QListWidget(&dialog);
    const std::vector<QSize> sizes = source_->Sizes();
    const QSize now = ImageSize();
    for (const QSize& size : sizes) {
        list->addItem(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
        if (size == now) list->setCurrentRow(list->count() - 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // The source applies a size chosen with OK, as a driver's own dialog does; the answer is not examined
    // beyond that.
    if (dialog.exec() != QDialog::Accepted || !source_) return;
    const int row = list->currentRow();
    if (row >= 0 && row < static_cast<int>(sizes.size()))
        source_->RequestFormat(sizes[static_cast<std::size_t>(row)].width(),
                               sizes[static_cast<std::size_t>(row)].height(), 24);
}

ByteArray Tembo::BitmapFormat() const {
    if (!captureWindowMade_) return ByteArray();
    return ByteArray::FromData(QByteArrayView(storedFormat_.data(), 44));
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

// The frame callback: the preview shows every frame; the rate limit comes before any copy; the frame
// and the source's current format go to the thread's frame target.
void Tembo::OnSourceFrame(QByteArrayView frame) {
    try {
        if (!source_) return;
        const QByteArray format = source_->Format();
        if (captureWindow_) static_cast<CaptureWindowWidget*>(captureWindow_.data())->Show(frame, format);
        if (IsFrameTooSoon(seams_.clock->NowMs())) return;
        const ByteArray frameArray = ByteArray::FromData(frame);
        const ByteArray formatArray = ByteArray::FromData(format);
        if (Tembo* target = frameTarget.data()) target->CallNewFrame(frameArray, formatArray);
    } catch (...) {
        // The frame is dropped; the host goes on.
    }
}

void Tembo::CallNewFrame(const ByteArray& VideoData, const ByteArray& VideoBMIData) {
    const std::int32_t count = std::clamp<std::int32_t>(VideoBMIData.UBound(), 0, 44);
    std::memcpy(storedFormat_.data(), VideoBMIData.Elements().constData(), static_cast<std::size_t>(count));
    CallFrame(VideoData);
}

void Tembo::CallFrame(const ByteArray& VideoData) {
    // A copy, so the frame stays whole whatever a handler run by the change detector's yields does.
    const ByteArray frame = VideoData;
    if (useCheckSame_ && IsSameFrame(frame)) return;
    if (!useJpg_) {
        emit Frame(frame);
        return;
    }
    const ByteArray jpeg = FrameToJpeg(QByteArrayView(frame.Elements()).first(std::max(frame.UBound(), 0)));
    // An encoder failure raises nothing, rather than an event with an unfilled buffer.
    if (!jpeg.IsNull()) emit Frame(jpeg);
}

bool Tembo::IsSameFrame(const ByteArray& frame) {
    const std::int32_t n = std::max(frame.UBound(), 0);
    // Held here, so it stays valid when a frame arriving through the yields below replaces it.
    const std::shared_ptr<const QByteArray> reference = referenceFrame_;
    if (reference && !reference->isEmpty()) {
        const bool changed = FrameChanged(QByteArrayView(frame.Elements()).first(n), *reference,
                                          CompareYieldBlock, [] { QCoreApplication::processEvents(); });
        if (!changed) return true;
    }
    referenceFrame_ = std::make_shared<const QByteArray>(frame.Elements().first(n));
    return false;
}

ByteArray Tembo::FrameToJpeg(QByteArrayView frame) const {
    cDIBSection dib;
    if (!DibFromRawFrame(dib, storedFormat_, frame)) return ByteArray();
    // A quarter of the raw 24-bit image, less one byte.
    const std::int64_t n = dib.ImageSize() / 4;
    QByteArray work(static_cast<qsizetype>(n + 1), '\0');
    std::int32_t size = static_cast<std::int32_t>(n - 1);
    if (size <= 0 || !SaveJpegToPtr(dib, reinterpret_cast<std::uint8_t*>(work.data()), size, 60))
        return ByteArray();
    return ByteArray::FromData(QByteArrayView(work).first(size));
}

}  // namespace pellox
