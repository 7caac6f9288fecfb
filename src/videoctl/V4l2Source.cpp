// The camera frame source on V4L2 through libv4l2: finding the n-th capture node, negotiating BGR24,
// memory-mapped streaming watched on the GUI thread, and the frames as a capture driver hands them out.
#include "tembo/V4l2Source.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tembo/DibSection.h"

namespace pellox {

namespace {

constexpr std::uint32_t BufferCount = 4;

// Repeats a request the system interrupted.
int Request(V4l2Device& device, int fd, unsigned long request, void* arg) {
    int result;
    do {
        result = device.Ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

class SystemDevice final : public V4l2Device {
public:
    std::vector<QString> Nodes() override {
        const QDir dev(QStringLiteral("/dev"));
        std::vector<std::pair<int, QString>> numbered;
        for (const QString& name : dev.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files)) {
            bool ok = false;
            const int n = name.mid(5).toInt(&ok);
            if (ok) numbered.emplace_back(n, dev.filePath(name));
        }
        std::sort(numbered.begin(), numbered.end());
        std::vector<QString> nodes;
        for (const auto& [n, path] : numbered) nodes.push_back(path);
        return nodes;
    }
    int Open(const QString& path) override {
        return v4l2_open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    int Ioctl(int fd, unsigned long request, void* arg) override { return v4l2_ioctl(fd, request, arg); }
    void* Map(std::size_t length, int fd, std::int64_t offset) override {
        return v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    }
    int Unmap(void* address, std::size_t length) override { return v4l2_munmap(address, length); }
    int Close(int fd) override { return v4l2_close(fd); }
    std::unique_ptr<QObject> WatchReadable(int fd, std::function<void()> onReady) override {
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated,
                         [onReady = std::move(onReady)] { onReady(); });
        return notifier;
    }
};

}  // namespace

V4l2Device::~V4l2Device() = default;

V4l2Device& SystemV4l2Device() {
    static SystemDevice device;
    return device;
}

V4l2Source::V4l2Source(V4l2Device& device, int index) : device_(device), index_(index) {}

V4l2Source::~V4l2Source() {
    Close();
}

// The index-th node whose capabilities report video capture and streaming.
QString V4l2Source::NodeOfIndex() {
    int seen = 0;
    for (const QString& node : device_.Nodes()) {
        const int fd = device_.Open(node);
        if (fd < 0) continue;
        v4l2_capability caps{};
        const bool capture = Request(device_, fd, VIDIOC_QUERYCAP, &caps) == 0 && [&] {
            const std::uint32_t c =
                (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
            return (c & V4L2_CAP_VIDEO_CAPTURE) && (c & V4L2_CAP_STREAMING);
        }();
        device_.Close(fd);
        if (capture && seen++ == index_) return node;
    }
    return QString();
}

bool V4l2Source::Open() {
    Close();
    lost_ = false;
    if (index_ < 0) return false;
    const QString node = NodeOfIndex();
    if (node.isEmpty()) return false;
    fd_ = device_.Open(node);
    if (fd_ < 0) return false;
    v4l2_capability caps{};
    if (Request(device_, fd_, VIDIOC_QUERYCAP, &caps) != 0) {
        Close();
        return false;
    }
    return true;
}

void V4l2Source::RequestFormat(std::int32_t width, std::int32_t height, std::uint16_t) {
    if (fd_ < 0) return;
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(width);
    format.fmt.pix.height = static_cast<std::uint32_t>(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_BGR24;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // A device that refuses the request keeps the format it has; read back whatever it uses now.
    Request(device_, fd_, VIDIOC_S_FMT, &format);
    std::memset(&format, 0, sizeof format);
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    haveFormat_ = false;
    if (Request(device_, fd_, VIDIOC_G_FMT, &format) != 0) return;
    const v4l2_pix_format& pix = format.fmt.pix;
    const std::int64_t stride = pix.bytesperline ? pix.bytesperline : std::int64_t{pix.width} * 3;
    // Only BGR24 can be handed out as a capture driver's 24-bit frames; sizes a pixel buffer could not hold
    // are no format either.
    if (pix.pixelformat != V4L2_PIX_FMT_BGR24 || pix.width == 0 || pix.height == 0 ||
        stride < std::int64_t{pix.width} * 3 || stride * pix.height > cDIBSection::MaxImageBytes)
        return;
    width_ = static_cast<std::int32_t>(pix.width);
    height_ = static_cast<std::int32_t>(pix.height);
    stride_ = static_cast<std::int32_t>(stride);
    haveFormat_ = true;
}

QByteArray V4l2Source::Format() const {
    if (fd_ < 0 || !haveFormat_) return QByteArray(44, '\0');
    return MakeFrameFormat(width_, height_);
}

void V4l2Source::SetFrameInterval(std::int32_t microseconds) {
    intervalUs_ = microseconds;
}

std::vector<QSize> V4l2Source::Sizes() const {
    std::vector<QSize> sizes;
    if (fd_ < 0) return sizes;
    for (std::uint32_t i = 0; i < 64; ++i) {
        v4l2_frmsizeenum size{};
        size.index = i;
        size.pixel_format = V4L2_PIX_FMT_BGR24;
        if (Request(device_, fd_, VIDIOC_ENUM_FRAMESIZES, &size) != 0) break;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.emplace_back(static_cast<int>(size.discrete.width), static_cast<int>(size.discrete.height));
            continue;
        }
        // A range: the usual camera sizes that fall inside it.
        for (const QSize common :
             {QSize(160, 120), QSize(176, 144), QSize(320, 240), QSize(352, 288), QSize(640, 480)}) {
            const auto w = static_cast<std::uint32_t>(common.width());
            const auto h = static_cast<std::uint32_t>(common.height());
            if (w >= size.stepwise.min_width && w <= size.stepwise.max_width &&
                h >= size.stepwise.min_height && h <= size.stepwise.max_height)
                sizes.push_back(common);
        }
        break;
    }
    return sizes;
}

bool V4l2Source::StartPreview(int previewMs) {
    if (fd_ < 0 || !haveFormat_ || streaming_) return false;
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    parm.parm.capture.timeperframe.numerator = static_cast<std::uint32_t>(std::max(previewMs, 1));
    parm.parm.capture.timeperframe.denominator = 1'000;
    // A device without frame intervals delivers at its own pace; the preview takes what comes.
    Request(device_, fd_, VIDIOC_S_PARM, &parm);

    v4l2_requestbuffers request{};
    request.count = BufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Request(device_, fd_, VIDIOC_REQBUFS, &request) != 0 || request.count == 0) return false;
    // From here on every failure releases what was set up.
    streaming_ = true;
    for (std::uint32_t i = 0; i < std::min(request.count, 32u); ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Request(device_, fd_, VIDIOC_QUERYBUF, &buffer) != 0) {
            StopStreaming();
            return false;
        }
        void* start = device_.Map(buffer.length, fd_, buffer.m.offset);
        if (start == MAP_FAILED) {
            StopStreaming();
            return false;
        }
        buffers_.push_back({start, buffer.length});
    }
    for (std::uint32_t i = 0; i < buffers_.size(); ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Request(device_, fd_, VIDIOC_QBUF, &buffer) != 0) {
            StopStreaming();
            return false;
        }
    }
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Request(device_, fd_, VIDIOC_STREAMON, &type) != 0) {
        StopStreaming();
        return false;
    }
    watch_ = device_.WatchReadable(fd_, [this] { OnReadable(); });
    return true;
}

