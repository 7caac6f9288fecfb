// The table client's entry point: builds the runtime services and the client object, then runs the loop.
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdio>

#include "platform/QtServices.h"
#include "platform/SystemClock.h"
#include "sound/SoundPlayback.h"
#include "window/Client.h"
#include "window/MainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    tovrak::SystemClock clock;
    tovrak::QtProgramExit programExit;
    tovrak::QtMessageBoxes boxes;
    tovrak::Random random(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    tovrak::Runtime runtime(clock, programExit, boxes, random, QCoreApplication::applicationDirPath());
    tovrak::Client client(runtime);

    tovrak::MainForm form(client);
    form.show();

    // Sound: every switch on, the file table, the device, then the background music looped at full volume.
    client.sound.MusicOn = client.sound.SystemSoundsOn = client.sound.SoundOn = true;
    tovrak::InitSoundFiles(client.sound, runtime.programFolder);
    tovrak::InitSound(client.sound, client.openAudioDevice);
    tovrak::StopSound(client.sound);
    tovrak::PlaySoundFile(client.sound, client.sound.SoundFiles[tovrak::Sound::Music], true);
    tovrak::SetSoundVolume(client.sound, tovrak::FullSoundVolume);

    // Developer aid for machines without a display: save what the window shows and leave.
    const QString shot = qEnvironmentVariable("TOVRAK_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(qEnvironmentVariableIntValue("TOVRAK_SCREENSHOT_DELAY_MS"), [&] {
            form.grab().save(shot);
            std::printf("screenshot: %s\n", qPrintable(shot));
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
