// The table window's life: loading it takes over from the lobby and starts the connection, resizing reacts
// to minimising and restoring, unloading ends the program.
#include "window/StartUp.h"

#include <QDebug>

#include "actions/GameConnection.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "observer/WatchedTable.h"
#include "platform/Gbk.h"
#include "platform/SocketControl.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"
#include "sound/SoundPlayback.h"
#include "table/PictureTables.h"
#include "table/TableLayout.h"
#include "window/CommandLine.h"
#include "window/FormWindow.h"
#include "window/LobbyMessages.h"
#include "window/Scheduler.h"
#include "window/ScreenFit.h"
#include "window/WindowFrame.h"

namespace tovrak {

namespace {

constexpr std::int16_t True16 = -1;

// Before the program ends, what the game socket was given still goes out.
constexpr int SocketFlushMs = 1000;

// The window's design width in twips: the 1024-pixel table.
constexpr int DesignFormWidth = 1024 * 15;

void SchedulerTasksOff(Client& c) {
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) c.scheduler.TaskFlag[k] = 0;
    c.scheduler.TaskTicks[Task::ConnectionWatch] = 0;
    c.scheduler.TaskTicks[Task::Gate] = 0;
    c.scheduler.GateStart = c.scheduler.GateElapsed = c.rt.clock.NowMs();
}

void StartSound(Client& c) {
    SoundState& s = c.sound;
    InitSoundFiles(s, c.rt.programFolder);
    if (!s.SoundOn) return;
    InitSound(s, c.openAudioDevice);
    StopSound(s);
    PlaySoundFile(s, s.SoundFiles[Sound::Music], true);
    SetSoundVolume(s, FullSoundVolume);
}

void ResetShuffleBanner(Client& c) {
    SchedulerState& s = c.scheduler;
    s.ShuffleIndex = 0;
    c.timers.TimerShuffle->SetEnabled(false);
    c.controls.LblShuffle.SetVisible(false);
    c.controls.ImgShuffle.SetVisible(false);
    s.ShuffleArmed = 0;
    s.ShuffleShown = 0;
    s.ShuffleTexts = {QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
                      QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};
}

// Stores the fields the command line holds; a field that could not be read is a run-time error, raised
// after the fields before it are stored, as reading them one by one would leave them.
void StoreCommandLine(Client& c, const CommandLineFields& f) {
    c.modes.ObserverMode = f.ObserverMode ? True16 : 0;
    // An observer's frames go to the watched table's rows from the first one on.
    if (c.modes.ObserverMode) {
        c.commands = &ObserverCommands();
        c.observer = std::make_unique<WatchedTable>();
    }
    const int n = f.FieldsRead;
    if (n >= 1) {
        c.table.Own().Name = ToAnsi(f.Account);
        c.props.PropsUser = f.Account;
    }
    if (n >= 2) {
        c.form.LoginKey = f.LoginKey;
        c.props.PropsKey = f.LoginKey;
    }
    if (n >= 3) c.connection.GameServer.Host = f.ServerHost;
    if (n >= 4) c.connection.GameServer.Port = f.ServerPort;
    if (n >= 5) {
        ShowTableName(c, f.TableName);
        if (f.ObserverMode) c.link.PlayerInfo[0].UserId = f.WatchedUserId;
    }
    if (n >= 6) c.connection.ConnectionMode = f.ConnectionMode;
    if (n >= 7) c.connection.ProxyServer.Host = f.ProxyHost;
    if (n >= 8) c.connection.ProxyServer.Port = f.ProxyPort;
    if (n >= 9) {
        c.connection.ProxyLogin.User = f.ProxyUser;
        c.connection.ProxyLogin.UserLength = static_cast<std::uint8_t>(f.ProxyUser.size());
    }
    if (n >= 10) {
        c.connection.ProxyLogin.Password = f.ProxyPassword;
        c.connection.ProxyLogin.PasswordLength = static_cast<std::uint8_t>(f.ProxyPassword.size());
    }
    if (n >= 11 && f.SpecialLaunch) c.modes.SpecialLaunchMode = True16;
    if (n >= 12) c.lobby.LobbyTitle = f.LobbyTitle;
    if (n >= 13) c.modes.CaptionText = f.CaptionText;
    if (n >= 14) c.props.PropsEnabledArg = f.PropsEnabledArg;
    if (n >= 15) c.props.PropsInitArg = f.PropsInitArg;
    if (f.Error) throw RuntimeError("command line: " + f.Error->toStdString());
}

void BuildLogin(Client& c, const QString& accountName) {
    const QByteArray account = SingleByteText(accountName, "the account name");
    const QByteArray key = SingleByteText(c.form.LoginKey, "the login key");
    c.form.LoginKey.clear();
    c.connection.LoginFrame = BuildLoginFrame(account, key);
}

void FormLoadSteps(Client& c, FormWindow& form, const StartUpInput& in) {
    ResetNetBuffers(c.link);

    QString why;
    switch (c.instanceLock.Acquire(c.lobby.windows.Folder(), &why)) {
        case InstanceLock::Result::Acquired:
            break;
        case InstanceLock::Result::HeldElsewhere:
            RestoreLobbyAndEnd(c);
        case InstanceLock::Result::Unavailable:
            // Without the lock a second client could run beside this one, and the folder that holds it is
            // the one the lobby link needs as well.
            throw RuntimeError("cannot take the instance lock: " + why.toStdString());
    }

    c.form.StartPictureMode = True16;
    c.modes.AutoPlayMode = 0;
    c.modes.TurnLimit = DefaultTurnLimit;
    c.link.HoldLeaveFrames = 0;
    c.controls.WebBrowser2.SetVisible(false);
    c.form.CaptionButtonsNormal = True16;

    FitToScreen(c, form, in.screenWidth, in.screenHeight);

    SchedulerTasksOff(c);

    c.form.AdPaneFailed = 0;
    c.scheduler.SpeechBubbleShown = 0;
    c.form.ChatAllowed = True16;
    c.connection.Connected = 0;
    c.sound.MusicOn = c.sound.SystemSoundsOn = c.sound.SoundOn = true;
    StartSound(c);

    c.connection.ReconnectAllowed = 0;
    ResetShuffleBanner(c);

    c.form.NewHandResetDone = 0;
    c.scheduler.WatchdogTicks = 0;
    c.link.ChatBlinkCount = 0;
    c.form.PlayerCount = 0;
    c.form.GameStarted = 0;

    InitImageIds(c.pictures, c.table.ScaleX);
    StartLayout(c);

    c.table.HandCounter = 0;
    c.table.LastDiscardImage = -1;
    c.table.BlinkPrevImage = -1;
    c.modes.SpecialLaunchMode = 0;

    const CommandLineFields fields = ReadCommandLine(in.commandLine);
    if (fields.Empty) {
        c.rt.boxes.Show(QStringLiteral("本游戏需从游戏大厅中启动！"), QStringLiteral("警告"),
                        MessageBoxes::Icon::None);
        c.rt.EndProgram(0);
    }
    StoreCommandLine(c, fields);

    ListBox& line0 = c.window->Sysmsg(0);
    line0.Clear();
    line0.AddItem(QStringLiteral("正在连接服务器..."));

    c.timers.TimerBong->SetEnabled(false);
    c.connection.TunnelReady = True16;

    BuildLogin(c, fields.Account);
    StartConnection(c);

    RestoreLobbyWindow(c.lobby, c.rt);

    form.Show();
    // The first show's resize handling may have found the lobby gone and ended the program.
    if (c.rt.Ended()) throw ProgramEnded{0};

    if (c.modes.SpecialLaunchMode) {
        form.SetCaption(c.modes.CaptionText);
        c.modes.TurnLimit = LaunchModeTurnLimit;
        c.modes.AutoPlayMode = True16;
    } else {
        c.lobby.LobbyTitle = DefaultLobbyTitle();
        c.modes.TurnLimit = DefaultTurnLimit;
        c.modes.AutoPlayMode = 0;
    }

    LayoutTable2(c.View());

    c.table.Own().Wind = 0;
    c.connection.Reconnected = 0;
    c.form.TableClosed = 0;
    if (c.modes.ObserverMode) c.table.HandCounter = 0;

    // From here the lobby reaches the window procedure.
    if (!ListenForLobby(c.lobby, LobbyWindowProc(c), form.Caption(), &why))
        qWarning("tovrak: the lobby cannot reach this window: %s", qPrintable(why));
}

}  // namespace

