// The video library's JPEG codec at the capture sizes: encode and decode of 160 x 120 and 640 x 480 test
// frames at quality 60 through SaveJpegToPtr and LoadJpegFromPtr. `--write-frames DIR` writes the same
// frames as PPM files for tjbench (bench/tembo/tjbench.sh compares the two). Also the change detector.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tembo/ChangeCheck.h"
#include "tembo/DibSection.h"
#include "tembo/JpegCodec.h"

namespace {

// Colour bars over a gradient with a little deterministic noise, as a camera's picture has.
QImage TestFrame(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    std::uint32_t noise = 12'345;
    for (int y = 0; y < height; ++y) {
        auto* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1'103'515'245 + 12'345;
            const int n = static_cast<int>((noise >> 16) % 9) - 4;
            const int bar = x * 8 / width;
            int r = (bar & 1) ? 230 : 30, g = (bar & 2) ? 220 : 40, b = (bar & 4) ? 210 : 50;
            if (y >= height / 2) r = g = b = x * 255 / (width - 1);
            row[x * 3] = static_cast<std::uint8_t>(std::clamp(r + n, 0, 255));
            row[x * 3 + 1] = static_cast<std::uint8_t>(std::clamp(g + n, 0, 255));
            row[x * 3 + 2] = static_cast<std::uint8_t>(std::clamp(b + n, 0, 255));
        }
    }
    return picture;
}

// Time per frame is the Time column; rates are over real time, as tjbench measures.
void Report(benchmark::State& state, int width, int height, std::int64_t bytes) {
    state.counters["Mpixels_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * width * height / 1e6, benchmark::Counter::kIsRate);
    state.counters["bytes_out"] = static_cast<double>(bytes);
}

void Encode(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    pellox::cDIBSection dib;
    dib.CreateFromPicture(TestFrame(width, height));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(dib.ImageSize()));
    std::int32_t size = 0;
    for (auto _ : state) {
        size = static_cast<std::int32_t>(out.size());
        if (!pellox::SaveJpegToPtr(dib, out.data(), size, 60)) state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, width, height, size);
}

void Decode(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    pellox::cDIBSection dib;
    dib.CreateFromPicture(TestFrame(width, height));
    std::vector<std::uint8_t> jpeg(static_cast<std::size_t>(dib.ImageSize()));
    std::int32_t size = static_cast<std::int32_t>(jpeg.size());
    pellox::SaveJpegToPtr(dib, jpeg.data(), size, 60);
    pellox::RecordingMessageSink boxes;
    for (auto _ : state) {
        // A new pixel buffer per frame, as the display control makes one.
        pellox::cDIBSection frame;
        if (!pellox::LoadJpegFromPtr(frame, jpeg.data(), size, boxes)) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(frame.DIBSectionBitsPtr());
    }
    Report(state, width, height, dib.ImageSize());
}

// The capture control's change detector on a still 160 x 120 frame, which it compares whole, yielding to
// an idle event loop once per block (argument: bytes per yield; 1 is a yield after every byte).
void StillFrameComparison(benchmark::State& state) {
    const QByteArray still(57'600, '\x40');
    const QByteArray reference(57'600, '\x41');
    for (auto _ : state)
        benchmark::DoNotOptimize(pellox::FrameChanged(still, reference,
                                                      static_cast<std::int32_t>(state.range(0)),
                                                      [] { QCoreApplication::processEvents(); }));
}

BENCHMARK(StillFrameComparison)->Arg(pellox::CompareYieldBlock)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Encode)->Args({160, 120})->Args({640, 480})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode)->Args({160, 120})->Args({640, 480})->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-frames") == 0) {
        for (const QSize size : {QSize(160, 120), QSize(640, 480)}) {
            const QString name = QStringLiteral("%1/frame-%2x%3.ppm")
                                     .arg(QString::fromLocal8Bit(argv[2]))
                                     .arg(size.width())
                                     .arg(size.height());
            if (!TestFrame(size.width(), size.height()).save(name, "PPM")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
