// A whole session against tablesim with lobbysim as the lobby: the client in this process with the player's
// table and its own table actions, chat, link services and lobby procedure, its scheduler on the manual clock
// and a real loopback socket, played once by the player's clicks and the turn's time-out and once in the
// automatic-play launch mode; every frame the client sent is compared byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <optional>

#include "actions/HandHistory.h"
#include "actions/PlainLinkServices.h"
#include "chat/ChatInput.h"
#include "chat/GameChatServices.h"
#include "client/LinkServices.h"
#include "client/ResultWindows.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"
#include "support/ChatSupport.h"
#include "support/ListItems.h"
#include "support/LobbySimProcess.h"
#include "support/OwnHandTable.h"
#include "support/PlayerRun.h"
#include "table/IniFile.h"
#include "window/LobbyMessages.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

using test::OwnHandTable;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

enum class Mode { Player, Launch };

// The session's client: the player1 account at the table of session.tss, beside a lobbysim that owns the
// lobby's title. With TOVRAK_SCREENSHOTS=<folder> the table is drawn with the program's artwork in its own
// window, and the scenes are saved there.
class SessionRun {
public:
    explicit SessionRun(Mode mode)
        : shots(qEnvironmentVariable("TOVRAK_SCREENSHOTS")),
          player(
              QStringLiteral("session.tss"), "player1",
              shots.isEmpty() ? test::SessionClient::Pictures::Fake : test::SessionClient::Pictures::Artwork,
              false),
          lobby(player.run.s.runtimeDir.path()),
          mode(mode) {
        if (!shots.isEmpty()) {
            // Not shown: the window's first show runs the table window's own start.
            form = std::make_unique<MainForm>(c);
        } else {
            auto w = std::make_unique<PlainResultWindows>();
            windows = w.get();
            c.resultWindows = std::move(w);
        }
        c.sound.SoundOn = false;
        c.chat = std::make_unique<GameChatServices>(c);
        player.run.s.chat = nullptr;
        c.form.ChatAllowed = -1;  // as start-up leaves it
        c.linkServices = std::make_unique<PlainLinkServices>();
        c.lobbyMessages = std::make_unique<TableLobbyMessages>(c);
        // What start-up keeps for a reconnect: the table and the server's address.
        c.link.TableId = 384;
        c.connection.GameServer = {c.Winsock1->RemoteHost, c.Winsock1->RemotePort};
        if (mode == Mode::Launch) c.modes.AutoPlayMode = -1;
    }

    // The lobby listens and the client can be found by it; false with the reason in `error`.
    bool Start(QString* error) {
        if (!test::WritePhraseFile(c, U("[Phrase1]\r\nnum=2\r\n1=大家好\r\n2=快点吧\r\n"))) {
            *error = QStringLiteral("no phrase file");
            return false;
        }
        if (!lobby.Start()) {
            *error = QStringLiteral("lobbysim did not start");
            return false;
        }
        return ListenForLobby(c.lobby, LobbyWindowProc(c), QString(), error);
    }

    int Play() {
        return player.run.Play(180000, [&] { AfterTick(); });
    }

    QStringList ChatLog() { return test::ListItems(static_cast<GameChatServices&>(*c.chat).TalkList()); }

    // What happened, as the test looks at it afterwards.
    int sheets = 0;
    int readies = 0;
    bool handOneOpen = false;
    bool gangLaid = false;
    bool reconnected = false;
    std::optional<TableState> atFirstSheet;
    QStringList chatAtFirstSheet;
    std::int32_t winnerColourAtFirstSheet = ColourBlue;
    std::vector<QString> scenes;

    QString shots;
    test::PlayerRun player;
    Client& c = player.c;
    test::LobbySimProcess lobby;
    Mode mode;
    std::unique_ptr<MainForm> form;
    PlainResultWindows* windows = nullptr;

private:
    void AfterTick() {
        Chat();
        Watch();
        Ready();
        if (mode == Mode::Player) Move();
    }

    // Her typed line once she sits at the full table, then her quick phrase once the echo and South's line
    // are in.
    void Chat() {
        const TableState& t = c.table;
        if (chat == 0) {
            bool seated = c.link.PlayerInfo[OwnSeat].Nickname == U("东风小王");
            for (int r = 0; r < 4; ++r) seated = seated && t.Seats[r].Wind != 0;
            if (!seated || c.connection.TableActive != -1 || c.form.ChatAllowed != -1) return;
            c.chatBox->SetText(U("大家好"));
            Chat_KeyPress(c, KeyEnter);
            chat = 1;
        } else if (chat == 1 && ChatLog().size() >= 2) {
            static_cast<GameChatServices&>(*c.chat).SelectPhrase(1, 1);
            SendQuickPhrase(c, 1);
            chat = 2;
        }
    }