void FitToScreen(Client& c, FormWindow& form, int screenWidth, int screenHeight) {
    const ScreenFit fit = FitScreen(screenWidth, screenHeight);
    TableControls& t = c.controls;
    // The frame is painted for the size of the moment: once after the height is set (the width still the
    // design's), once after the width.
    form.SetFormGeometry(0, 0, DesignFormWidth, fit.FormHeight);
    if (fit.FramedHeight) form.PaintSkinFrame();
    form.SetFormGeometry(0, 0, fit.FormWidth, fit.FormHeight);
    if (fit.FramedWidth) form.PaintSkinFrame();
    t.Pic1Window.Move(fit.Pic1Left, fit.Pic1Top, fit.Pic1Width, fit.Pic1Height);
    if (fit.FramedWidth && !fit.FramedHeight) HideCaptionControls(t);
    c.table.ScaleX = fit.ScaleX;
    c.table.ScaleY = fit.ScaleY;
    if (fit.Small) {
        t.Pic1.SetPicture(t.Pic2.PictureId(), t.Pic2.Picture());
        t.Pic1Window.SendToBack();
        // Unscaled pixels of the small table.
        t.Host.Move(6, 192);
        t.Zhuang.Move(45, 192);
        for (int i = 0; i < 2; ++i) t.Sysmsg[i].SetFontSize(8);
    }
}

// The table name in the location strip: smaller on the small screen, and smaller again when it is long.
void StartLayout(Client& c) {
    WindowState& form = c.form;
    form.StatusTailArmed = -1;
    c.props.ShutdownAfterSheet = 0;
    c.props.SheetState = 0;
    form.ButtonFlags.fill(0);
    form.ButtonHover.fill(0);
    form.ButtonFlags[2] = -1;
    form.SeatDrawPending = 0;
    form.HandSheetPending = 0;
    LayoutTable1(c.View());
}

void ShowTableName(Client& c, const QString& name) {
    Sprite& label = c.controls.Location;
    if (c.table.ScaleX < 1) label.SetFontSize(10);
    if (name.size() > 10) label.SetFontSize(label.Font().pointSizeF() - 2);
    label.SetCaption(name);
}

QString DefaultLobbyTitle() {
    return QStringLiteral("Darno山庄");
}

void Form_Load(Client& c, FormWindow& form, const StartUpInput& input) {
    c.rt.beforeEnd.push_back([&c] { c.Winsock1->FlushAndClose(SocketFlushMs); });
    InstallTableEvents(c);
    // The messages of start-up's errors name what failed, never a field's content.
    TrappedToLobby(c, "start-up", [&] { FormLoadSteps(c, form, input); });
}

void Form_Resize(Client& c, FormWindow& form) {
    if (form.Minimized()) {
        for (SpeakBox* box : c.chat->OpenSpeakBoxes()) box->SetVisible(false);
        return;
    }
    form.BringToFront();
    if (c.modes.AwayMode) {
        c.modes.TurnLimit = c.modes.AutoPlayMode ? LaunchModeTurnLimit : DefaultTurnLimit;
        c.modes.AwayMode = 0;
    }
    IgnoringErrors([&] { form.FocusChat(); });
    IgnoringErrors([&] { MinimizeLobbyWindow(c.lobby, c.rt); });
    c.scheduler.TimeoutCount = 0;
    IgnoringErrors([&] {
        if (c.props.Running()) c.props.PropsPlugin->FixBuffPos();
    });
    if (c.table.HandCounter > 0) {
        for (SpeakBox* box : c.chat->OpenSpeakBoxes()) {
            IgnoringErrors([&] {
                box->SetFadeInEnabled(false);
                c.chat->SetWindowAlpha(*box, 0);
                box->SetVisible(false);
                c.chat->SetTopMost(*box, true);
            });
        }
    }
}

void Form_Unload(Client& c, FormWindow& form) {
    StopListeningForLobby(c.lobby);
    if (c.sound.MusicOn) StopMusic(c.sound);
    if (c.sound.SoundOn) StopSound(c.sound);
    for (SpeakBox* box : c.chat->OpenSpeakBoxes()) c.chat->UnloadSpeakBox(*box);
    UnloadReconnectForm(c);
    if (c.props.PropsState > 0) {
        std::int16_t flag = 1;
        c.propsServices->PropsShutdown(c, flag);
    }
    // A plug-in kept from an earlier table goes too, before its library closes.
    c.props.ReleasePlugin();
    form.UnloadWindows();
    c.rt.EndProgram(0);
}

}  // namespace tovrak
