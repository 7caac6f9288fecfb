// The recording sound device of the tests.
#include "support/FakeAudioDevice.h"

#include "client/Client.h"
#include "sound/SoundPlayback.h"

namespace tovrak::test {

// A handle on one record kept by the FakeAudio. Each call is logged before its failure switch is
// looked at, so a refused call still shows in the log but leaves the record as it was.
class FakeAudioBuffer final : public AudioBuffer {
public:
    FakeAudioBuffer(FakeAudio& audio, int id) : audio_(audio), id_(id) {}
    // Writes to the recorder, which must therefore still exist. The record itself stays, so later
    // ids don't shift.
    ~FakeAudioBuffer() override {
        State().alive = false;
        State().sounding = false;
        audio_.log << QString("drop %1").arg(id_);
    }

    bool Play(bool looping) override {
        audio_.log << QString("play %1 %2").arg(id_).arg(looping ? "looped" : "once");
        if (audio_.failPlay) return false;
        State().sounding = true;
        State().looping = looping;
        return true;
    }
    bool Stop() override {
        audio_.log << QString("stop %1").arg(id_);
        if (audio_.failStop) return false;
        State().sounding = false;
        return true;
    }
    // Only logs: a buffer that was sounding still counts as sounding.
    bool Rewind() override {
        audio_.log << QString("rewind %1").arg(id_);
        return !audio_.failRewind;
    }
    bool SetVolume(int hundredthsOfDecibel) override {
        audio_.log << QString("volume %1 %2").arg(id_).arg(hundredthsOfDecibel);
        if (audio_.failVolume) return false;
        State().volume = hundredthsOfDecibel;
        return true;
    }

private:
    // Ids count from 1 and the vector from 0. The record is looked up afresh each time because a
    // later load may move the vector's storage.
    FakeAudio::BufferState& State() { return audio_.buffers_[static_cast<size_t>(id_ - 1)]; }
    FakeAudio& audio_;
    int id_;
};

class FakeAudioDevice final : public AudioDevice {
public:
    explicit FakeAudioDevice(FakeAudio& audio) : audio_(audio) {}
    std::unique_ptr<AudioBuffer> LoadWave(const QString& path) override {
        // A failed load uses up an id too: if load 1 fails, the next is load 2. Its record is
        // never alive.
        const int id = static_cast<int>(audio_.buffers_.size()) + 1;
        audio_.log << QString("load %1 %2").arg(id).arg(path);
        const bool loads = audio_.files.contains(path);
        audio_.buffers_.push_back({id, path, loads});
        if (!loads) return nullptr;
        return std::make_unique<FakeAudioBuffer>(audio_, id);
    }
    void ForgetWaves() override { ++audio_.forgets; }

private:
    FakeAudio& audio_;
};

AudioDeviceFactory FakeAudio::Factory() {
    // The factory keeps a pointer to this recorder, so the recorder must stay in place while the
    // factory or its devices are in use.
    return [this]() -> std::unique_ptr<AudioDevice> {
        log << "open";
        if (failOpen) return nullptr;
        return std::make_unique<FakeAudioDevice>(*this);
    };
}

QStringList FakeAudio::Sounding() const {
    QStringList out;
    for (const BufferState& b : buffers_)
        if (b.alive && b.sounding) out << b.path + (b.looping ? " looped" : "");
    return out;
}

int FakeAudio::LastVolume() const {
    // The newest record may belong to a dropped buffer or a failed load; the latter gives 0.
    return buffers_.empty() ? 0 : buffers_.back().volume;
}

QStringList FakeAudio::Loads() const {
    QStringList paths;
    // Taking everything from the third field on keeps paths with spaces whole: "load 1 /a b.wav"
    // gives "/a b.wav". Failed loads are included.
    for (const QString& line : log)
        if (line.startsWith(QStringLiteral("load "))) paths << line.section(QLatin1Char(' '), 2, -1);
    return paths;
}

QStringList FakeAudio::LoadsUnder(const QString& folder) const {
    QStringList paths;
    // A plain text prefix, so the folder needs its closing slash: "/voices/" turns
    // "/voices/01.wav" into "01.wav".
    for (const QString& path : Loads())
        if (path.startsWith(folder)) paths << path.mid(folder.size());
    return paths;
}

void PlayEveryEffect(Client& c, FakeAudio& audio) {
    c.sound.SoundOn = true;
    InitSoundFiles(c.sound, c.rt.programFolder);
    // The paths can be read only once InitSoundFiles has filled them in.
    for (int i = 1; i <= 6; ++i) audio.files.insert(c.sound.SoundFiles[static_cast<std::size_t>(i)]);
    InitSound(c.sound, audio.Factory());
}

}  // namespace tovrak::test
