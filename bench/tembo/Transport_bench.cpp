// The transport control's cost on 127.0.0.1: frames of 1, 5 and 20 full fragments sent by SendFrame and put
// together by the peer's control, directly and through rendezvoussim's relay, beside two references carrying
// the same 1,373-byte datagrams in the same bursts (a plain QUdpSocket pair in the same event loop, and a
// tight loop of send and recv calls); and the CPU of the whole video path per frame at 8 frames a second.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "rendezvoussim/RendezvousSim.h"
#include "tembo/P2PSocket.h"
#include "tembo/PeerDatagrams.h"
#include "tembo/Seams.h"
#include "tembo/Sorvel.h"
#include "tembo/SyntheticSource.h"
#include "tembo/Tembo.h"
#include "tembodemo/VideoPath.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A full fragment's datagram: its 23-byte header and 1,350 bytes of the frame. The references count the
// frame's bytes their datagrams stand for, so megabytes per second compare like for like.
constexpr int DatagramSize = 1373;
constexpr int FrameBytesPerDatagram = pellox::datagrams::FragmentDataSize;
static_assert(DatagramSize == 23 + FrameBytesPerDatagram);

// Every loop is bounded: a frame that has not arrived after FrameWait counts as lost, and a run that
// passes RunWait ends with an error, whatever its count.
constexpr auto FrameWait = 50ms;
constexpr auto RunWait = 30s;
constexpr int FramesPerRun = 2000;

// Wakes the event loop now and then, so a wait for a frame that never comes sees its deadline pass.
class Waker {
public:
    Waker() {
        timer_.setInterval(10);
        timer_.start();
    }

private:
    QTimer timer_;
};