void V4l2Source::OnReadable() {
    if (fd_ < 0 || !streaming_) return;
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Request(device_, fd_, VIDIOC_DQBUF, &buffer) != 0) {
        if (errno == EAGAIN) return;
        // The device is gone or broke: no more frames, and no more wake-ups for them.
        lost_ = true;
        watch_.reset();
        return;
    }
    QByteArray frame;
    const std::int64_t needed = std::int64_t{stride_} * height_;
    if (buffer.index >= buffers_.size()) {
        // A buffer the device never gave out: nothing to read, nothing to queue again.
        ++dropped_;
        return;
    }
    const Buffer& mapped = buffers_[buffer.index];
    // A buffer the driver flags as corrupted (a transfer that broke off, say) may still report every byte
    // used; what it holds is no picture either way.
    if ((buffer.flags & V4L2_BUF_FLAG_ERROR) || buffer.bytesused < needed ||
        needed > static_cast<std::int64_t>(mapped.length))
        ++dropped_;
    else
        frame = BottomUpFrame(static_cast<const std::uint8_t*>(mapped.start), width_, height_, stride_);
    if (Request(device_, fd_, VIDIOC_QBUF, &buffer) != 0 && errno != EAGAIN) {
        lost_ = true;
        watch_.reset();
    }
    // Last: the handler may close this source.
    if (!frame.isEmpty() && OnFrame) OnFrame(frame);
}

QByteArray V4l2Source::BottomUpFrame(const std::uint8_t* rows, std::int32_t width, std::int32_t height,
                                     std::int32_t stride) {
    const std::int64_t row = (std::int64_t{width} * 3 + 3) & ~std::int64_t{3};
    QByteArray frame(static_cast<qsizetype>(row * height), '\0');
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(frame.data() + (height - 1 - y) * row, rows + std::int64_t{y} * stride,
                    static_cast<std::size_t>(width) * 3);
    return frame;
}

// Stop streaming, unmap, release the buffers, in that order.
void V4l2Source::StopStreaming() {
    watch_.reset();
    if (!streaming_) return;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Request(device_, fd_, VIDIOC_STREAMOFF, &type);
    for (const Buffer& b : buffers_) device_.Unmap(b.start, b.length);
    buffers_.clear();
    v4l2_requestbuffers release{};
    release.count = 0;
    release.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    release.memory = V4L2_MEMORY_MMAP;
    Request(device_, fd_, VIDIOC_REQBUFS, &release);
    streaming_ = false;
}

void V4l2Source::Close() {
    StopStreaming();
    if (fd_ >= 0) device_.Close(fd_);
    fd_ = -1;
    haveFormat_ = false;
}

}  // namespace pellox
