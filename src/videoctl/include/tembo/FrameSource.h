// The frame-source seam: what the capture control needs of a camera driver (open it, ask for a format,
// read back the format it chose, preview frames on the GUI thread, a frame interval, its list of sizes,
// close), and the per-thread choice of which source new capture controls connect to.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tembo/Pellox.h"

namespace pellox {

// The 44-byte frame format of 24-bit (or bitCount-bit) uncompressed frames: size 40, width, height (rows
// bottom-up when positive), 1 plane, the bit count, compression 0, image size = the row size padded to 4
// bytes × |height|, every other field and the colour entry 0.
TEMBO_EXPORT QByteArray MakeFrameFormat(std::int32_t width, std::int32_t height, std::uint16_t bitCount = 24);

class TEMBO_EXPORT FrameSource {
public:
    virtual ~FrameSource();

    // Connects; false when the device refuses or is not there.
    virtual bool Open() = 0;
    // Asks for a format; the source may keep another, which Format() then describes.
    virtual void RequestFormat(std::int32_t width, std::int32_t height, std::uint16_t bitCount) = 0;
    // The 44-byte frame format of the frames it hands out now (44 zero bytes while closed).
    virtual QByteArray Format() const = 0;
    // The interval between frames the device should deliver, in microseconds; 0 leaves it to the device.
    virtual void SetFrameInterval(std::int32_t microseconds) = 0;
    // The frame sizes it offers, for the format dialog.
    virtual std::vector<QSize> Sizes() const = 0;
    // Starts handing frames to OnFrame on the GUI thread, at most one per previewMs; false when it cannot.
    virtual bool StartPreview(int previewMs) = 0;
    // Stops the frames and disconnects; the source may be opened again.
    virtual void Close() = 0;

    // Receives each frame's bytes; they are valid during the call only.
    std::function<void(QByteArrayView frame)> OnFrame;
};

// Makes the source for a device index; null when there is none.
using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>(int index)>;

// The factory new capture controls on this thread take: the innermost FrameSourceScope's, else the
// system's cameras.
TEMBO_EXPORT FrameSourceFactory CurrentFrameSources();

class TEMBO_EXPORT FrameSourceScope {
public:
    explicit FrameSourceScope(FrameSourceFactory factory);
    ~FrameSourceScope();
    FrameSourceScope(const FrameSourceScope&) = delete;
    FrameSourceScope& operator=(const FrameSourceScope&) = delete;

private:
    FrameSourceFactory factory_;
    const FrameSourceScope* outer_;
};

}  // namespace pellox