    // The scenes, and the state at the first score sheet.
    void Watch() {
        const TableState& t = c.table;
        // Each hand's end starts the ready count-down (the score window may stay up from the hand before).
        const bool countdown = c.scheduler.TaskFlag[Task::ReadyCountdown] != 0;
        if (countdown && !countdownWas) {
            ++sheets;
            if (sheets == 1) {
                atFirstSheet = t;
                chatAtFirstSheet = ChatLog();
                if (windows) winnerColourAtFirstSheet = windows->scoreNameColours[OwnSeat];
            }
            Shoot("session-score-sheet.png", true);
        }
        countdownWas = countdown;
        if (t.ClaimOffer[ClaimButton::Chi] == 2 && OfferOpenNow()) Shoot("session-claim.png");
        // The gang laid and its replacement drawn: five tiles stand in the row.
        const SeatState& own = t.Own();
        bool gang = false;
        for (int i = 0; i < own.FirstConcealedSlot; ++i) gang = gang || own.Slots[i].State == SlotExposedGang;
        if (gang && own.ConcealedCount == 5 && t.HandCounter == 1) {
            gangLaid = true;
            Shoot("session-gang.png");
        }
        if (gangLaid && t.HandCounter == 1 && t.Winner == OwnSeat && t.Seats[RightSeat].ConcealedCount == 0 &&
            t.Seats[LeftSeat].ConcealedCount == 0 && t.Seats[TopSeat].ConcealedCount == 0) {
            handOneOpen = true;
            Shoot("session-hu.png");
        }
        reconnected = reconnected || c.connection.Reconnected == -1;
        if (reconnected && t.NameCount >= 4 && t.HandCounter == 2) Shoot("session-snapshot.png");
    }

    // A ready queued by the count-down is sent at the next ticks; once it is out, the clock waits for the
    // server's answer (the first time the next hand, the second time the lobby's leave), so the count-down
    // cannot send a second one meanwhile.
    void Ready() {
        const bool reset = c.form.NewHandResetDone != 0;
        if (reset && !resetWas && sheets > readies) readyQueued = true;
        resetWas = reset;
        if (!readyQueued || c.link.SendUnread() != 0) return;
        readyQueued = false;
        ++readies;
        if (readies == 1) {
            // The second hand's start, deal, draws and wild tile come in one write.
            test::PumpUntil([&] { return c.link.ReceiveUnread() >= 8 * FrameSize; }, 20000);
        } else if (readies == 2) {
            lobby.Command(QStringLiteral("post 0x303 ") + OwnWindowTitle());
            test::PumpUntil([&] { return lobby.HasLine(QStringLiteral("got 0x400 0x0 0x0")); }, 20000);
        }
    }

    bool OfferOpenNow() const { return player.OfferOpen(); }

public:
    // The player's clicks made so far.
    int Clicks() const { return stage; }

private:
    // The player's clicks; the discard after the gang's replacement is left to the turn's time-out.
    void Move() {
        const TableState& t = c.table;
        if (!player.OfferOpen()) return;
        switch (stage) {
            case 0:
                if (t.DiscardDue != -1) return;
                player.Click(player.OwnTile(0x13));
                break;
            case 1:
                if (!player.Offered(ClaimButton::Chi)) return;
                player.Click(player.Button(ClaimButton::Chi));
                break;
            case 2:
                if (t.DiscardDue != -1) return;
                player.Click(player.OwnTile(0x14));
                break;
            case 3:
                if (!player.Offered(ClaimButton::Peng)) return;
                player.Click(player.Button(ClaimButton::Peng));
                break;
            case 4:
                if (t.DiscardDue != -1) return;
                player.Click(player.OwnTile(0x89));
                break;
            case 5:
                if (!player.Offered(ClaimButton::Gang)) return;
                player.Click(player.Button(ClaimButton::Gang));
                break;
            case 6:
                if (!player.Offered(ClaimButton::Hu)) return;
                player.Click(player.Button(ClaimButton::Hu));
                break;
            case 7:
                if (t.DiscardDue != -1 || t.HandCounter != 2) return;
                player.Click(player.OwnTile(0x12));
                break;
            case 8:
                if (t.DiscardDue != -1 || c.connection.Reconnected != -1) return;
                player.Click(player.OwnTile(0x13));
                break;
            default:
                return;
        }
        ++stage;
    }

    void Shoot(const char* name, bool withSheet = false) {
        if (!form) return;
        const QString file = QDir(shots).filePath(QString::fromLatin1(name));
        if (std::find(scenes.begin(), scenes.end(), file) != scenes.end()) return;
        QCoreApplication::processEvents();
        QImage image = form->grab().toImage();
        if (withSheet) {
            if (auto* score = form->findChild<QWidget*>(QStringLiteral("Score"))) {
                QPainter painter(&image);
                painter.drawPixmap(score->pos() - form->pos(), score->grab());
            }
        }
        if (image.save(file)) scenes.push_back(file);
    }

    int chat = 0;
    int stage = 0;
    bool countdownWas = false;
    bool resetWas = false;
    bool readyQueued = false;
};

