// SyntheticSource: a moving test pattern handed out as a camera's frames, stepped by the library's clock.
#include "tembo/SyntheticSource.h"

#include <algorithm>

namespace pellox {

namespace {

// Blue, green, red of the eight bars: white, yellow, cyan, green, magenta, red, blue, black.
constexpr std::uint8_t Bars[8][3] = {{255, 255, 255}, {0, 255, 255}, {255, 255, 0}, {0, 255, 0},
                                     {255, 0, 255},   {0, 0, 255},   {255, 0, 0},   {0, 0, 0}};

}  // namespace

SyntheticSource::SyntheticSource(Clock& clock) : timer_(clock.CreateTimer()) {
    timer_->OnTimer = [this] { Tick(); };
}

SyntheticSource::~SyntheticSource() = default;

bool SyntheticSource::Open() {
    // Once GoAway has set gone_, opening fails just as it does while refuseOpen is set.
    if (refuseOpen || gone_) return false;
    open_ = true;
    return true;
}

void SyntheticSource::RequestFormat(std::int32_t width, std::int32_t height, std::uint16_t bitCount) {
    // A zero or negative width or height leaves the previous size in force, but the bit count is
    // taken either way.
    if (width > 0 && height > 0) size_ = QSize(width, height);
    bitCount_ = bitCount;
}

QByteArray SyntheticSource::Format() const {
    if (!open_) return QByteArray(44, '\0');
    // keepSize and keepBitCount, when set, win over the requested format. Tick makes the same
    // choice, so the reported format and the delivered frames agree.
    const QSize size = keepSize.isValid() ? keepSize : size_;
    return MakeFrameFormat(size.width(), size.height(), keepBitCount ? keepBitCount : bitCount_);
}

void SyntheticSource::SetFrameInterval(std::int32_t microseconds) {
    // Only recorded here; the timer's pace comes from StartPreview.
    intervalUs_ = microseconds;
}

std::vector<QSize> SyntheticSource::Sizes() const {
    return {QSize(160, 120), QSize(176, 144), QSize(320, 240), QSize(640, 480)};
}

bool SyntheticSource::StartPreview(int previewMs) {
    if (!open_) return false;
    timer_->SetInterval(previewMs);
    timer_->SetEnabled(true);
    return true;
}

int SyntheticSource::PreviewMs() const {
    return timer_->Enabled() ? timer_->Interval() : 0;
}

void SyntheticSource::Close() {
    timer_->SetEnabled(false);
    open_ = false;
}

void SyntheticSource::GoAway() {
    // open_ stays as it was, so Format still answers for a source that has gone, while Tick
    // delivers nothing more.
    gone_ = true;
    timer_->SetEnabled(false);
}

QByteArray SyntheticSource::Picture(std::int32_t width, std::int32_t height, int n) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const std::int64_t row = (std::int64_t{width} * 3 + 3) & ~std::int64_t{3};
    QByteArray frame(static_cast<qsizetype>(row * height), '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
    const int side = std::max(height / 4, 1);
    // The square moves 4 pixels a frame and wraps: at 160 x 120 its side is 30 and its travel 130,
    // so n = 33 gives 132 % 130 = 2. The max keeps the divisor above zero when the picture is no
    // wider than the square.
    const int squareX = (n * 4) % std::max(width - side, 1);
    const int squareY = height / 2 - side / 2;
    for (int y = 0; y < height; ++y) {
        // The buffer's first row is the picture's bottom one.
        std::uint8_t* line = bytes + (height - 1 - y) * row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* colour = Bars[x * 8 / width];
            std::uint8_t grey[3];
            // Tested before the counter strip, so the square covers the strip where they overlap.
            if (x >= squareX && x < squareX + side && y >= squareY && y < squareY + side) {
                grey[0] = grey[1] = grey[2] = 128;
                colour = grey;
            } else if (y >= height - 8 && x / 8 < 16) {
                // Bit x / 8 of the counter: white for 1, black for 0.
                grey[0] = grey[1] = grey[2] = ((n >> (x / 8)) & 1) ? 255 : 0;
                colour = grey;
            }
            std::copy(colour, colour + 3, line + x * 3);
        }
    }
    return frame;
}

void SyntheticSource::Tick() {
    if (!open_ || gone_ || !OnFrame) return;
    const QSize size = keepSize.isValid() ? keepSize : size_;
    const std::uint16_t bits = keepBitCount ? keepBitCount : bitCount_;
    QByteArray frame;
    if (bits == 24) {
        frame = Picture(size.width(), size.height(), counter_);
    } else {
        // Rounds the row up to whole 32-bit units: 160 pixels at 16 bits give 2591 / 32 = 80
        // units, or 320 bytes.
        const std::int64_t row = ((std::int64_t{size.width()} * bits + 31) / 32) * 4;
        // Each byte is the counter's low byte, so consecutive frames differ.
        frame = QByteArray(static_cast<qsizetype>(row * size.height()), static_cast<char>(counter_));
    }
    ++counter_;
    // A negative cutFramesTo leaves the frame whole; 0 delivers an empty one.
    if (cutFramesTo >= 0) frame.truncate(cutFramesTo);
    // Last, with the counter already advanced, because the handler may close or destroy this
    // source.
    OnFrame(frame);
}

}  // namespace pellox
