// Developer tool: the first frame of a camera through the capture control, written as a BMP file, to check
// the camera path by hand. Usage: tembo_capture OUT.bmp [device index, default 0]
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/ToolEnvironment.h"
#include "tembo/Tembo.h"

int main(int argc, char** argv) {
    const tovrak::tools::PrivateRuntimeFolder runtime;
    // The control is a widget, but nothing is shown: a display is used only when there is one.
    tovrak::tools::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tembo_capture OUT.bmp [device index]\n");
        return 2;
    }
    const int index = argc == 3 ? std::atoi(argv[2]) : 0;
    // The capture control connects source 0: the index-th camera is source 0 here.
    const pellox::FrameSourceFactory cameras = pellox::CurrentFrameSources();
    pellox::FrameSourceScope scope{[&](int) { return cameras(index); }};
    pellox::Tembo tembo;
    pellox::ByteArray frame;
    QObject::connect(&tembo, &pellox::Tembo::Frame, [&](const pellox::ByteArray& data) {
        if (frame.IsNull()) frame = data;
    });
    if (tembo.Init() != 0 || tembo.StartCapture() != 0) {
        std::fprintf(stderr, "camera %d cannot be opened or streamed\n", index);
        return 1;
    }
    const QDeadlineTimer deadline(10'000);
    while (frame.IsNull() && !deadline.hasExpired()) app.processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (frame.IsNull()) {
        std::fprintf(stderr, "camera %d gave no frame within ten seconds\n", index);
        return 1;
    }
    // The frame as a capture driver hands it out: 24-bit rows bottom-up, padded to 4 bytes.
    const QByteArray format = tembo.BitmapFormat().Data();
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::memcpy(&width, format.constData() + 4, 4);
    std::memcpy(&height, format.constData() + 8, 4);
    const QByteArray bytes = frame.Data();
    const int row = (width * 3 + 3) & ~3;
    if (width <= 0 || height <= 0 || bytes.size() < qsizetype{row} * height) {
        std::fprintf(stderr, "the frame does not match its format %d x %d\n", width, height);
        return 1;
    }
    const QImage picture =
        QImage(reinterpret_cast<const uchar*>(bytes.constData()), width, height, row, QImage::Format_BGR888)
            .mirrored(false, true);
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d from camera %d\n", argv[1], width, height, index);
    return 0;
}
