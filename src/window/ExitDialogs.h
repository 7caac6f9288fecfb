// What the exit dialog frmExit, the other-player-left dialog frmOtherExit and the rules window FrmRule do:
// the exit sequence, leaving or staying after the table ended, and the rules text. The widgets call these.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace tovrak {

class Client;

// How frmExit looks when it loads: the warning Label2 only while a hand runs outside observer mode; no
// background while the re-seating banner is up.
struct ExitDialogLook {
    bool warning = false;
    bool background = true;
};
ExitDialogLook ExitDialogLoad(const Client& c);

// The exit dialog's leave button: tells the plug-in, sends the leave frame while connected, shuts the
// plug-in, stops the scheduler, leaves and resets the table, then unloads the dialog (unloadDialog) and goes
// back to the lobby, or ends the program when there is none. Events that run inside its waits find it
// running: a second click does nothing (the dialog calls ExitSequenceRunning first).
void ExitDialog_pbCloseMe_Click(Client& c, const std::function<void()>& unloadDialog);
bool ExitSequenceRunning(const Client& c);

// frmOtherExit's leave: no word to the plug-in, no leave frame; the table is left and reset, the dialog goes
// and the client goes back to the lobby or ends.
void OtherExit_imgOK_Click(Client& c, const std::function<void()>& unloadDialog);
// frmOtherExit's stay: the scheduler stops and the last table stays on screen; the start button leads back.
void OtherExit_imgCancel_Click(Client& c, const std::function<void()>& unloadDialog);

// The rules file's text: bytes decoded as the code page, a lead byte with the next as one character, a lead
// byte that ends the file dropped, line breaks kept. Reads at most the first RulesFileLimit bytes of a
// regular file (or a link to one): anything else at the path (a FIFO, a device, a folder) reads as missing,
// with one log line. A missing or empty file gives an empty text.
inline constexpr qint64 RulesFileLimit = 1024 * 1024;
QString DecodeRulesText(const QByteArray& bytes);
QString ReadRulesFile(const QString& path);
// "rule.ini" in the program folder.
QString RulesFilePath(const Client& c);

}  // namespace tovrak
