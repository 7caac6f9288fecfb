// A scripted V4L2 device for the camera source's tests: it answers each request as a driver would
// (capabilities, the format it chooses, buffers with their offsets, filled buffers) and fails any request on
// demand, logging every call.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tembo/V4l2Source.h"

namespace pellox::test {

class ScriptedV4l2Device final : public V4l2Device {
public:
    // The nodes and whether each reports video capture and streaming.
    std::vector<std::pair<QString, bool>> nodes{{QStringLiteral("/dev/video0"), true}};
    // The size it chooses whatever is asked (invalid: the size asked), its row stride (0: width x 3), the
    // pixel format it answers with (0: the one asked), the sizes it lists.
    QSize chooses;
    std::uint32_t stride = 0;
    std::uint32_t answersPixelFormat = 0;
    std::vector<QSize> sizes{{160, 120}, {320, 240}, {640, 480}};
    // Requests that fail, by their name in the log, with this errno; a failing Open or Map.
    std::map<std::string, int> fails;
    bool failOpen = false;
    bool failMap = false;

    std::vector<std::string> log;
    std::set<int> mapped;   // buffer indexes mapped now
    bool watching = false;  // a readiness watch is alive

    // Fills the next queued buffer with bytes (its bytes used: usedBytes, or the bytes' count) and wakes
    // the watcher; index overrides the buffer index the dequeue reports, flags are the dequeue's flags.
    void Deliver(const QByteArray& bytes, long usedBytes = -1, int index = -1, std::uint32_t flags = 0);
    // Takes the log so far.
    std::vector<std::string> TakeLog();

    std::vector<QString> Nodes() override;
    int Open(const QString& path) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    void* Map(std::size_t length, int fd, std::int64_t offset) override;
    int Unmap(void* address, std::size_t length) override;
    int Close(int fd) override;
    std::unique_ptr<QObject> WatchReadable(int fd, std::function<void()> onReady) override;

private:
    struct Ready {
        std::uint32_t index;
        std::uint32_t used;
        int reportedIndex;
        std::uint32_t flags;
    };
    int Fail(const std::string& name);

    std::vector<QByteArray> buffers_;
    std::vector<std::uint32_t> queued_;
    std::vector<Ready> ready_;
    QSize size_{640, 480};
    std::uint32_t pixelFormat_ = 0;
    std::function<void()> onReady_;
    int nextFd_ = 100;
    std::map<int, QString> open_;
};

}  // namespace pellox::test
