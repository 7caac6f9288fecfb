// The camera frame source on Linux: a V4L2 video capture node through libv4l2, which converts what cameras
// deliver to BGR24, streamed through memory-mapped buffers and watched on the GUI thread. The device calls
// go through a seam of their own, so tests can script a device.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tembo/FrameSource.h"
#include "tembo/Pellox.h"

namespace pellox {

// The calls the camera source makes of libv4l2 and the system. Failures return -1 (Map: MAP_FAILED) with
// errno set, as the system calls do.
class TEMBO_EXPORT V4l2Device {
public:
    virtual ~V4l2Device();
    // The video device nodes, /dev/video0, /dev/video1, ... in numeric order.
    virtual std::vector<QString> Nodes() = 0;
    virtual int Open(const QString& path) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual void* Map(std::size_t length, int fd, std::int64_t offset) = 0;
    virtual int Unmap(void* address, std::size_t length) = 0;
    virtual int Close(int fd) = 0;
    // Calls onReady on the GUI thread whenever fd has a frame to dequeue, until the returned watch is gone.
    virtual std::unique_ptr<QObject> WatchReadable(int fd, std::function<void()> onReady) = 0;
};

// libv4l2 and the system's device nodes, watched with a QSocketNotifier.
TEMBO_EXPORT V4l2Device& SystemV4l2Device();

class TEMBO_EXPORT V4l2Source final : public FrameSource {
public:
    // The index-th node that reports video capture and streaming; the device must outlive the source.
    V4l2Source(V4l2Device& device, int index);
    ~V4l2Source() override;

    bool Open() override;
    // Asks for BGR24 at the size and keeps the format the device chose: its width, height, bytes per line
    // and image size. The bit count asked for is not the device's to choose: frames are always 24-bit.
    void RequestFormat(std::int32_t width, std::int32_t height, std::uint16_t bitCount) override;
    // 24-bit uncompressed, bottom-up, at the device's size; 44 zero bytes while closed or without format.
    QByteArray Format() const override;
    // Kept only: the device is paced by the preview interval StartPreview asks for.
    void SetFrameInterval(std::int32_t microseconds) override;
    // The device's frame sizes for BGR24.
    std::vector<QSize> Sizes() const override;
    // Asks for previewMs between frames (a device may refuse), maps a few buffers, starts streaming and
    // watches the device. False, with everything released, when the device cannot stream.
    bool StartPreview(int previewMs) override;
    void Close() override;

    // The number of frames dropped (short buffers, buffers flagged as corrupted, unknown buffer indexes) and
    // whether the device was lost.
    int Dropped() const { return dropped_; }
    bool Lost() const { return lost_; }

    // The device's top-down BGR24 rows of stride bytes as the frame a capture driver hands out: rows
    // bottom-up, padded with zeros to 4 bytes.
    static QByteArray BottomUpFrame(const std::uint8_t* rows, std::int32_t width, std::int32_t height,
                                    std::int32_t stride);

private:
    struct Buffer {
        void* start;
        std::size_t length;
    };
    QString NodeOfIndex();
    void OnReadable();
    void StopStreaming();

    V4l2Device& device_;
    int index_;
    int fd_ = -1;
    bool haveFormat_ = false;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t stride_ = 0;
    std::int32_t intervalUs_ = 0;
    std::vector<Buffer> buffers_;
    bool streaming_ = false;
    bool lost_ = false;
    int dropped_ = 0;
    std::unique_ptr<QObject> watch_;
};

}  // namespace pellox
