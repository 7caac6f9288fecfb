// A scripted V4L2 device for the camera source's tests.
#include "ScriptedV4l2Device.h"

#include <linux/videodev2.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>

namespace pellox::test {

namespace {

// Distance between the offsets that QUERYBUF hands out, so Map can get the index back by division:
// buffer 2 has offset 0x20'0000. The offsets are mere labels, and a buffer may be larger than the
// step.
constexpr std::int64_t OffsetStep = 0x10'0000;

// Clears watching when the source lets go of its watch.
class Watch final : public QObject {
public:
    // Keeps a reference to the device's flag, so the device must outlive the watch.
    explicit Watch(bool& watching) : watching_(watching) { watching_ = true; }
    ~Watch() override { watching_ = false; }

private:
    bool& watching_;
};

}  // namespace

// The swap leaves the log empty, so the next call returns only what happened since.
std::vector<std::string> ScriptedV4l2Device::TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
}

// Returns 0 when no failure is scripted for the name; otherwise it logs the failure, sets errno
// and returns -1, so callers can pass the result straight on. The entry stays in fails, and the
// call keeps failing until the test removes it.
int ScriptedV4l2Device::Fail(const std::string& name) {
    const auto failure = fails.find(name);
    if (failure == fails.end()) return 0;
    log.push_back(name + " fails");
    errno = failure->second;
    return -1;
}

std::vector<QString> ScriptedV4l2Device::Nodes() {
    std::vector<QString> paths;
    for (const auto& [path, capture] : nodes) paths.push_back(path);
    return paths;
}

int ScriptedV4l2Device::Open(const QString& path) {
    log.push_back("OPEN " + path.toStdString());
    bool known = false;
    for (const auto& node : nodes) known = known || node.first == path;
    if (failOpen || !known) {
        // A forced failure looks like a device in use, an unlisted path like a missing one.
        errno = failOpen ? EBUSY : ENOENT;
        return -1;
    }
    // Descriptor numbers only go up, so one that was closed is not handed out again and Ioctl
    // answers it with EBADF.
    open_[nextFd_] = path;
    return nextFd_++;
}

int ScriptedV4l2Device::Close(int fd) {
    log.push_back("CLOSE");
    // Only the descriptor is forgotten; buffers and mappings stay until they are released
    // themselves.
    open_.erase(fd);
    return 0;
}

// Answers like the kernel: 0 on success, or -1 with the reason in errno. Most requests are logged
// before a scripted failure is looked up, so the log shows failed attempts too.
int ScriptedV4l2Device::Ioctl(int fd, unsigned long request, void* arg) {
    if (!open_.count(fd)) {
        errno = EBADF;
        return -1;
    }
    switch (request) {
        case VIDIOC_QUERYCAP: {
            log.push_back("QUERYCAP");
            if (Fail("QUERYCAP")) return -1;
            auto* caps = static_cast<v4l2_capability*>(arg);
            std::memset(caps, 0, sizeof *caps);
            bool capture = false;
            for (const auto& node : nodes)
                if (node.first == open_[fd]) capture = node.second;
            // The first field describes the whole device and always includes capture; device_caps
            // describes this node alone. A source that looks at the wrong one takes an output node
            // for a camera.
            caps->capabilities = V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
            caps->device_caps = capture ? V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING : V4L2_CAP_VIDEO_OUTPUT;
            return 0;
        }
        case VIDIOC_S_FMT: {
            auto* format = static_cast<v4l2_format*>(arg);
            // Logged first, because the answer below overwrites the requested size in the same
            // struct.
            log.push_back("S_FMT " + std::to_string(format->fmt.pix.width) + "x" +
                          std::to_string(format->fmt.pix.height));
            if (Fail("S_FMT")) return -1;
            // A driver may settle on another size or pixel format than the one asked for. The
            // choice is kept, since G_FMT and the buffer sizes depend on it.
            size_ = chooses.isValid() ? chooses
                                      : QSize(static_cast<int>(format->fmt.pix.width),
                                              static_cast<int>(format->fmt.pix.height));
            pixelFormat_ = answersPixelFormat ? answersPixelFormat : format->fmt.pix.pixelformat;
            // S_FMT also has to report what was chosen, so it continues into the code that fills
            // in the answer.
            [[fallthrough]];
        }
        case VIDIOC_G_FMT: {
            if (request == VIDIOC_G_FMT) {
                log.push_back("G_FMT");
                if (Fail("G_FMT")) return -1;
            }
            auto* format = static_cast<v4l2_format*>(arg);
            format->fmt.pix.width = static_cast<std::uint32_t>(size_.width());
            format->fmt.pix.height = static_cast<std::uint32_t>(size_.height());
            format->fmt.pix.pixelformat = pixelFormat_;
            // Without a scripted stride a row has three bytes a pixel and no padding: 640x480
            // gives 1920 bytes a row and 921'600 in all.
            format->fmt.pix.bytesperline = stride ? stride : static_cast<std::uint32_t>(size_.width() * 3);
            format->fmt.pix.sizeimage = format->fmt.pix.bytesperline * format->fmt.pix.height;
            return 0;
        }
        case VIDIOC_S_PARM: {
            auto* parm = static_cast<v4l2_streamparm*>(arg);
            log.push_back("S_PARM " + std::to_string(parm->parm.capture.timeperframe.numerator) + "/" +
                          std::to_string(parm->parm.capture.timeperframe.denominator));
            return Fail("S_PARM");
        }
        case VIDIOC_REQBUFS: {
            auto* req = static_cast<v4l2_requestbuffers*>(arg);
            log.push_back("REQBUFS " + std::to_string(req->count));
            if (Fail("REQBUFS")) return -1;
            // A count of 0 frees the buffers, but not while one is still mapped, so the source has
            // to unmap all of them first.
            if (req->count == 0) {
                if (!mapped.empty()) {
                    errno = EBUSY;
                    log.push_back("REQBUFS 0 while mapped");
                    return -1;
                }
                buffers_.clear();
                queued_.clear();
                ready_.clear();
                return 0;
            }
            // The same size S_FMT reported as sizeimage, so the format must be set before buffers
            // are requested.
            const int bytes = (stride ? static_cast<int>(stride) : size_.width() * 3) * size_.height();
            buffers_.assign(req->count, QByteArray(bytes, '\0'));
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* buffer = static_cast<v4l2_buffer*>(arg);
            log.push_back("QUERYBUF " + std::to_string(buffer->index));
            if (Fail("QUERYBUF")) return -1;
            if (buffer->index >= buffers_.size()) {
                errno = EINVAL;
                return -1;
            }
            buffer->length = static_cast<std::uint32_t>(buffers_[buffer->index].size());
            buffer->m.offset = static_cast<std::uint32_t>(buffer->index * OffsetStep);
            return 0;
        }
        case VIDIOC_QBUF: {
            auto* buffer = static_cast<v4l2_buffer*>(arg);
            log.push_back("QBUF " + std::to_string(buffer->index));
            if (Fail("QBUF")) return -1;
            // Indices wait in the order they were queued, and Deliver fills the oldest first.
            queued_.push_back(buffer->index);
            return 0;
        }
        case VIDIOC_DQBUF: {
            if (Fail("DQBUF")) return -1;
            // An empty queue answers at once, as a non-blocking device does. It is not logged, so
            // only frames really taken appear.
            if (ready_.empty()) {
                errno = EAGAIN;
                return -1;
            }
            const Ready r = ready_.front();
            ready_.erase(ready_.begin());
            log.push_back("DQBUF " + std::to_string(r.index));
            auto* buffer = static_cast<v4l2_buffer*>(arg);
            // A test can make the device report an index other than the buffer's own; a negative
            // value means the true one.
            buffer->index = r.reportedIndex >= 0 ? static_cast<std::uint32_t>(r.reportedIndex) : r.index;
            buffer->bytesused = r.used;
            buffer->flags = r.flags;
            return 0;
        }
        case VIDIOC_STREAMON:
            // Starting and stopping are only logged and answered. The queues stay as they are, and
            // Deliver does not ask whether streaming is on.
            log.push_back("STREAMON");
            return Fail("STREAMON");
        case VIDIOC_STREAMOFF:
            log.push_back("STREAMOFF");
            return Fail("STREAMOFF");
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* size = static_cast<v4l2_frmsizeenum*>(arg);
            // Sizes are listed for BGR24 only, and EINVAL past the last one ends the caller's
            // enumeration.
            if (size->pixel_format != V4L2_PIX_FMT_BGR24 || size->index >= sizes.size()) {
                errno = EINVAL;
                return -1;
            }
            size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
            size->discrete.width = static_cast<std::uint32_t>(sizes[size->index].width());
            size->discrete.height = static_cast<std::uint32_t>(sizes[size->index].height());
            return 0;
        }
        default:
            errno = ENOTTY;
            return -1;
    }
}