const ServerFrame kReady =
    frames::FrameBuilder(Command::Ready).Seat(Wind::East).Words(0, 0, 0, 1).Session(0x12, 0x34);

// The reconnect request: the login frame as command 28 with the session stamp and the table number.
ServerFrame ReconnectFrame() {
    ServerFrame f = BuildLoginFrame("player1", "K3Y-9");
    f[3] = 28;
    f[260] = 0x12;
    f[261] = 0x34;
    f[268] = 384 & 0xFF;
    f[269] = 384 >> 8;
    return f;
}

ServerFrame LeaveFrame() {
    ServerFrame f{};
    f[3] = CodeOf(Command::Leave);
    f[6] = Wind::East;
    return f;
}

// Every frame of the session, in order, without the keep-alives.
std::vector<ServerFrame> SessionFrames() {
    return {
        BuildLoginFrame("player1", "K3Y-9"),
        test::ChatFrame(0, 0, 0, 0, U("(东风小王)说道: 大家好")),
        test::ChatFrame(1, 0, 0, 2, U("(东风小王)说道: 快点吧")),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4013),
        OwnHandTable::Claim(ActionCode::Chi, 0x2027, 0x2028, 0x2029),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4014),
        OwnHandTable::Claim(ActionCode::Peng, 0x2011, 0x2011, 0x2011, 2),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4089),
        OwnHandTable::Claim(ActionCode::ExposedGang, 0x2045, 0x2045, 0x2045),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4049),
        OwnHandTable::Claim(ActionCode::Hu, 0, 0, 0),
        kReady,
        kReady,
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4012),
        ReconnectFrame(),
        OwnHandTable::Pass(),
        OwnHandTable::Discard(0x4013),
        kReady,
        LeaveFrame(),
    };
}

void PlayTheSession(Mode mode) {
    SessionRun r(mode);
    QString error;
    ASSERT_TRUE(r.Start(&error)) << error.toStdString();
    const int code = r.Play();
    EXPECT_EQ(code, 0) << qPrintable(r.player.run.server.Output());
    EXPECT_FALSE(r.player.run.s.trt.Ended());
    for (const auto& box : r.player.run.s.trt.boxes.shown)
        ADD_FAILURE() << "message box: " << box.text.toStdString();
    EXPECT_EQ(r.Clicks(), mode == Mode::Player ? 9 : 0);

    std::vector<ServerFrame> sent;
    for (const ServerFrame& f : r.player.run.server.Recorded())
        if (f[3] != CodeOf(Command::KeepAlive)) sent.push_back(f);
    const std::vector<ServerFrame> expected = SessionFrames();
    EXPECT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < std::min(sent.size(), expected.size()); ++i)
        EXPECT_EQ(sent[i], expected[i]) << "frame " << i;

    // The chat both ways: her echoes with "你", South's line, her phrase.
    EXPECT_EQ(r.chatAtFirstSheet.join('|'), U(" 你说道: 大家好| 南山老李说道: 今天手气好| 你说道: 快点吧"));

    // The first hand: the melds laid, the hu and the hands laid open, the sheet; then the drawn hand's.
    EXPECT_TRUE(r.gangLaid);
    EXPECT_TRUE(r.handOneOpen);
    EXPECT_EQ(r.sheets, 2);
    EXPECT_EQ(r.readies, 2);
    EXPECT_TRUE(r.reconnected);
    ASSERT_TRUE(r.atFirstSheet.has_value());
    const TableState& t = *r.atFirstSheet;
    EXPECT_EQ(t.Winner, OwnSeat);
    EXPECT_EQ(t.Own().Slots[3].State, SlotChi);
    EXPECT_EQ(t.Own().Slots[6].State, SlotPeng);
    EXPECT_EQ(t.RevealedTiles[RightSeat][12], 0x17);
    EXPECT_EQ(r.c.results.SessionTotal, (std::array<double, 4>{1200, 0, 0, -1200}));
    EXPECT_EQ(r.winnerColourAtFirstSheet, ColourBlue);

    // The lobby heard the client connect, log in, and leave between hands.
    EXPECT_TRUE(r.lobby.HasLine(QStringLiteral("got 0x400 0x0 0x0")))
        << r.lobby.Lines().join('\n').toStdString();
    EXPECT_EQ(r.c.connection.Connected, 0);
    EXPECT_EQ(r.c.form.PlayerCount, 0);
    for (const QString& scene : r.scenes) std::printf("screenshot: %s\n", qPrintable(scene));
}

TEST(SessionScript, ThePlayerPlaysAWholeSessionByMouseAndTimeOut) {
    PlayTheSession(Mode::Player);
}

TEST(SessionScript, TheLaunchModeAnswersEveryOfferOfTheSessionByItself) {
    PlayTheSession(Mode::Launch);
}

}  // namespace
}  // namespace tovrak
