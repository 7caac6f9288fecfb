// The exit, other-player-left and rules dialogs' logic: the leave sequences and the rules file's text.
#include "window/ExitDialogs.h"

#include "actions/NewHandReset.h"
#include "client/Client.h"
#include "client/LinkServices.h"
#include "client/PropsServices.h"
#include "client/Waits.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "platform/RegularFile.h"
#include "platform/SocketControl.h"
#include "protocol/LobbyLink.h"

namespace tovrak {

namespace {

// Runs the leave and stay sequences behind the dialogs' buttons and reads the rules text. Both
// leave sequences shut the plug-in, leave and reset the table and unload the dialog before they
// turn to the lobby, because that last step may end the program. Staying skips the table reset and
// marks the table closed instead.
constexpr float PropsKeepWaitSeconds = 0.25f;

void ShutdownProps(Client& c) {
    if (c.props.PropsState <= 0) return;
    std::int16_t flag = 0;
    c.propsServices->PropsShutdown(c, flag);
}

void LeaveAndReset(Client& c) {
    c.linkServices->LeaveTable(c);
    ResetSeats(c);
    ResetTableAndBuildWall(c);
}

void BackToLobby(Client& c) {
    if (!c.lobby.windows.FindWindow(c.lobby.LobbyTitle)) c.rt.EndProgram(0);
    c.window->Minimize();
    RestoreLobbyWindow(c.lobby, c.rt);
}

}  // namespace

ExitDialogLook ExitDialogLoad(const Client& c) {
    ExitDialogLook look;
    // Only -1 counts as a running hand; staying after the table ended sets 0, which keeps this
    // warning off.
    look.warning = c.table.HandInProgress == -1 && !c.modes.ObserverMode;
    look.background = c.scheduler.ShuffleShown != -1;
    return look;
}

bool ExitSequenceRunning(const Client& c) {
    return c.form.ExitRunning;
}

void ExitDialog_pbCloseMe_Click(Client& c, const std::function<void()>& unloadDialog) {
    if (c.form.ExitRunning) return;
    // The destructor clears the flag on a return or an exception alike; left set, it would make
    // both buttons of the exit dialog do nothing from then on.
    struct Running {
        Client& c;
        explicit Running(Client& client) : c(client) { c.form.ExitRunning = true; }
        ~Running() { c.form.ExitRunning = false; }
    } running{c};
    if (c.props.PropsState > 0) {
        if (c.props.PropsPlugin) c.props.PropsPlugin->UpdataMyProp(false);
        // Gives the plug-in a quarter second between the update and its shutdown below. Events run
        // meanwhile, so the flag must already be set.
        WaitSeconds(c.rt, PropsKeepWaitSeconds);
    }
    if (c.Winsock1->State() == SocketState::Connected) {
        // The watch is switched off before the leave frame goes out, so it does not run on a link
        // that is being given up.
        c.scheduler.TaskFlag[Task::ConnectionWatch] = 0;
        c.scheduler.TaskTicks[Task::ConnectionWatch] = 0;
        c.linkServices->SendLeave(c);
    }
    ShutdownProps(c);
    c.timers.TimerBong->SetEnabled(false);
    // Lets ResetForNextHandOnce do its work again for the next hand.
    c.form.NewHandResetDone = 0;
    LeaveAndReset(c);
    unloadDialog();
    BackToLobby(c);
}

void OtherExit_imgOK_Click(Client& c, const std::function<void()>& unloadDialog) {
    ShutdownProps(c);
    c.form.NewHandResetDone = 0;
    LeaveAndReset(c);
    unloadDialog();
    BackToLobby(c);
}

void OtherExit_imgCancel_Click(Client& c, const std::function<void()>& unloadDialog) {
    ShutdownProps(c);
    c.timers.TimerBong->SetEnabled(false);
    c.form.TableClosed = -1;
    c.table.HandInProgress = 0;
    c.scheduler.TaskFlag[Task::ConnectionWatch] = 0;
    unloadDialog();
}

QString DecodeRulesText(const QByteArray& bytes) {
    qsizetype n = bytes.size();
    // A lead byte with nothing after it is half a character.
    qsizetype i = 0;
    while (i < n) i += IsLeadByte(static_cast<std::uint8_t>(bytes[i])) ? 2 : 1;
    // For the two bytes "A" and a lead byte, i goes 1, then 3, past n = 2, so the last byte is
    // dropped. A complete pair ends with i equal to n and stays whole.
    if (i > n) --n;
    return FromAnsi(QByteArrayView(bytes.constData(), n));
}

QString ReadRulesFile(const QString& path) {
    // The cut at the limit can fall inside a two-byte character; DecodeRulesText then drops the
    // half that is left.
    const RegularFileRead file = ReadRegularFile(path, RulesFileLimit, LargerFile::Cut);
    if (file.kind == RegularFileRead::Kind::Refused)
        qWarning("tovrak: rules file \"%s\" read as missing: %s", qPrintable(path), qPrintable(file.why));
    return DecodeRulesText(file.bytes);
}

QString RulesFilePath(const Client& c) {
    return c.rt.programFolder + QStringLiteral("/rule.ini");
}

}  // namespace tovrak
