// The cost on the UI thread of what the table does most: a server frame read off the receive ring and
// dispatched through the player's table (a discard, a draw, a chat line, a keep-alive), silent, on the tests'
// recording sound device and on the SDL device (dummy driver, WAV files made here); one effect played; and a
// whole repaint of the dealt table at 1024 x 768 with the real pictures. The protocol's own pauses run on the
// manual clock and cost nothing here.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <memory>

#include "actions/NewHandReset.h"
#include "actions/PlainTableActions.h"
#include "actions/ReceiveTiles.h"
#include "client/TableActions.h"
#include "frames/FrameBuilder.h"
#include "platform/SdlAudioDevice.h"
#include "protocol/Commands.h"
#include "sound/SoundPlayback.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"
#include "support/TurnTable.h"
#include "table/PictureTables.h"
#include "table/TableLayout.h"
#include "window/MainForm.h"
#include "window/StartUp.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

enum SoundKind { Silent = 0, RecordingDevice = 1, SdlDevice = 2 };

// A mono 16-bit wave at 22,050 Hz, the rate of the client's own sounds, so the device converts it.
void WriteWave(const QString& path, double seconds) {
    const int frames = static_cast<int>(22050 * seconds);
    QByteArray data;
    auto u32 = [&](std::uint32_t v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    data.append("RIFF");
    u32(36 + 2 * static_cast<std::uint32_t>(frames));
    data.append("WAVEfmt ");
    u32(16), u16(1), u16(1), u32(22050), u32(2 * 22050), u16(2), u16(16);
    data.append("data");
    u32(2 * static_cast<std::uint32_t>(frames));
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.05))));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
}

// A table mid-hand whose seats hold 13 tiles, with the real table actions, and the sound as asked.
struct BenchTable : test::TurnTable {
    explicit BenchTable(SoundKind kind, int handSize = 13) {
        client.tableActions = std::make_unique<PlainTableActions>();
        for (int r = 0; r < 4; ++r) GiveHand(r, handSize, 14 * r);
        if (kind == Silent) client.sound.SoundOn = false;
    }

    // Plays the frames once on the recording device, writes a wave file for every path they loaded into
    // a folder of its own, and moves the sound onto the SDL device with those files.
    void UseSdlDevice(const std::vector<ServerFrame>& frames) {
        const TableState saved = client.table;
        client.sound.VoiceFolder = folder.path() + "/";
        for (int i = 1; i <= 6; ++i)
            client.sound.SoundFiles[static_cast<std::size_t>(i)] =
                folder.filePath(QString("effect%1.wav").arg(i));
        audio.files.clear();
        for (int i = 1; i <= 6; ++i) audio.files.insert(client.sound.SoundFiles[static_cast<std::size_t>(i)]);
        audio.log.clear();
        for (const ServerFrame& f : frames) Dispatch(f);
        for (const QString& path : audio.Loads()) WriteWave(path, path.contains("effect") ? 0.12 : 0.8);
        client.table = saved;
        client.sound.SoundBuffer.reset();
        client.sound.SoundDevice.reset();
        InitSound(client.sound, OpenSdlAudioDevice);
    }

    QTemporaryDir folder;
};

// Runs the frames round and round; every 8 frames the table is put back as it was (untimed), so the hands
// and the wall neither run out nor overflow.
void RunFrames(benchmark::State& state, const std::vector<ServerFrame>& frames, int handSize = 13) {
    const auto kind = static_cast<SoundKind>(state.range(0));
    BenchTable t(kind, handSize);
    if (kind == SdlDevice) {
        t.UseSdlDevice(frames);
        if (!t.client.sound.SoundDevice) {
            state.SkipWithError("no SDL audio device");
            return;
        }
    }
    const TableState saved = t.client.table;
    std::size_t next = 0;
    int sinceReset = 0;
    for (auto _ : state) {
        t.Dispatch(frames[next]);
        next = (next + 1) % frames.size();
        if (++sinceReset == 8) {
            state.PauseTiming();
            t.client.table = saved;
            t.audio.log.clear();
            t.log.lines.clear();
            sinceReset = 0;
            state.ResumeTiming();
        }
    }
    if (t.Ended()) state.SkipWithError("the client ended");
}

