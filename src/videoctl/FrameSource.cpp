// The frame-source seam: the frame format of uncompressed frames and the per-thread choice of sources.
#include "tembo/FrameSource.h"

#include <cstdlib>

#include "tembo/V4l2Source.h"

namespace pellox {

namespace {

// Null means that no scope is open on this thread, and CurrentFrameSources then falls back to
// Camera. Scopes on other threads have no effect here.
thread_local const FrameSourceScope* innermostSourceScope = nullptr;
thread_local FrameSourceFactory currentSources;

// The lowest byte comes first: 40 over 4 bytes is written as 28 00 00 00 in hexadecimal.
void PutLittle(QByteArray& bytes, int at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The system's cameras: the index-th V4L2 capture node.
std::unique_ptr<FrameSource> Camera(int index) {
    return std::make_unique<V4l2Source>(SystemV4l2Device(), index);
}

}  // namespace

FrameSource::~FrameSource() = default;

QByteArray MakeFrameFormat(std::int32_t width, std::int32_t height, std::uint16_t bitCount) {
    QByteArray format(44, '\0');
    // Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120, (120 + 31) / 32 is
    // 4, so a row takes 16 bytes.
    const std::int64_t row = ((std::int64_t{width} * bitCount + 31) / 32) * 4;
    PutLittle(format, 0, 40, 4);
    PutLittle(format, 4, static_cast<std::uint32_t>(width), 4);
    PutLittle(format, 8, static_cast<std::uint32_t>(height), 4);
    PutLittle(format, 12, 1, 2);
    PutLittle(format, 14, bitCount, 2);
    // The absolute height keeps the image size positive when height is negative.
    PutLittle(format, 20, static_cast<std::uint64_t>(row * std::llabs(height)), 4);
    return format;
}

FrameSourceFactory CurrentFrameSources() {
    if (innermostSourceScope) return currentSources;
    return Camera;
}

// Scopes nest through outer_, so they must end in reverse order on the thread that opened them, or
// the destructor would restore the wrong factory.
FrameSourceScope::FrameSourceScope(FrameSourceFactory factory)
    : factory_(std::move(factory)), outer_(innermostSourceScope) {
    innermostSourceScope = this;
    currentSources = factory_;
}

FrameSourceScope::~FrameSourceScope() {
    innermostSourceScope = outer_;
    currentSources = outer_ ? outer_->factory_ : FrameSourceFactory();
}

}  // namespace pellox
