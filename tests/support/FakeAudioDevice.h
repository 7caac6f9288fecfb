// A sound device for tests: it records every call in order, knows which buffers are sounding, plays only the
// paths it was given, and fails on request.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/AudioDevice.h"

namespace tovrak {
class Client;
}

namespace tovrak::test {

class FakeAudio {
public:
    // Opens a fake device on this recorder; the Client's openAudioDevice takes it.
    AudioDeviceFactory Factory();

    // What happened, one line each: "open", "load 1 path", "play 1 once", "play 1 looped", "stop 1",
    // "rewind 1", "volume 1 -3000", "drop 1" (the number is the buffer's, counted from 1).
    QStringList log;
    // The paths LoadWave accepts; any other fails to load.
    QSet<QString> files;

    bool failOpen = false;
    bool failStop = false;
    bool failRewind = false;
    bool failVolume = false;
    bool failPlay = false;
    // How often the device was told to forget what it kept (it keeps nothing: every load is logged).
    int forgets = 0;

    // Paths of the buffers that sound now (started and not stopped, rewound or dropped), with " looped"
    // appended for a looping one.
    QStringList Sounding() const;
    // The last volume set on the newest buffer; 0 (full) when none was set.
    int LastVolume() const;
    // The paths of the "load" lines of the log, in order.
    QStringList Loads() const;
    // The paths loaded from `folder` (a voice folder, say), in order, without the folder.
    QStringList LoadsUnder(const QString& folder) const;

private:
    friend class FakeAudioDevice;
    friend class FakeAudioBuffer;
    struct BufferState {
        int id;
        QString path;
        bool alive = true;
        bool sounding = false;
        bool looping = false;
        int volume = 0;
    };
    std::vector<BufferState> buffers_;
};

// Turns the client's sound on with every effect file playable on this device; the device must outlive the
// client, whose sound buffer reports to it until the end.
void PlayEveryEffect(Client& c, FakeAudio& audio);

}  // namespace tovrak::test
