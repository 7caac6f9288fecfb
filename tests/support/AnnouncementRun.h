// A tablesim script played against a client with the player's table and its own table actions, a fake sound
// device and a voice of its own for each seat, for the announcement scripts.
#pragma once

#include <functional>

#include "actions/PlainTableActions.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "sound/SoundPlayback.h"
#include "support/FakeAudioDevice.h"
#include "support/ScriptRun.h"

namespace tovrak::test {

// Sound on through `audio`, each seat speaking in a voice of its own: variant r + 1, sex r % 2, voice sex
// 2 + r % 2, as the profiles would give them (the hand start sets the regional dialect).
inline void SpeakInSeatVoices(Client& c, FakeAudio& audio) {
    c.sound.SoundOn = true;
    InitSoundFiles(c.sound, c.rt.programFolder);
    InitSound(c.sound, audio.Factory());
    for (int r = 0; r < 4; ++r) {
        PlayerInfo& p = c.link.PlayerInfo[r];
        p.VoiceVariant = QString::number(r + 1);
        p.Sex = static_cast<std::uint8_t>(r % 2);
        p.VoiceSex = static_cast<std::uint8_t>(2 + r % 2);
    }
}

class AnnouncementRun {
public:
    explicit AnnouncementRun(const QString& script) : run(script) {
        Client& c = run.s.c;
        c.commands = &PlayerCommands();
        c.tableActions = std::make_unique<PlainTableActions>();
        c.table.Own().Name = "alice";
        SpeakInSeatVoices(c, audio);
    }

    // Plays the script; the client ticks on until `done` holds, as the last frames may still wait in the
    // receive ring when the server is through.
    int Play(const std::function<bool()>& done) {
        const int exitCode = run.Play(60000);
        run.TickUntil([&] { return done() || run.s.trt.Ended(); });
        return exitCode;
    }

    // The files the sound buffer loaded from the voice folder, in order, without the folder.
    QStringList SpokenCalls() const { return audio.LoadsUnder(run.s.c.sound.VoiceFolder); }

    FakeAudio audio;  // outlives the client's sound buffer
    ScriptRun run;
};

}  // namespace tovrak::test
