// Developer tool: the first frame of a camera through the capture control, written as a BMP file, to check
// the camera path by hand. Usage: tembo_capture OUT.bmp [device index, default 0], or --help.
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QImage>
#include <cstdio>
#include <cstring>

#include "common/ToolEnvironment.h"
#include "tembo/Tembo.h"

int main(int argc, char** argv) {
    const tovrak::tools::PrivateRuntimeFolder runtime;
    // The control is a widget, but nothing is shown: a display is used only when there is one.
    tovrak::tools::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Writes the first frame of a camera, taken through the video library's capture control, "
        "as a BMP file."));
    const QCommandLineOption helpOption = cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("OUT.bmp"), QStringLiteral("The picture to write."));
    cli.addPositionalArgument(QStringLiteral("INDEX"),
                              QStringLiteral("The camera: 0, the default, is the first /dev/video* node that "
                                             "captures, 1 the second, and so on."),
                              QStringLiteral("[INDEX]"));
    // Parsed rather than processed: the parser's own --help and errors end the program on the spot, which
    // would leave the runtime folder behind.
    const bool parsed = cli.parse(app.arguments());
    if (parsed && (cli.isSet(helpOption) || cli.isSet(QStringLiteral("help-all")))) {
        std::printf("%s", qPrintable(cli.helpText()));
        return 0;
    }
    const QStringList positional = cli.positionalArguments();
    bool indexOk = true;
    const int index = positional.size() == 2 ? positional[1].toInt(&indexOk) : 0;
    if (!parsed || positional.isEmpty() || positional.size() > 2 || !indexOk || index < 0) {
        if (!parsed) std::fprintf(stderr, "tembo_capture: %s\n", qPrintable(cli.errorText()));
        std::fprintf(stderr, "usage: tembo_capture OUT.bmp [INDEX] (--help says more)\n");
        return 2;
    }
    const QString out = positional[0];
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
    if (!picture.save(out, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %d x %d from camera %d\n", qPrintable(out), width, height, index);
    return 0;
}