void BM_DispatchDiscard(benchmark::State& state) {
    RunFrames(state, {FrameBuilder(Command::Discard).Seat(Wind::North).Words(0, 0, 0, 0x23)});
}
BENCHMARK(BM_DispatchDiscard)->ArgName("sound")->Arg(Silent)->Arg(RecordingDevice)->Arg(SdlDevice);

void BM_DispatchDraw(benchmark::State& state) {
    RunFrames(state, {FrameBuilder(Command::Draw).Seat(Wind::North).Words(0, 0, 0, 0)}, 4);
}
BENCHMARK(BM_DispatchDraw)->ArgName("sound")->Arg(Silent)->Arg(RecordingDevice)->Arg(SdlDevice);

void BM_DispatchChatLine(benchmark::State& state) {
    RunFrames(state,
              {FrameBuilder(Command::Chat).Seat(Wind::North).Text(16, QStringLiteral("大家好，快点吧"))});
}
BENCHMARK(BM_DispatchChatLine)->ArgName("sound")->Arg(Silent);

void BM_DispatchKeepAlive(benchmark::State& state) {
    RunFrames(state, {FrameBuilder(Command::KeepAlive)});
}
BENCHMARK(BM_DispatchKeepAlive)->ArgName("sound")->Arg(Silent);

// One discard effect started, as every discard does before its spoken call.
void BM_PlayEffect(benchmark::State& state) {
    const auto kind = static_cast<SoundKind>(state.range(0));
    BenchTable t(RecordingDevice);
    if (kind == SdlDevice)
        t.UseSdlDevice({FrameBuilder(Command::Discard).Seat(Wind::North).Words(0, 0, 0, 0x23)});
    if (!t.client.sound.SoundDevice) {
        state.SkipWithError("no audio device");
        return;
    }
    int played = 0;
    for (auto _ : state) {
        PlayEffect(t.client.sound, Sound::Discard);
        if (++played == 1024) {
            t.audio.log.clear();
            played = 0;
        }
    }
}
BENCHMARK(BM_PlayEffect)->ArgName("sound")->Arg(RecordingDevice)->Arg(SdlDevice);

// The dealt table as start-up lays it out on a 1024 x 768 screen, painted whole into an image.
void BM_RepaintDealtTable(benchmark::State& state) {
    test::TestRuntime runtime;
    test::ProgramClient c(runtime.rt);
    MainForm form(c);
    FitToScreen(c, form, 1024, 768);
    InitImageIds(c.pictures, c.table.ScaleX);
    StartLayout(c);
    LayoutTable2(c.View());
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);
    for (int i = 0; i < TileCount; ++i) SetTileImage(c.View(), i, LyingBackPicture(i / 36));
    for (int r = 0; r < 4; ++r) c.table.Seats[r].Wind = WindOfSeat(Wind::East, r);
    c.table.Seats[OwnSeat].IsDealer = -1;
    c.table.WallFront = 40;
    c.table.WallBack = 38;
    constexpr std::array<std::int16_t, 14> own = {0x41, 0x86, 0x23, 0x11, 0x47, 0x24, 0x85,
                                                  0x42, 0x11, 0x43, 0x25, 0x88, 0x15, 0x47};
    for (int g = 0; g < 3; ++g)
        for (int seat : {OwnSeat, RightSeat, TopSeat, LeftSeat}) {
            std::array<std::int16_t, 4> words{};
            if (seat == OwnSeat)
                for (int k = 0; k < 4; ++k)
                    words[static_cast<std::size_t>(k)] = own[static_cast<std::size_t>(4 * g + k)];
            ReceiveTiles(c, c.table.Seats[seat].Wind, 4, words);
        }
    for (int seat : {OwnSeat, RightSeat, TopSeat, LeftSeat})
        ReceiveTiles(c, c.table.Seats[seat].Wind, 1, {0, 0, 0, seat == OwnSeat ? own[12] : std::int16_t{0}});
    ReceiveTiles(c, c.table.Seats[OwnSeat].Wind, 1, {0, 0, 0, own[13]});

    QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = form.width();
    state.counters["height"] = form.height();
}
BENCHMARK(BM_RepaintDealtTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovrak
