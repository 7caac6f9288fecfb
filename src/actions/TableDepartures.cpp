// The table's status and departures: what commands 16, 21 and 22 do to the seats, the labels, the dialog
// and the connection.
#include "actions/TableDepartures.h"

#include <limits>

#include "actions/PlayerSeats.h"
#include "client/Client.h"
#include "client/LinkServices.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "client/Waits.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "platform/SocketControl.h"
#include "protocol/LobbyLink.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Command 16 waits a second, handling events, before it acts.
constexpr int StatusDelayMs = 1000;

constexpr int ReadyCountdownSeconds = 15;
constexpr int QuickReadyCountdownSeconds = 10;
constexpr int AwayReadyCountdownSeconds = 1;

// The banner pane and the count-down clock, in pixels of the 1024 x 768 design.
constexpr float ClockBelowWealth = 200;
constexpr float NumberRightOfClock = 48, NumberBelowClock = 5;
constexpr float BannerLeft = 136, BannerTop = 520, BannerTextBelow = 6;

// "h:m:s" without leading zeros.
QString TimeText(const QTime& t) {
    // Nothing is padded, so five past nine and three seconds reads 9:5:3.
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

// The counterpart of PrepareNextHand: besides hiding the three banner controls it clears the two
// flags set there. Flags here are -1 for on and 0 for off.
void HideShuffleBanner(Client& c) {
    c.controls.LblShuffle.SetVisible(false);
    c.controls.ImgShuffle.SetVisible(false);
    c.controls.WebBrowser2.SetVisible(false);
    c.scheduler.ShuffleArmed = 0;
    c.scheduler.ShuffleShown = 0;
}

// At once, or after the score sheet when one is being prepared.
void EndPlugin(Client& c) {
    // With a sheet in preparation the shutdown is only noted in ShutdownAfterSheet and nothing is
    // shut down here, so callers can't count on the plugin being gone when this returns.
    if (c.props.SheetState == 1) {
        c.props.ShutdownAfterSheet = -1;
    } else if (c.props.PropsState > 0) {
        std::int16_t flag = 0;
        c.propsServices->PropsShutdown(c, flag);
    }
}

void ClearUser(Client& c, int seat) {
    if (c.props.PropsState > 0 && c.props.PropsPlugin)
        c.props.PropsPlugin->ClearUser(static_cast<std::int16_t>(seat));
}

std::int32_t Multiplier(std::uint32_t wealth) {
    // Tested before the cast, so that a large unsigned value can't turn into a negative factor:
    // 2147483647 passes, 2147483648 throws.
    if (wealth > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        throw RuntimeError("wealth multiplier out of range");
    return static_cast<std::int32_t>(wealth);
}

// The seat left: the wealth label shows the smallest wealth of the players still there.
void WealthAfterDeparture(Client& c, int seat, bool ownSeatShort) {
    TableControls& w = c.controls;
    if (!c.table.WealthDoubling) {
        w.Imgwealth.SetVisible(false);
        w.lbwealth.SetVisible(false);
        return;
    }
    // Zeroed before the minimum is taken, so that the seat that left no longer counts.
    c.table.WealthBySeat[static_cast<std::size_t>(seat)] = 0;
    const std::int32_t factor = MinPositiveWealth(c.table);
    if (!ownSeatShort) {
        ShowWealthLabel(c, factor);
        return;
    }
    w.lbwealth.SetCaption(QString::number(factor));
    const bool small = c.table.ScaleX < 1;
    // Three digits need a smaller font: at ScaleX 0.8 a factor of 64 gets size 15 and 128 gets
    // size 11; at full scale they get 16 and 12.
    w.lbwealth.SetFontSize(factor >= 100 ? (small ? 11 : 12) : (small ? 15 : 16));
    w.Imgwealth.SetVisible(true);
    w.lbwealth.SetVisible(true);
}

QString Nickname(const Client& c, int seat) {
    return c.link.PlayerInfo[static_cast<std::size_t>(seat)].Nickname;
}

// Everything a player's table readies for the next hand once the status tail comes: the re-seat at the
// next ready, the clock and the re-seating banner under the wealth panel, and the banner itself.
void PrepareNextHand(Client& c, const TableStatusReport& r) {
    TableControls& w = c.controls;
    WindowState& f = c.form;
    // Other options leave AutoContinue as it was; it is not cleared here.
    if (r.option == 1) f.AutoContinue = -1;
    const float x = c.table.ScaleX, y = c.table.ScaleY;
    // Each control is placed from one moved just before it, so the order matters: the wealth panel
    // fixes the clock, and the clock fixes the number. With both scales at 0.5 the clock lies 100
    // below the panel's top, and the number 24 to the right of the clock's left edge and 2.5 below
    // its top.
    w.Time_Img.Move(w.Imgwealth.Left(), w.Imgwealth.Top() + ClockBelowWealth * y);
    w.Number.Move(w.Time_Img.Left() + NumberRightOfClock * x, w.Time_Img.Top() + NumberBelowClock * y);
    w.ImgShuffle.Move(BannerLeft * x, BannerTop * y);
    w.LblShuffle.Move(w.ImgShuffle.Left(), w.ImgShuffle.Top() + BannerTextBelow * y);
    // The browser pane hangs from the banner's lower edge, as wide and twice as high: under a
    // banner 40 high it is 80 high.
    w.WebBrowser2.Move(w.ImgShuffle.Left(), w.ImgShuffle.Top() + w.ImgShuffle.Height(), w.ImgShuffle.Width(),
                       2 * w.ImgShuffle.Height());
    // Armed even when the report asks for no banner now; the controls are already in place by
    // then.
    c.scheduler.ShuffleArmed = -1;
    if (r.banner == 1) {
        w.ImgShuffle.SetVisible(true);
        w.ImgShuffle.BringToFront();
        w.LblShuffle.SetVisible(true);
        // Raised after the image, so that the text lies on the banner and not behind it.
        w.LblShuffle.BringToFront();
        c.timers.TimerShuffle->SetInterval(300);
        c.timers.TimerShuffle->SetEnabled(true);
        w.LblShuffle.SetCaption(c.scheduler.ShuffleTexts[0]);
        c.scheduler.ShuffleShown = -1;
        // Index 0 belongs to the caption set just above; the two must agree.
        c.scheduler.ShuffleIndex = 0;
        // Without a pane there is nothing to navigate, but the control around it is still shown.
        if (w.WebBrowser2Pane) w.WebBrowser2Pane->Navigate(f.ShuffleAdPage);
        w.WebBrowser2.BringToFront();
        w.WebBrowser2.SetVisible(true);
    }
}

}  // namespace

// Works once per arming: the first call disarms and returns true, a second one returns false and
// changes nothing. NewSeating and RearmStatusTail arm it again.
bool TakeStatusTail(Client& c) {
    if (!c.form.StatusTailArmed) return false;
    c.form.StatusTailArmed = 0;
    c.table.HandInProgress = 0;
    return true;
}

// WealthDoubling is both switch and factor. Zero hides the label and the reported wealth is
// ignored; any other value is replaced by the reported one, so a reported 0 leaves the switch off
// for later calls.
void ShowStatusWealth(Client& c, const TableStatusReport& r) {
    TableControls& w = c.controls;
    if (c.table.WealthDoubling) {
        c.table.WealthDoubling = Multiplier(r.wealth);
        ShowWealthLabel(c, c.table.WealthDoubling);
    } else {
        w.Imgwealth.SetVisible(false);
        w.lbwealth.SetVisible(false);
    }
}

// The tail is taken before the wealth is converted, so if the multiplier throws, the next hand has
// already been prepared.
void StatusAfterHand(Client& c, const TableStatusReport& r) {
    if (TakeStatusTail(c)) PrepareNextHand(c, r);
    ShowStatusWealth(c, r);
}

bool PlayersLeft(Client& c, const TableStatusReport& r) {
    if ((r.seat & 0xF) == 0xF) return false;
    // The low four bits of the report name the winds still seated, so the difference gives the
    // leavers: 11 (binary 1011) leaves 4, the wind with index 2.
    const std::uint8_t left = static_cast<std::uint8_t>(15 - r.seat);
    const std::uint8_t own = c.table.Own().Wind;
    // Turns a wind into a seat counted from the player's own, which is 0. Own wind 2 (index 1) and
    // wind 8 (index 3) give (1 + 4 - 3) % 4 = 2; the added 4 keeps the difference from going
    // negative.
    const int highest = (BitIndex(own) + 4 - BitIndex(left)) % 4;
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    c.table.HandInProgress = 0;
    c.form.TableClosed = -1;
    // This path shuts the plugin down directly instead of through EndPlugin, so it doesn't wait
    // for a score sheet.
    if (highest == OwnSeat) {
        if (c.props.PropsState > 0) {
            std::int16_t flag = 0;
            c.propsServices->PropsShutdown(c, flag);
        }
        c.Winsock1->Close();
        c.rt.EndProgram(0);
    }
    c.form.NewHandResetDone = 0;
    // The names must be gathered before EmptySeat clears the nicknames. With leavers 6 the loop
    // takes winds 2 and 4, and the player count drops by two.
    QString names;
    for (std::uint8_t b : {1, 2, 4, 8}) {
        if (!(left & b)) continue;
        names += Nickname(c, (BitIndex(own) + 4 - BitIndex(b)) % 4) + QStringLiteral(",");
        --c.form.PlayerCount;
    }
    // All three other seats are emptied, not just those of the leavers, because the game at this
    // table is over.
    for (int seat = 1; seat <= 3; ++seat) {
        EmptySeat(c, seat);
        c.window->Sysmsg(0).Clear();
    }
    c.window->Sysmsg(0).Clear();
    c.window->Sysmsg(1).Clear();
    c.window->Sysmsg(0).AddItem(names + QStringLiteral("退出了游戏！ ") + TimeText(c.rt.clock.TimeOfDay()));
    c.window->Sysmsg(1).AddItem(names + QStringLiteral("请退出重新开始游戏."));
    c.resultWindows->ShowHero();
    c.window->ShowOtherExit(QStringLiteral("玩家") + names + QStringLiteral("退出了游戏！游戏结束！"));
    c.Winsock1->CloseGracefully();
    c.linkServices->SendLeave(c);
    return true;
}

void NewSeating(Client& c, const TableStatusReport& r) {
    const std::uint8_t dealer = r.seat & 0xF;
    // Indexed by the dealer's wind bit: 1 gives 北, 2 gives 西, 4 gives 南 and 8 gives 东.
    static const QString winds = QStringLiteral("北西南东北西南");
    c.controls.Zhuang.SetCaption(winds.mid(BitIndex(dealer), 1));
    // The seats must have their winds by now. After LeaveSeat has zeroed them, no seat matches a
    // dealer's bit and none is marked.
    for (SeatState& s : c.table.Seats) {
        if (s.Wind == dealer) {
            s.IsDealer = -1;
            break;
        }
    }
    // In away mode a minimized window stays minimized, so a new seating doesn't take the focus.
    if (c.window->Minimized() && !c.modes.AwayMode) {
        c.window->Restore();
        MinimizeLobbyWindow(c.lobby, c.rt);
        c.window->TakeFocus();
    }
    c.link.TableId = r.tableId;
    c.controls.ImgShuffle.SetVisible(false);
    c.controls.LblShuffle.SetVisible(false);
    c.controls.WebBrowser2.SetVisible(false);
    // Arms the tail for the hand now starting, so that the next status after a hand can take it
    // once.
    c.form.StatusTailArmed = -1;
}

void ShortOfCoins(Client& c, const TableStatusReport& r) {
    c.table.HandInProgress = 0;
    HideShuffleBanner(c);
    // The report names the winds that can go on: 13 (binary 1101) means that wind 2 is short of
    // coins.
    const std::uint8_t shortWinds = static_cast<std::uint8_t>(15 - (r.seat & 0xF));
    const std::uint8_t ownWind = c.table.Own().Wind;
    QString others;
    for (int k = 0; k < 4; ++k) {
        const std::uint8_t b = static_cast<std::uint8_t>(Pow2(static_cast<std::int16_t>(k)));
        // The own wind is left out here because the own name is added last, taken from the account
        // name and not from the nickname.
        if ((shortWinds & b) && b != ownWind)
            others += Nickname(c, (BitIndex(ownWind) + 4 - k) % 4) + QStringLiteral("，");
    }
    // Drops the separator left after the last name.
    if (!others.isEmpty()) others = QStringLiteral("玩家") + others.left(others.size() - 1);
    QString own;
    // Besides holding the text, own serves below as the sign that the player is among those short;
    // the leading separator is needed only when others come first.
    if (shortWinds != 0 && (shortWinds & ownWind)) {
        const QString name = FromAnsi(c.table.Own().Name);
        own = others.isEmpty() ? name : QStringLiteral("，") + name;
    }
    c.window->Sysmsg(0).Clear();
    c.window->Sysmsg(0).AddItem(others + own + QStringLiteral("金币不够，退出游戏！"));
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    if (!c.window->Minimized()) c.resultWindows->ShowScore();

    if (!own.isEmpty()) {
        c.form.TableClosed = -1;
        // The option is a set of wind bits too: with own wind 4, an option of 4 or 12 gives the
        // first text and 3 the second.
        c.window->ShowOtherExit((r.option & ownWind)
                                    ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                                    : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
        EndPlugin(c);
        // The connection tasks and reconnecting are switched off before the socket closes, so that
        // they are already off when this deliberate close takes effect.
        c.scheduler.TaskFlag[Task::Connect] = 0;
        c.scheduler.TaskFlag[Task::ConnectionWatch] = 0;
        c.connection.ReconnectAllowed = 0;
        c.timers.TimerBong->SetEnabled(false);
        c.Winsock1->CloseGracefully();
        c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
        for (int seat = 1; seat <= 3; ++seat) {
            c.form.NewHandResetDone = 0;
            --c.form.PlayerCount;
            c.controls.Tou[seat].ClearPicture();
            c.window->Sysmsg(0).Clear();
            ClearUser(c, seat);
            // Each pass zeroes one more seat's wealth, so the label set in the last pass rests on
            // the own seat's entry alone.
            WealthAfterDeparture(c, seat, true);
        }
        c.timers.TimerKeepAlive->SetEnabled(false);
        c.linkServices->SendLeave(c);
    }
    // Reached in both cases. When only others are short, their seats, the player count and the
    // connection stay as they are, and the table is merely taken out of the hand.
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    c.table.HandInProgress = 0;
    c.form.NewHandResetDone = 0;
}

// Anything still needed from the seat, such as the nickname for a message, must be read before
// this call.
void EmptySeat(Client& c, int seat) {
    TableControls& w = c.controls;
    w.OK[seat].SetVisible(false);
    w.Tou[seat].ClearPicture();
    w.Nid[seat].SetCaption(QString());
    w.Cash[seat].SetCaption(QString());
    w.Level[seat].SetCaption(QString());
    // LeaveSeat finds a leaver by this name, so once it is cleared the seat can't match a later
    // departure.
    c.table.Seats[static_cast<std::size_t>(seat)].Name.clear();
    PlayerInfo& p = c.link.PlayerInfo[static_cast<std::size_t>(seat)];
    p.Nickname.clear();
    p.Face.clear();
    p.PlayerLocation.clear();
    p.LevelTitle.clear();
    p.Sex = 0;
    p.Points = p.Credit = p.Coins = 0;
    p.Logins = p.Disconnects = p.Losses = p.Wins = 0;
}

void WaitForStatus(Client& c) {
    DelayMs(c.rt, StatusDelayMs);
}

void ShowTableStatus(Client& c, const TableStatusReport& report) {
    WaitForStatus(c);
    switch (report.status) {
        case 0:
            return StatusAfterHand(c, report);
        // The result isn't needed: a status that names no leaver changes nothing.
        case 1:
            PlayersLeft(c, report);
            return;
        case 2:
            return NewSeating(c, report);
        // Every status other than 0, 1 and 2 is treated as a shortage of coins.
        default:
            return ShortOfCoins(c, report);
    }
}

bool LeaveSeat(Client& c, const PlayerLeftReport& left) {
    const QByteArray& name = left.name;
    HideShuffleBanner(c);
    // A frame naming nobody is no one's departure, even while the own name is empty.
    if (!name.isEmpty() && name == c.table.Own().Name) c.rt.EndProgram(0);
    TableControls& w = c.controls;
    // An empty name would match seats already emptied and lower the player count again, so the
    // loop is skipped for it. A match doesn't end the loop: every seat with that name is emptied.
    for (int seat = 1; seat <= 3 && !name.isEmpty(); ++seat) {
        if (c.table.Seats[static_cast<std::size_t>(seat)].Name != name) continue;
        c.form.NewHandResetDone = 0;
        --c.form.PlayerCount;
        c.window->Sysmsg(0).Clear();
        c.window->Sysmsg(0).AddItem(Nickname(c, seat) + QStringLiteral("退出了游戏 ") +
                                    TimeText(c.rt.clock.TimeOfDay()));
        c.window->Sysmsg(1).Clear();
        EmptySeat(c, seat);
        ClearUser(c, seat);
        WealthAfterDeparture(c, seat, false);
    }
    // Runs once per arming, and only with a working plugin in a started game; otherwise the notice
    // stays armed.
    if (c.props.PropsState > 0 && c.props.PropsPlugin && c.form.GameStarted && c.form.LeaveNoticeArmed) {
        c.form.LeaveNoticeArmed = 0;
        for (std::int16_t seat = 1; seat <= 3; ++seat) {
            c.props.PropsPlugin->rec_state(2, 0, seat);
            w.Tou[seat].SetVisible(true);
        }
        c.props.PropsPlugin->Ainit(QStringLiteral("dozIVo") + QStringLiteral(".xml"));
    }
    // Done for every report that gets this far, even when no seat matched, so wind lookups find
    // nothing until new winds are given.
    for (SeatState& s : c.table.Seats) s.Wind = 0;
    // The result tells PlayerLeavesTable whether to start the count-down; without an armed tail
    // the hand and button flags stay as they are.
    if (!c.form.StatusTailArmed) return false;
    c.form.StatusTailArmed = 0;
    c.form.ButtonFlags[CommandButton::Start] = 0;
    c.table.HandInProgress = 0;
    c.form.NewHandResetDone = 0;
    return true;
}

void StartReadyCountdown(Client& c, bool quick) {
    TableControls& w = c.controls;
    SchedulerState& s = c.scheduler;
    s.Arm(Task::ReadyCountdown);
    s.ReadyStamp = c.rt.clock.NowMs();
    // Being away outranks a quick count-down: away and quick together still give 1 second.
    s.CountdownSeconds = static_cast<std::int16_t>(
        c.modes.AwayMode ? AwayReadyCountdownSeconds
                         : (quick ? QuickReadyCountdownSeconds : ReadyCountdownSeconds));
    w.Number.SetCaption(QString::number(s.CountdownSeconds));
    w.Number.SetVisible(true);
    w.Time_Img.SetVisible(true);
    w.Number.BringToFront();
    w.Time_Img.BringToFront();
}

void RearmStatusTail(Client& c) {
    c.form.StatusTailArmed = -1;
    // A keep-alive that is already running is left alone.
    if (!c.timers.TimerKeepAlive->Enabled()) c.timers.TimerKeepAlive->SetEnabled(true);
}

void PlayerLeavesTable(Client& c, const PlayerLeftReport& left) {
    // LeaveSeat must come first, as it tests the tail that the next step arms again. Because of
    // that arming, a second departure finds the tail armed and starts the count-down afresh.
    if (LeaveSeat(c, left)) StartReadyCountdown(c, left.quickCountdown);
    RearmStatusTail(c);
}

void ShowServerNotice(Client& c, const KickOrNoticeReport& notice) {
    const QString& text = notice.text;
    c.form.TableClosed = -1;
    // The tasks are stopped before the two-second sleep, so that neither is still set during the
    // wait or while the notice shows.
    c.scheduler.TaskFlag[Task::ConnectionWatch] = 0;
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    c.table.HandInProgress = 0;
    SleepSeconds(c.rt, 2);
    EndPlugin(c);
    // The own avatar goes too, unlike in the other departures; names and winds stay.
    for (int seat = 0; seat < 4; ++seat) c.controls.Tou[seat].ClearPicture();
    c.window->ShowOtherExit(text);
    c.linkServices->SendLeave(c);
    // Set once more after the notice and the leave, so that the table ends closed and out of the
    // hand whatever happened to these flags in between.
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    c.scheduler.TaskFlag[Task::ConnectionWatch] = 0;
    c.scheduler.TaskTicks[Task::ConnectionWatch] = 0;
    c.table.HandInProgress = 0;
    c.form.TableClosed = -1;
    c.form.NewHandResetDone = 0;
}

}  // namespace tovrak
