// SyntheticSource: a frame source without a camera, for tests and demonstrations: colour bars, a square
// moving across them and the frame counter in binary along the bottom, stepped by the library's clock.
#pragma once

#include <QSize>
#include <cstdint>
#include <memory>

#include "tembo/FrameSource.h"
#include "tembo/Seams.h"

namespace pellox {

class TEMBO_EXPORT SyntheticSource final : public FrameSource {
public:
    // Frames come from a timer of this clock, which must outlive the source.
    explicit SyntheticSource(Clock& clock);
    ~SyntheticSource() override;

    bool Open() override;
    void RequestFormat(std::int32_t width, std::int32_t height, std::uint16_t bitCount) override;
    QByteArray Format() const override;
    void SetFrameInterval(std::int32_t microseconds) override;
    std::vector<QSize> Sizes() const override;
    bool StartPreview(int previewMs) override;
    void Close() override;

    // Behaviours a test can ask for.
    bool refuseOpen = false;
    QSize keepSize;                  // valid: this size whatever is asked
    std::uint16_t keepBitCount = 0;  // non-zero: this bit count whatever is asked
    qsizetype cutFramesTo = -1;      // 0 or more: each frame handed out has only this many bytes
    // The device is gone: no more frames, and Open fails from now on.
    void GoAway();

    // What it was told.
    bool IsOpen() const { return open_; }
    std::int32_t FrameInterval() const { return intervalUs_; }
    int PreviewMs() const;
    int FramesHandedOut() const { return counter_; }

    // The picture of frame number n at the size, as 24-bit bottom-up rows padded to 4 bytes.
    static QByteArray Picture(std::int32_t width, std::int32_t height, int n);

private:
    void Tick();

    std::unique_ptr<IntervalTimer> timer_;
    bool open_ = false;
    bool gone_ = false;
    QSize size_{160, 120};
    std::uint16_t bitCount_ = 24;
    std::int32_t intervalUs_ = 0;
    int counter_ = 0;
};

}  // namespace pellox