// Handles events as a host's loop does, sleeping while there are none, until done() holds or the deadline
// passes; whether done() held.
bool PumpUntil(const std::function<bool()>& done, Clock::time_point deadline) {
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// What one run delivered: the latency of each frame that arrived, the frames lost, the bytes delivered.
struct Tally {
    std::vector<double> latencyUs;
    int lost = 0;
    std::int64_t bytes = 0;
    Clock::time_point arrivedAt;
    int arrived = 0;

    // Called when a whole frame is in.
    void Arrived(std::int64_t size) {
        arrivedAt = Clock::now();
        ++arrived;
        bytes += size;
    }
    // Waits for the frame sent at sent; false when it did not come in time.
    bool Await(Clock::time_point sent, Clock::time_point runEnd) {
        const int before = arrived;
        if (!PumpUntil([&] { return arrived > before; }, std::min(sent + FrameWait, runEnd))) {
            ++lost;
            return false;
        }
        latencyUs.push_back(Microseconds(arrivedAt - sent));
        return true;
    }
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// Frames and megabytes per second over the real time, the latency's median and 99th percentile in
// microseconds, and the share of frames lost in per cent.
void Report(benchmark::State& state, const Tally& t, int fragments) {
    state.counters["frames_per_s"] = benchmark::Counter(t.arrived, benchmark::Counter::kIsRate);
    state.counters["MB_per_s"] =
        benchmark::Counter(static_cast<double>(t.bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["latency_us"] = Percentile(t.latencyUs, 0.5);
    state.counters["latency_p99_us"] = Percentile(t.latencyUs, 0.99);
    const int sent = t.arrived + t.lost;
    state.counters["loss_pct"] = sent == 0 ? 0.0 : 100.0 * t.lost / sent;
    state.counters["datagrams"] = fragments;
}

// Two transport controls logged in to an in-process rendezvoussim, slot 1 of each the other, reached
// directly or, over the sim's dead ports, through its relay once the hellos have run out. Their timers run
// on a manual clock, so no keep-alive or repeat interrupts the frames.
struct Peers {
    explicit Peers(bool relayed) {
        if (!sim.Start()) return;
        sim.deadPorts = relayed;
        const auto deadline = Clock::now() + 5s;
        for (pellox::P2PSocket* s : {&alice, &bob}) {
            s->SetServerHost(QStringLiteral("127.0.0.1"));
            s->SetServerPort(sim.Port());
        }
        alice.Login(QStringLiteral("alice"));
        bob.Login(QStringLiteral("bob"));
        if (!PumpUntil([&] { return alice.state(0) == 2 && bob.state(0) == 2; }, deadline)) return;
        alice.Connect(1, QStringLiteral("bob"));
        if (relayed) {
            if (!PumpUntil([&] { return bob.state(1) == 1 && sim.DeadReceived().size() == 2; }, deadline))
                return;
            for (int tick = 0; tick < 101; ++tick) clock.Advance(200);
        }
        const std::int16_t reached = relayed ? tembodemo::ReachedThroughRelay : tembodemo::ReachedDirectly;
        ready = PumpUntil([&] { return alice.state(1) == reached && bob.state(1) == reached; }, deadline);
        sim.TakeReceived();
    }

    pellox::ManualClock clock;
    pellox::RecordingMessageSink boxes;
    pellox::SeamsScope scope{{&clock, &boxes}};
    rendezvoussim::RendezvousSim sim;
    pellox::P2PSocket alice;
    pellox::P2PSocket bob;
    bool ready = false;
};

// SendFrame of a frame of range(0) full fragments from alice to bob, directly (range(1) 0) or relayed (1),
// each frame awaited before the next is sent.
void Transport(benchmark::State& state) {
    const int fragments = static_cast<int>(state.range(0));
    const bool relayed = state.range(1) != 0;
    Peers peers(relayed);
    if (!peers.ready) {
        state.SkipWithError("the peers did not reach each other");
        return;
    }
    const Waker waker;
    const QByteArray bytes(qsizetype{fragments} * pellox::datagrams::FragmentDataSize, '\x5a');
    const pellox::ByteArray frame = pellox::ByteArray::FromElements(bytes);
    Tally t;
    bool wrongSize = false;
    QObject::connect(&peers.bob, &pellox::P2PSocket::DataArrival, [&](std::int16_t, const QByteArray& data) {
        if (data.size() != bytes.size()) wrongSize = true;
        t.Arrived(data.size());
    });
    const auto runEnd = Clock::now() + RunWait;
    for (auto _ : state) {
        const auto sent = Clock::now();
        peers.alice.SendFrame(1, frame);
        t.Await(sent, runEnd);
        if (Clock::now() >= runEnd) state.SkipWithError("the run passed its time bound");
        // The sim keeps what reached it; a run's worth of envelopes is not worth keeping.
        if (relayed && state.iterations() % 64 == 0) peers.sim.TakeReceived();
    }
    if (wrongSize) state.SkipWithError("a frame arrived with another size");
    Report(state, t, fragments);
}

// Reference (a): a plain QUdpSocket pair on 127.0.0.1 in the same event loop, the sender writing a burst of
// range(0) datagrams of 1,373 bytes, the receiver reading each into a buffer when it is told of them.
void QtSocketPair(benchmark::State& state) {
    const int fragments = static_cast<int>(state.range(0));
    QUdpSocket sender;
    QUdpSocket receiver;
    const QHostAddress loopback(QHostAddress::LocalHost);
    if (!sender.bind(loopback, 0) || !receiver.bind(loopback, 0)) {
        state.SkipWithError("cannot bind on 127.0.0.1");
        return;
    }
    const Waker waker;
    const QByteArray datagram(DatagramSize, '\x5a');
    std::vector<char> buffer(65'536);
    Tally t;
    int got = 0;
    QObject::connect(&receiver, &QUdpSocket::readyRead, [&] {
        while (receiver.hasPendingDatagrams()) {
            if (receiver.readDatagram(buffer.data(), static_cast<qint64>(buffer.size())) != DatagramSize)
                break;
            if (++got == fragments) t.Arrived(std::int64_t{fragments} * FrameBytesPerDatagram);
        }
    });
    const auto runEnd = Clock::now() + RunWait;
    for (auto _ : state) {
        got = 0;
        const auto sent = Clock::now();
        for (int i = 0; i < fragments; ++i) sender.writeDatagram(datagram, loopback, receiver.localPort());
        t.Await(sent, runEnd);
        if (Clock::now() >= runEnd) state.SkipWithError("the run passed its time bound");
    }
    Report(state, t, fragments);
}

// Reference (b), the ceiling: a burst of range(0) send calls on one plain UDP socket, then as many recv
// calls on the other, in a tight loop without an event loop; a recv waits at most FrameWait.
void SystemCalls(benchmark::State& state) {
    const int fragments = static_cast<int>(state.range(0));
    const int tx = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int rx = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    const timeval wait{0, static_cast<suseconds_t>(std::chrono::microseconds(FrameWait).count())};
    const bool open = tx >= 0 && rx >= 0 && ::bind(rx, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
                      ::getsockname(rx, reinterpret_cast<sockaddr*>(&at), &length) == 0 &&
                      ::connect(tx, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
                      ::setsockopt(rx, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) == 0;
    if (!open) state.SkipWithError("cannot open the sockets on 127.0.0.1");
    const std::vector<char> datagram(DatagramSize, '\x5a');
    std::vector<char> buffer(65'536);
    Tally t;
    const auto runEnd = Clock::now() + RunWait;
    for (auto _ : state) {
        const auto sent = Clock::now();
        for (int i = 0; i < fragments; ++i) ::send(tx, datagram.data(), datagram.size(), 0);
        int got = 0;
        while (got < fragments && ::recv(rx, buffer.data(), buffer.size(), 0) == DatagramSize) ++got;
        if (got == fragments) {
            t.Arrived(std::int64_t{fragments} * FrameBytesPerDatagram);
            t.latencyUs.push_back(Microseconds(t.arrivedAt - sent));
        } else {
            ++t.lost;
            while (::recv(rx, buffer.data(), buffer.size(), MSG_DONTWAIT) >= 0) {
            }
        }
        if (Clock::now() >= runEnd) state.SkipWithError("the run passed its time bound");
    }
    if (tx >= 0) ::close(tx);
    if (rx >= 0) ::close(rx);
    Report(state, t, fragments);
}

double ProcessCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The whole path in real time, as tembodemo runs it: the synthetic source at 160 x 120 → the capture
// control (useJPG) → the transport control → directly to its peer → the display control (userJPG), both
// controls shown on the offscreen screen. One iteration is one frame shown; the process's CPU time per
// frame is set against the 125 ms a frame has at 8 frames a second.
void WholePath(benchmark::State& state) {
    pellox::SystemClock clock;
    pellox::RecordingMessageSink boxes;
    const pellox::SeamsScope scope{{&clock, &boxes}};
    const pellox::FrameSourceScope sources{[&](int index) -> std::unique_ptr<pellox::FrameSource> {
        if (index != 0) return nullptr;
        return std::make_unique<pellox::SyntheticSource>(clock);
    }};
    rendezvoussim::RendezvousSim sim;
    pellox::Tembo capture;
    pellox::Sorvel display;
    pellox::P2PSocket sender;
    pellox::P2PSocket receiver;
    capture.SetUseJPG(true);
    display.SetUserJPG(true);
    capture.show();
    display.show();
    tembodemo::SendCapture(capture, sender, 1);
    tembodemo::ShowPeer(receiver, 1, display);
    int shown = 0;
    std::int64_t bytes = 0;
    QObject::connect(&receiver, &pellox::P2PSocket::DataArrival, [&](std::int16_t, const QByteArray& data) {
        ++shown;
        bytes += data.size();
    });
    auto deadline = Clock::now() + 10s;
    bool ready = sim.Start();
    for (pellox::P2PSocket* s : {&sender, &receiver}) {
        s->SetServerHost(QStringLiteral("127.0.0.1"));
        s->SetServerPort(sim.Port());
    }
    sender.Login(QStringLiteral("sender"));
    receiver.Login(QStringLiteral("receiver"));
    ready = ready && PumpUntil([&] { return sender.state(0) == 2 && receiver.state(0) == 2; }, deadline);
    if (ready) sender.Connect(1, QStringLiteral("receiver"));
    const auto reached = [&] {
        return sender.state(1) == tembodemo::ReachedDirectly &&
               receiver.state(1) == tembodemo::ReachedDirectly;
    };
    ready = ready && PumpUntil(reached, deadline);
    ready = ready && capture.Init() == 0 && capture.StartCapture() == 0;
    ready = ready && PumpUntil([&] { return shown > 0; }, deadline);
    if (!ready) {
        state.SkipWithError("the path did not carry a first frame");
        return;
    }
    // A frame has 125 ms; one that takes four times as long is not coming.
    const auto runEnd = Clock::now() + RunWait;
    const double cpuStart = ProcessCpuMs();
    const int shownBefore = shown;
    const std::int64_t bytesBefore = bytes;
    int lost = 0;
    for (auto _ : state) {
        const int before = shown;
        if (!PumpUntil([&] { return shown > before; }, std::min(Clock::now() + 500ms, runEnd))) ++lost;
        if (Clock::now() >= runEnd) state.SkipWithError("the run passed its time bound");
    }
    const double cpuMs = ProcessCpuMs() - cpuStart;
    const int frames = shown - shownBefore;
    state.counters["cpu_ms_per_frame"] = frames == 0 ? 0.0 : cpuMs / frames;
    state.counters["budget_pct"] = frames == 0 ? 0.0 : 100.0 * cpuMs / frames / 125.0;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["frame_bytes"] = frames == 0 ? 0.0 : static_cast<double>(bytes - bytesBefore) / frames;
    state.counters["lost"] = lost;
    sim.TakeReceived();
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int fragments : {1, 5, 20}) b->Arg(fragments);
}

void SizesAndWays(benchmark::internal::Benchmark* b) {
    b->ArgNames({"fragments", "relayed"});
    for (const int relayed : {0, 1})
        for (const int fragments : {1, 5, 20}) b->Args({fragments, relayed});
}

BENCHMARK(Transport)
    ->Apply(SizesAndWays)
    ->Iterations(FramesPerRun)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(QtSocketPair)
    ->Apply(Sizes)
    ->ArgName("fragments")
    ->Iterations(FramesPerRun)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SystemCalls)
    ->Apply(Sizes)
    ->ArgName("fragments")
    ->Iterations(FramesPerRun)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
// Three seconds of frames at 8 a second.
BENCHMARK(WholePath)->Iterations(24)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
