// A whole session as an observer meets it, against tablesim with the client in this process (the observer
// command line's set-up, the observer's table, the real scheduler on the manual clock) and lobbysim as the
// lobby: the table at every stage, and every frame the observer sent, byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <map>

#include "actions/PlainLinkServices.h"
#include "actions/PlainTableActions.h"
#include "autoplay/GameAutoPlay.h"
#include "chat/GameChatServices.h"
#include "client/AutoPlay.h"
#include "client/ChatBox.h"
#include "client/LinkServices.h"
#include "client/ResultWindows.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "observer/WatchedTable.h"
#include "platform/Gbk.h"
#include "platform/SpriteSurface.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"
#include "state/SchedulerState.h"
#include "support/ListItems.h"
#include "support/LobbySimProcess.h"
#include "support/ReconnectFrames.h"
#include "support/RecordingCommands.h"
#include "support/RecordingShapedWindow.h"
#include "support/ScriptRun.h"
#include "table/HandSort.h"
#include "table/TableControls.h"
#include "window/CommandLine.h"
#include "window/LobbyMessages.h"

namespace tovrak {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct SeatShown {
    std::uint8_t wind;
    QByteArray account;
    const char* label;
    const char* coins;
};
const SeatShown WatchedSeats[4] = {
    {Wind::South, "nanshan", "[新人] 南山老李", "3560金币"},
    {Wind::West, "xihu", "[贵宾] 西湖雅客", "88000金币"},
    {Wind::North, "beidou", "[新人] 北斗星", "960金币"},
    {Wind::East, "dongfeng", "[常客] 东风小王", "12800金币"},
};

class ObserverSession {
public:
    ObserverSession() {
        Client& c = run.s.c;
        // What start-up makes of the lobby's observer form: five fields and the watched user id.
        const CommandLineFields f =
            ReadCommandLine(QStringLiteral("guest$K3Y-9$127.0.0.1$%1$").arg(run.server.Port()) + U("旁观桌") +
                            QStringLiteral("$9001"));
        EXPECT_TRUE(f.ObserverMode);
        EXPECT_EQ(f.WatchedUserId, 9001);
        c.modes.ObserverMode = -1;
        // The observer's rows with a look at the table after every game command they ran.
        c.commands = &looking;
        run.s.recorder = nullptr;
        c.observer = std::make_unique<WatchedTable>();
        c.link.PlayerInfo[0].UserId = f.WatchedUserId;
        c.table.Own().Name = ToAnsi(f.Account);
        c.connection.LoginFrame = BuildLoginFrame(ToAnsi(f.Account), ToAnsi(f.LoginKey));
        c.connection.GameServer = {f.ServerHost, f.ServerPort};
        c.table.HandCounter = 0;

        c.tableActions = std::make_unique<PlainTableActions>();
        c.autoPlay = std::make_unique<GameAutoPlay>();
        c.linkServices = std::make_unique<PlainLinkServices>();
        auto sheet = std::make_unique<PlainResultWindows>();
        windows = sheet.get();
        c.resultWindows = std::move(sheet);
        c.chat = std::make_unique<GameChatServices>(c, bubbles.Factory());
        run.s.chat = nullptr;
        c.sound.SoundOn = false;
        c.form.ChatAllowed = -1;
        QFile ini(c.rt.programFolder + QStringLiteral("/chat.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            ToAnsi(U("[Phrase1]\r\nnum=2\r\n1=大家好\r\n2=快点吧\r\n[Phrase2]\r\nnum=1\r\n1=你好\r\n")));
        ini.close();

        // lobbysim owns the lobby's title; the lobby reaches this client under its own window title.
        EXPECT_TRUE(lobby.Start());
        QString why;
        EXPECT_TRUE(ListenForLobby(c.lobby, LobbyWindowProc(c), QString(), &why)) << why.toStdString();
    }
    ~ObserverSession() { StopListeningForLobby(run.s.c.lobby); }

    Client& c() { return run.s.c; }
    QStringList Log() { return test::ListItems(c().chat->TalkList()); }
    int PictureOf(int r, int slot) {
        return c().controls.MJ_Image[c().table.Seats[r].Slots[slot].Image].PictureId();
    }
    int Face(int r, int code) { return c().pictures.TileImageIds(TilePicture(r, code)); }
    int Back(int r) { return c().pictures.TileImageIds(StandingBackPicture(r)); }
    void Shoot(const char* name) {
        const QString folder = qEnvironmentVariable("TOVRAK_SCREENSHOTS");
        if (folder.isEmpty()) return;
        // The table picture alone: a whole MainForm would put its own windows into the running client.
        SpriteSurface table(c().controls.Pic1);
        EXPECT_TRUE(table.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    }

    void Look(Command command);

    test::ShapedWindowRecorder bubbles;  // outlives the client's speech bubbles
    const CommandTable looking = ModeTable(
        test::Followed(ObserverGameRows(), [this](Command command) { Look(command); }), ResetHandRecords);
    test::ScriptRun run{QStringLiteral("session-observer.tss"), false, "guest",
                        test::SessionClient::Pictures::Artwork};
    test::LobbySimProcess lobby{run.s.runtimeDir.path()};
    PlainResultWindows* windows = nullptr;
    std::map<Command, int> seen;
    std::vector<std::string> stages;
    std::int16_t wallBackBeforeReplacement = 0;
    bool leaveAsked = false;
    QString northBubble;
    QStringList chatSeen;  // the quick phrase beside North after the reconnect
};

void ObserverSession::Look(Command command) {
    Client& c = this->c();
    const TableState& t = c.table;
    TableControls& w = c.controls;
    const int n = ++seen[command];
    auto stage = [&](const char* name) { stages.emplace_back(name); };

    switch (command) {
        case Command::PlayerProfile:
            if (n == 3) {
                // Three profiles change nothing on the watched table, and the keep-alive still runs.
                stage("three profiles");
                for (int r = 0; r < 4; ++r) EXPECT_TRUE(w.Nid[r].Caption().isEmpty()) << r;
                EXPECT_EQ(t.Own().Name, "guest");
                EXPECT_TRUE(c.timers.TimerKeepAlive->Enabled());
            }
            if (n == 4) {
                stage("table set up");
                for (int r = 0; r < 4; ++r) {
                    const SeatShown& s = WatchedSeats[r];
                    EXPECT_EQ(t.Seats[r].Wind, s.wind) << r;
                    EXPECT_EQ(t.Seats[r].Name, s.account) << r;
                    EXPECT_EQ(w.Nid[r].Caption(), U(s.label)) << r;
                    EXPECT_EQ(w.Cash[r].Caption(), U(s.coins)) << r;
                    EXPECT_TRUE(w.Tou[r].Visible()) << r;
                }
                EXPECT_EQ(w.ZhiNan.PictureId(), c.pictures.CompassImageIds(BitIndex(Wind::South)));
                EXPECT_FALSE(c.timers.TimerKeepAlive->Enabled());
            }
            break;
        case Command::PlayerName:
            if (n == 4) {
                // The names by wind seat every player where the profiles put them.
                stage("names");
                for (int r = 0; r < 4; ++r) {
                    EXPECT_EQ(t.Seats[r].Wind, WatchedSeats[r].wind) << r;
                    EXPECT_EQ(t.Seats[r].Name, WatchedSeats[r].account) << r;
                }
            }
            break;
        case Command::TableStatus:
            stage("new seating");
            EXPECT_EQ(c.link.TableId, 384u);
            EXPECT_EQ(t.Seats[RightSeat].IsDealer, -1);
            break;
        case Command::WildTile:
            if (n == 1) {
                // Dealt: every concealed tile a standing back, the watched player's codes kept in its slots.
                stage("dealt");
                const int counts[4] = {13, 13, 13, 14};
                for (int r = 0; r < 4; ++r) {
                    const SeatState& s = t.Seats[r];
                    ASSERT_EQ(s.ConcealedCount, counts[r]) << r;
                    for (int k = 0; k < s.ConcealedCount; ++k)
                        EXPECT_EQ(PictureOf(r, s.FirstConcealedSlot + k), Back(r)) << r << " " << k;
                }
                EXPECT_EQ(t.Own().Slots[4].Tile, 0x41);
                EXPECT_EQ(t.Own().Slots[16].Tile, 0x15);
                EXPECT_EQ(t.HandCounter, 1);
            }
            break;
        case Command::ActionResult:
            if (n == 1) {
                // The watched chi: its three tiles face up in the meld, East's discard out of its river.
                stage("chi");
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(PictureOf(OwnSeat, 1 + k), Face(OwnSeat, 0x41 + k)) << k;
                EXPECT_EQ(t.Own().ConcealedCount, 11);
                EXPECT_EQ(t.RightRiverCount, 0);
            }
            if (n == 2) {
                stage("peng");
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(PictureOf(RightSeat, 2 + k), Face(RightSeat, 0x17)) << k;
                EXPECT_EQ(t.Seats[RightSeat].ConcealedCount, 11);
            }
            if (n == 3) {
                stage("exposed gang");
                for (int k = 0; k < 3; ++k) EXPECT_EQ(PictureOf(LeftSeat, 2 + k), Face(LeftSeat, 0x47)) << k;
                EXPECT_EQ(t.ReplacementDraw, 0);
                wallBackBeforeReplacement = t.WallBack;
            }
            if (n == 4) {
                stage("hu");
                EXPECT_EQ(t.Winner, LeftSeat);
                EXPECT_EQ(windows->scoreNameColours[LeftSeat], ColourRed);
            }
            break;
        case Command::FlowerReplacement:
            stage("flower");
            EXPECT_EQ(t.FlowersShown[LeftSeat], 1);
            EXPECT_EQ(t.Seats[LeftSeat].ConcealedCount, 14);
            break;
        case Command::Draw:
            if (seen[Command::TableSnapshot] == 4 && northBubble.isEmpty())
                if (const frmSpeakBox* box =
                        static_cast<GameChatServices&>(*c.chat).Bubbles().FindSpeakBox(TopSeat))
                    northBubble = box->Phrase();
            if (seen[Command::ActionResult] == 3 && t.ReplacementDraw == -1 && wallBackBeforeReplacement) {
                // The gang's replacement came from the back of the wall.
                stage("gang replacement");
                EXPECT_NE(t.WallBack, wallBackBeforeReplacement);
                EXPECT_EQ(t.Seats[LeftSeat].ConcealedCount, 11);
                wallBackBeforeReplacement = 0;
                Shoot("observer-mid-hand.png");
            }
            break;
        case Command::RevealHand:
            if (n == 11) {
                // Every hand lies open: the others' rows face up, the watched row sorted face up.
                stage("hands open");
                for (int r = LeftSeat; r <= RightSeat; ++r) EXPECT_EQ(t.Seats[r].ConcealedCount, 0) << r;
                const SeatState& left = t.Seats[LeftSeat];
                std::vector<int> shown, faces;
                for (int k = 0; k < 10; ++k)
                    shown.push_back(PictureOf(LeftSeat, left.FirstConcealedSlot + k));
                for (int code : {0x44, 0x46, 0x21, 0x22, 0x23, 0x86, 0x87, 0x88, 0x12, 0x12})
                    faces.push_back(Face(LeftSeat, code));
                std::sort(shown.begin(), shown.end());
                std::sort(faces.begin(), faces.end());
                EXPECT_EQ(shown, faces);
                // The watched row sorted and every tile of it face up in the large set.
                const SeatState& own = t.Own();
                ASSERT_EQ(own.ConcealedCount, 10);
                for (int k = 0; k < own.ConcealedCount; ++k) {
                    const TileSlot& slot = own.Slots[own.FirstConcealedSlot + k];
                    EXPECT_EQ(w.MJ_Image[slot.Image].PictureId(),
                              c.pictures.TileImageIds(RowPicture(OwnSeat, slot.Tile)))
                        << k;
                }
                Shoot("observer-hu.png");
            }
            break;
        case Command::HandResult:
            if (n == 4) {
                // The sheet, and no count-down for an observer.
                stage("score sheet");
                EXPECT_TRUE(windows->scoreVisible);
                EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
                EXPECT_FALSE(w.Number.Visible());
                EXPECT_EQ(t.HandInProgress, 0);
            }
            break;
        case Command::ReadyMark:
            if (n == 4) {
                stage("ready marks");
                for (int r = 0; r < 4; ++r) EXPECT_TRUE(w.OK[r].Visible()) << r;
            }
            break;
        case Command::HandStart:
            if (n == 2) {
                stage("second hand");
                EXPECT_EQ(t.Winner, -1);
                for (int r = 0; r < 4; ++r) EXPECT_EQ(t.Seats[r].ConcealedCount, 0) << r;
                EXPECT_EQ(t.Own().IsDealer, -1);
            }
            break;
        case Command::TableSnapshot:
            if (n == 4) {
                stage("snapshot");
                EXPECT_EQ(c.connection.Reconnected, -1);
                EXPECT_EQ(t.WallTileShown, -1);
                const int counts[4] = {13, 14, 13, 13};
                for (int r = 0; r < 4; ++r) EXPECT_EQ(t.Seats[r].ConcealedCount, counts[r]) << r;
                Shoot("observer-snapshot.png");
            }
            break;
        case Command::HandOver:
            if (n == 8) {
                // The wall ran out: the drawn hand's sheet; then the lobby sends the observer away.
                stage("drawn hand");
                EXPECT_EQ(t.HandInProgress, 0);
                EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
                chatSeen = Log();  // leaving the table empties the log
                lobby.Command(QStringLiteral("post 0x303 ") + OwnWindowTitle());
                leaveAsked = true;
            }
            break;
        default:
            break;
    }
}

TEST(SessionObserver, AWatchedSessionFromTheLoginToTheLobbysLeave) {
    ObserverSession o;
    Client& c = o.c();
    const int code = o.run.Play(180000);
    EXPECT_EQ(code, 0) << qPrintable(o.run.server.Output());
    ASSERT_TRUE(o.leaveAsked) << qPrintable(o.run.server.Output());
    EXPECT_TRUE(o.lobby.WaitForLine(QStringLiteral("got 0x400 0x0 0x0"), 10000))
        << o.lobby.Lines().join('\n').toStdString();

    EXPECT_EQ(o.stages, (std::vector<std::string>{"three profiles", "table set up", "names", "new seating",
                                                  "dealt", "chi", "flower", "peng", "exposed gang",
                                                  "gang replacement", "hu", "hands open", "score sheet",
                                                  "ready marks", "second hand", "snapshot", "drawn hand"}));

    // The chat the observer saw: every line in the log, the quick phrase also beside North; leaving the table
    // emptied the log.
    EXPECT_TRUE(o.Log().isEmpty());
    // The watched player is "你" to the observer, as the own player is to a player.
    EXPECT_EQ(o.chatSeen, (QStringList{U(" 东风小王说道: 大家好"), U(" 西湖雅客说道: 谢谢"),
                                       U(" 你对(西湖雅客)说: 好牌"), U(" 北斗星说道: 快点吧")}));
    EXPECT_EQ(o.northBubble, U("快点吧"));

    // Every frame the observer sent: the login, keep-alives until the table was set up, the reconnect
    // request and the leave frame, which carries the watched player's wind and no stamp.
    const std::vector<ServerFrame> got = o.run.server.Recorded();
    ServerFrame keepAlive{};
    keepAlive[3] = 24;
    keepAlive[260] = 0x12;
    keepAlive[261] = 0x34;
    std::vector<ServerFrame> others;
    int keepAlives = 0;
    for (const ServerFrame& f : got) {
        if (f[3] == CodeOf(Command::KeepAlive)) {
            EXPECT_EQ(f, keepAlive);
            EXPECT_EQ(others.size(), 1u) << "a keep-alive after the login only";
            ++keepAlives;
        } else {
            others.push_back(f);
        }
    }
    EXPECT_GE(keepAlives, 1);
    const ServerFrame reconnect = test::ScriptedReconnectFrame("guest", "K3Y-9");
    ServerFrame leave{};
    leave[3] = 16;
    leave[6] = Wind::South;
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0], BuildLoginFrame("guest", "K3Y-9"));
    EXPECT_EQ(others[1], reconnect);
    EXPECT_EQ(others[2], leave);

    // The table was left: the seats emptied, the connection closed.
    for (int r = 1; r < 4; ++r) EXPECT_TRUE(c.table.Seats[r].Name.isEmpty()) << r;
    EXPECT_FALSE(o.run.s.trt.Ended());
}

}  // namespace
}  // namespace tovrak