void* ScriptedV4l2Device::Map(std::size_t length, int fd, std::int64_t offset) {
    const auto index = static_cast<std::size_t>(offset / OffsetStep);
    log.push_back("MMAP " + std::to_string(index));
    // The offset must be an exact multiple of the step, so 0x18'0000 is refused although it
    // divides down to 1. A length beyond the buffer is refused too.
    if (failMap || !open_.count(fd) || offset % OffsetStep || index >= buffers_.size() ||
        length > static_cast<std::size_t>(buffers_[index].size())) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    mapped.insert(static_cast<int>(index));
    // Buffers made by assign share one block at first; asking for writable data gives this one its
    // own. The address then stays the same, so Unmap can find it and Deliver's bytes appear in the
    // mapping.
    return buffers_[index].data();
}

// Finds the buffer by its start address alone; the length is ignored.
int ScriptedV4l2Device::Unmap(void* address, std::size_t) {
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        if (buffers_[i].data() == address) {
            log.push_back("MUNMAP " + std::to_string(i));
            mapped.erase(static_cast<int>(i));
            return 0;
        }
    }
    errno = EINVAL;
    return -1;
}

std::unique_ptr<QObject> ScriptedV4l2Device::WatchReadable(int, std::function<void()> onReady) {
    // There is one callback, replaced by each new watch. It outlives the watch, which is why
    // Deliver checks watching as well.
    onReady_ = std::move(onReady);
    return std::make_unique<Watch>(watching);
}

// Plays the arrival of one frame in the oldest queued buffer. With none queued the frame is
// dropped, as when the source is slow to give buffers back.
void ScriptedV4l2Device::Deliver(const QByteArray& bytes, long usedBytes, int index, std::uint32_t flags) {
    if (queued_.empty()) return;
    const std::uint32_t i = queued_.front();
    queued_.erase(queued_.begin());
    QByteArray& buffer = buffers_[i];
    // Bytes beyond the buffer are cut off; a shorter frame leaves the rest of the old content in
    // place.
    std::memcpy(buffer.data(), bytes.constData(),
                static_cast<std::size_t>(std::min(bytes.size(), buffer.size())));
    ready_.push_back(
        {i, static_cast<std::uint32_t>(usedBytes >= 0 ? usedBytes : bytes.size()), index, flags});
    // The callback runs inside this call, so the frame must already be in the ready list for a
    // DQBUF made from it.
    if (watching && onReady_) onReady_();
}

}  // namespace pellox::test
