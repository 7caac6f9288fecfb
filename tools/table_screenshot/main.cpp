// Developer tool: writes what the table window shows, laid out at both scales, as PNG files a person can
// judge: a table waiting for its players, a freshly built wall, a hand starting (with its dice rolling),
// the dealt hands, a hand in play, the table as the players' profiles fill it, the player's first discard,
// her choice of a chi, chi and peng melds of every seat, gangs of every kind, the hands laid open after a hu,
// the flowers of every seat laid open, a hand in progress rebuilt from the table snapshot, and the props
// plug-in's floating text and prize count-up.
// The result windows come last: the table with the drawn hand's board up, and the history window after four
// hands.
// Usage: table_screenshot [--screen] OUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>

#include "actions/Announcements.h"
#include "actions/ClaimOffers.h"
#include "actions/DiscardDisplay.h"
#include "actions/FlowerReplacement.h"
#include "actions/HandReveal.h"
#include "actions/HandStart.h"
#include "actions/HandStartAnimations.h"
#include "actions/NewHandReset.h"
#include "actions/ReceiveTiles.h"
#include "actions/ScoreSheet.h"
#include "actions/TableDepartures.h"
#include "app/ProgramServices.h"
#include "chat/ChatInput.h"
#include "chat/ReceivedChat.h"
#include "chat/SpeakBoxes.h"
#include "client/Client.h"
#include "client/PopupWindows.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "common/ToolEnvironment.h"
#include "dispatch/CommandTables.h"
#include "dispatch/Dispatcher.h"
#include "frames/FrameBuilder.h"
#include "observer/WatchedTable.h"
#include "platform/Gbk.h"
#include "platform/OffscreenNotices.h"
#include "platform/QtServices.h"
#include "platform/SystemClock.h"
#include "props/BoxRound.h"
#include "props/PluginTexts.h"
#include "props/PrizeDisplay.h"
#include "props/RoundEndBoard.h"
#include "protocol/FrameCodec.h"
#include "state/HandResults.h"
#include "table/HandSort.h"
#include "table/TableLayout.h"
#include "tablesim/SimScript.h"
#include "window/ChatWindows.h"
#include "window/ClaimClicks.h"
#include "window/CommandButtons.h"
#include "window/DialogForms.h"
#include "window/MainForm.h"
#include "window/OwnTiles.h"
#include "window/PlayerCard.h"
#include "window/StartUp.h"
#include "window/VosSet.h"

namespace tovrak {
namespace {

enum class Scene {
    Ready,
    Wall,
    Start,
    Dealt,
    Play,
    Full,
    Discard,
    ChiChoice,
    Melds,
    Gangs,
    Open,
    Flowers,
    SoundSettings,
    Watched,
    WatchedRivers,
    Snapshot,
    WatchedActions,
    Chat,
    Bubbles,
    PropsFloat,
    PropsCountUp,
    PropsChoice,
    ExitDialog,
    OtherExit,
    Rules,
    Hover,
    Card
};

// The exit dialog (a hand running, so with its warning), the other-player-left dialog over the emptied table,
// the rules window, or the command buttons with one hover picture; each window drawn where it opens.
QPixmap OpenDialog(Client& c, MainForm& form, Scene scene) {
    QWidget* window = nullptr;
    form.move(0, 0);
    if (scene == Scene::ExitDialog) {
        c.table.HandInProgress = -1;
        AnNiu_Click(c, CommandButton::Exit);
        window = form.Dialogs().Exit();
    } else if (scene == Scene::OtherExit) {
        for (int seat = 1; seat <= 3; ++seat) EmptySeat(c, seat);
        c.window->ShowOtherExit(QStringLiteral("玩家东海小王,西门大官人,退出了游戏！游戏结束！"));
        window = form.Dialogs().OtherExit();
        window->move((form.width() - window->width()) / 2, (form.height() - window->height()) / 2);
    } else if (scene == Scene::Rules) {
        AnNiu_Click(c, CommandButton::Rules);
        window = &form.Dialogs().Rules();
        window->move(form.width() - window->width() - 40, 60);
    } else {
        AnNiu_MouseMove(c, CommandButton::HandResult);
    }
    QPixmap shot = form.grab();
    if (window) {
        QPainter p(&shot);
        p.drawPixmap(window->pos(), window->grab());
    }
    return shot;
}

// What start-up does before and around the layout, for a screen of the given size.
void LayOut(Client& c, MainForm& form, int screenWidth, int screenHeight) {
    FitToScreen(c, form, screenWidth, screenHeight);
    InitImageIds(c.pictures, c.table.ScaleX);
    StartLayout(c);
    ShowTableName(c, QStringLiteral("欢乐一号桌"));
    LayoutTable2(c.View());
}

void SeatPlayers(Client& c) {
    TableControls& t = c.controls;
    const QString names[4] = {QStringLiteral("东风小王"), QStringLiteral("南山老李"),
                              QStringLiteral("西湖雅客"), QStringLiteral("北斗星")};
    const QString coins[4] = {QStringLiteral("12800"), QStringLiteral("3560"), QStringLiteral("88000"),
                              QStringLiteral("960")};
    const QString levels[4] = {QStringLiteral("雀士"), QStringLiteral("新手"), QStringLiteral("雀圣"),
                               QStringLiteral("雀侠")};
    const int faces[4] = {2, 13, 7, 16};
    for (int seat = 0; seat < 4; ++seat) {
        LoadGifResource(*c.pictureSource, c.pictures.AvatarImageIds(faces[seat]), t.Tou[seat]);
        t.Nid[seat].SetCaption(names[seat]);
        t.Cash[seat].SetCaption(coins[seat]);
        t.Level[seat].SetCaption(levels[seat]);
    }
    c.window->Sysmsg(0).AddItem(QStringLiteral("欢迎来到欢乐一号桌！"));
    c.window->Sysmsg(1).AddItem(QStringLiteral("南山老李：大家好，祝各位好运！"));
}

// The wall as the new-hand reset lays it and the wall build shows it, with the lying back of each side.
void BuildWall(Client& c) {
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);
    for (int i = 0; i < TileCount; ++i) SetTileImage(c.View(), i, LyingBackPicture(i / 36));
}

// The clock of a screenshot: time runs, but the pauses a player would watch cost nothing.
class StillClock final : public Clock {
public:
    std::int64_t NowMs() const override { return real_.NowMs() + skipped_; }
    QTime TimeOfDay() const override { return real_.TimeOfDay(); }
    void SleepBlocking(int ms) override {
        if (BeforeBlockingSleep) BeforeBlockingSleep();
        skipped_ += ms > 0 ? ms : 0;
    }
    void WaitResponsive(int ms) override { skipped_ += ms > 0 ? ms : 0; }
    void ProcessEvents() override { real_.ProcessEvents(); }
    std::unique_ptr<Timer> CreateTimer() override { return real_.CreateTimer(); }

    // Called before each pause, while what the pause shows is on the window: a scene is caught there.
    std::function<void()> BeforeBlockingSleep;

private:
    SystemClock real_;
    std::int64_t skipped_ = 0;
};

// What a client of the tool runs on: the still clock, Qt's exit and message boxes, a fixed random seed.
struct ToolRuntime {
    StillClock clock;
    QtProgramExit exit;
    QtMessageBoxes boxes;
    Random random{1};
    Runtime runtime{clock, exit, boxes, random, QCoreApplication::applicationDirPath()};
};

// The player sits East and deals; the seats' winds run East, North, West, South from the player round.
void SeatWinds(Client& c) {
    for (int r = 0; r < 4; ++r) c.table.Seats[r].Wind = WindOfSeat(Wind::East, r);
    c.table.Seats[OwnSeat].IsDealer = -1;
    c.table.WallFront = 40;
    c.table.WallBack = 38;
}

std::uint8_t WindOfSeat(const Client& c, int r) {
    return c.table.Seats[r].Wind;
}

// The deal as the server sends it: three groups of four to each seat, the player first and then round the
// table, then the thirteenth tile to each seat and the dealer's fourteenth, one by one; then the wild tile is
// named (the 5 of dots), which draws nothing: only a hand restored from the table snapshot shows its
// large picture.
constexpr std::int16_t DealtHand[14] = {0x41, 0x86, 0x23, 0x11, 0x47, 0x24, 0x85,
                                        0x42, 0x11, 0x43, 0x25, 0x88, 0x15, 0x47};
void Deal(Client& c, const std::int16_t (&own)[14] = DealtHand) {
    for (int g = 0; g < 3; ++g)
        for (int j = 0; j < 4; ++j) {
            const int seat = (4 - j) % 4;  // own, right, top, left
            std::array<std::int16_t, 4> words{};
            if (seat == OwnSeat)
                for (int k = 0; k < 4; ++k) words[static_cast<std::size_t>(k)] = own[4 * g + k];
            ReceiveTiles(c, WindOfSeat(c, seat), 4, words);
        }
    for (int seat : {OwnSeat, RightSeat, TopSeat, LeftSeat})
        ReceiveTiles(c, WindOfSeat(c, seat), 1, {0, 0, 0, seat == OwnSeat ? own[12] : std::int16_t{0}});
    ReceiveTiles(c, WindOfSeat(c, OwnSeat), 1, {0, 0, 0, own[13]});
    NameWildTile(c, {0x85, 0x84});
}

// A discard the server announces, straight into the client's own effect; an announced one has its bubble.
void Discard(Client& c, int seat, int code, bool announced = false) {
    ReceiveDiscard(c, {WindOfSeat(c, seat), static_cast<std::int16_t>(code), announced});
}

// A hand under way: after the deal every seat has drawn and discarded nine times; three rivers have begun
// their second row and the left seat's ninth discard waits at the centre for the player's draw, with its
// announcement bubble; the player may peng it or pass, and her clock runs.
void PlayHand(Client& c) {
    c.connection.TableActive = -1;
    c.form.ButtonFlags[2] = -1;
    const int discards[4][9] = {{0x11, 0x88, 0x86, 0x25, 0x16, 0x31, 0x29, 0x13, 0x49},
                                {0x14, 0x89, 0x21, 0x46, 0x12, 0x29, 0x37, 0x83, 0x17},
                                {0x49, 0x16, 0x87, 0x22, 0x17, 0x42, 0x15, 0x48, 0x26},
                                {0x12, 0x28, 0x44, 0x84, 0x15, 0x27, 0x81, 0x13, 0x45}};
    const std::int16_t draws[9] = {0x44, 0x26, 0x27, 0x84, 0x45, 0x12, 0x48, 0x43, 0x21};
    for (int round = 0; round < 9; ++round) {
        // The player clicks the tile set apart away (it becomes the round's discard) and the server announces
        // it; then the turn goes right, top, left and back.
        SeatState& own = c.table.Own();
        TileSlot& apart =
            own.Slots[static_cast<std::size_t>(own.FirstConcealedSlot + own.ConcealedCount - 1)];
        apart.Tile = static_cast<std::int16_t>(discards[OwnSeat][round]);
        c.table.DiscardDue = -1;
        MJ_Image_MouseDown(c, apart.Image, MouseButton::Left);
        Discard(c, OwnSeat, discards[OwnSeat][round]);
        for (int seat : {RightSeat, TopSeat, LeftSeat}) {
            ReceiveTiles(c, WindOfSeat(c, seat), 1, {});
            Discard(c, seat, discards[seat][round], seat == LeftSeat && round == 8);
        }
        if (round < 8) ReceiveTiles(c, WindOfSeat(c, OwnSeat), 1, {0, 0, 0, draws[round]});
    }

    // Peng or pass, with eight seconds.
    OfferTurn(c, {WindOfSeat(c, OwnSeat), 0x09, 8});
}

// A hand dealt with flowers, each set aside and replaced through the client's own flower replacement:
// five for the player (the fifth, a replacement itself, begins her second row), six for the right seat, four
// at the top with a Green dragon, three on the left; the right seat's bubble is the last one up.
void ReplaceFlowers(Client& c) {
    const std::int16_t own[14] = {0x41, 0x03, 0x23, 0x11, 0x47, 0x16, 0x85,
                                  0x42, 0x11, 0x05, 0x25, 0x88, 0x15, 0x07};
    Deal(c, own);
    struct Flower {
        int seat;
        int code;
        int replacement;
    };
    const Flower flowers[] = {
        {OwnSeat, 0x03, 0x86}, {OwnSeat, 0x16, 0x24}, {OwnSeat, 0x05, 0x43}, {OwnSeat, 0x07, 0x02},
        {OwnSeat, 0x02, 0x27}, {LeftSeat, 0x01, 0},   {LeftSeat, 0x04, 0},   {LeftSeat, 0x16, 0},
        {TopSeat, 0x02, 0},    {TopSeat, 0x16, 0},    {TopSeat, 0x06, 0},    {TopSeat, 0x08, 0},
        {RightSeat, 0x01, 0},  {RightSeat, 0x03, 0},  {RightSeat, 0x05, 0},  {RightSeat, 0x07, 0},
        {RightSeat, 0x16, 0},  {RightSeat, 0x08, 0},
    };
    for (const Flower& f : flowers)
        OnFlowerReplacement(c, WindOfSeat(c, f.seat), static_cast<std::uint8_t>(f.code),
                            static_cast<std::uint8_t>(f.replacement));
}

// The hand start as the server plays it, through the player's table: the four names (the player
// East), the compass the profiles then show, the dealer and state, the hand start with East dealing and the
// dice doubling in force, the wild tile.
void StartHand(Client& c) {
    using frames::FrameBuilder;
    auto dispatch = [&](const ServerFrame& frame) {
        if (!AppendReceivedBytes(c.link,
                                 QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize)))
            return;
        DoCommand(c, ReadFrame(c.link));
    };
    c.table.Own().Name = ToAnsi(QStringLiteral("东风小王"));
    const QString names[4] = {QStringLiteral("东风小王"), QStringLiteral("南山老李"),
                              QStringLiteral("西湖雅客"), QStringLiteral("北斗星")};
    const std::uint8_t winds[4] = {Wind::East, Wind::South, Wind::West, Wind::North};
    for (int i = 0; i < 4; ++i) dispatch(FrameBuilder(Command::PlayerName).Seat(winds[i]).Text(16, names[i]));
    ShowCompass(c);
    dispatch(FrameBuilder(Command::DealerAndState).Seat(Wind::East).Words(3, 4, 0x25, 0x24));
    dispatch(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(3, 4, 2, 5).U8(20, 1));
    dispatch(FrameBuilder(Command::WildTile).Words(0, 0, 0x25, 0x24));
}

// The table as a tablesim script fills it, its frames through the client's own dispatcher: table-fills has
// the players' profiles as they arrive, the names by wind, the profiles again with their winds and the seat
// draw; watch-deal the watched table set up and dealt. The login is left out: the table is the scene.
bool FillTable(Client& c, const char* scriptName = "table-fills.tss", int stopAtCommand = -1) {
    QFile file(QStringLiteral(TOVRAK_SCRIPTS_DIR "/") + QString::fromLatin1(scriptName));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "table_screenshot: cannot read %s\n", qPrintable(file.fileName()));
        return false;
    }
    sim::SimScript script;
    try {
        script = sim::SimScript::Parse(QString::fromUtf8(file.readAll()));
    } catch (const sim::ScriptError& e) {
        std::fprintf(stderr, "table_screenshot: %s line %d: %s\n", scriptName, e.line, e.what());
        return false;
    }
    for (const sim::Step& step : script.steps) {
        if (step.kind == sim::Step::Kind::Send && step.frame.command == stopAtCommand) break;
        if (step.kind != sim::Step::Kind::Send || step.frame.command == 18) continue;
        frames::FrameBuilder b;
        step.frame.Apply(b);
        const ServerFrame frame = b.Frame();
        if (!AppendReceivedBytes(c.link,
                                 QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize)))
            return false;
        DoCommand(c, ReadFrame(c.link));
    }
    return true;
}

// The dealer's first turn through the table's own handlers: one tile clicked away to the table centre, the
// row closed up behind it, and the pointer resting on another tile, which rises.
void DiscardByClick(Client& c) {
    SeatState& own = c.table.Own();
    c.table.DiscardDue = -1;
    c.connection.TableActive = -1;
    c.form.ButtonFlags[2] = -1;
    MJ_Image_MouseDown(c, own.Slots[own.FirstConcealedSlot + 3].Image, MouseButton::Left);
    MJ_Image_MouseMove(c, own.Slots[own.FirstConcealedSlot + 8].Image);
}

// An action the server announces, straight into the client's own effect.
void Announce(Client& c, int seat, std::int16_t action, std::array<std::int16_t, 3> tiles) {
    AnnounceAction(c, {action, WindOfSeat(c, seat), tiles, 0});
}

// The own concealed slot holding `tile` first, from `from` on.
int OwnSlotOf(Client& c, std::int16_t tile, int from = 0) {
    const SeatState& own = c.table.Own();
    for (int k = std::max<int>(from, own.FirstConcealedSlot); k < own.FirstConcealedSlot + own.ConcealedCount;
         ++k)
        if (own.Slots[static_cast<std::size_t>(k)].Tile == tile) return k;
    return -1;
}

// What the player's claim request leaves for the own meld layout: copies of the hand slots in the next meld
// slots, the last one the claimed discard (none for a concealed or added gang).
void PrepareOwnMeld(Client& c, std::initializer_list<int> handSlots, bool discardLast, std::int16_t state) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    int v = own.MeldWriteIndex - 2;
    for (int slot : handSlots) {
        own.Slots[static_cast<std::size_t>(v)] = own.Slots[static_cast<std::size_t>(slot)];
        own.Slots[static_cast<std::size_t>(v++)].State = state;
    }
    if (discardLast) own.Slots[static_cast<std::size_t>(v)] = {state, t.LastDiscardTile, t.LastDiscardImage};
}

// The player discards the tile of own slot `slot` by clicking it, and the server announces it.
void OwnDiscard(Client& c, int slot) {
    const std::int16_t tile = c.table.Own().Slots[static_cast<std::size_t>(slot)].Tile;
    c.table.DiscardDue = -1;
    MJ_Image_MouseDown(c, c.table.Own().Slots[static_cast<std::size_t>(slot)].Image, MouseButton::Left);
    Discard(c, OwnSeat, tile);
}

// Chi and peng in every view: the top seat pengs the right seat's discard, the left seat chis the top
// seat's, the player pengs the left seat's, the right seat pengs the player's, then the player chis the
// left seat's next discard.
void PlayMelds(Client& c) {
    c.connection.TableActive = -1;
    c.form.ButtonFlags[2] = -1;
    SeatState& own = c.table.Own();
    OwnDiscard(c, own.FirstConcealedSlot + 3);
    ReceiveTiles(c, WindOfSeat(c, RightSeat), 1, {});
    Discard(c, RightSeat, 0x29);
    Announce(c, TopSeat, ActionCode::Peng, {0x29, 0x29, 0x29});
    Discard(c, TopSeat, 0x23);
    Announce(c, LeftSeat, ActionCode::Chi, {0x24, 0x25, 0x23});
    Discard(c, LeftSeat, 0x11);
    const int pair = OwnSlotOf(c, 0x11);
    PrepareOwnMeld(c, {pair, pair + 1}, true, SlotPeng);
    Announce(c, OwnSeat, ActionCode::Peng, {0x11, 0x11, 0x11});
    OwnDiscard(c, OwnSlotOf(c, 0x88));
    Announce(c, RightSeat, ActionCode::Peng, {0x88, 0x88, 0x88});
    Discard(c, RightSeat, 0x17);
    ReceiveTiles(c, WindOfSeat(c, TopSeat), 1, {});
    Discard(c, TopSeat, 0x26);
    ReceiveTiles(c, WindOfSeat(c, LeftSeat), 1, {});
    Discard(c, LeftSeat, 0x44);
    const int a = OwnSlotOf(c, 0x42);
    const int b = OwnSlotOf(c, 0x43);
    c.table.ChiChoice[0] = static_cast<std::int16_t>(a);
    c.table.ChiChoice[1] = static_cast<std::int16_t>(b);
    PrepareOwnMeld(c, {a, b}, true, SlotChi);
    Announce(c, OwnSeat, ActionCode::Chi, {0x42, 0x43, 0x44});
}

// The player's hand for the gangs: four dots 1, three bamboo 2, two characters 7 and five others.
constexpr std::int16_t GangHand[14] = {0x81, 0x81, 0x81, 0x81, 0x22, 0x22, 0x22,
                                       0x47, 0x47, 0x23, 0x24, 0x25, 0x11, 0x15};

// Every kind of gang in every view: the left seat's exposed gang on the right seat's discard, the top
// seat's concealed gang, the right seat's added gang onto its peng, and the player's concealed, exposed and
// added gangs, each followed by its replacement from the back of the wall.
void PlayGangs(Client& c) {
    c.connection.TableActive = -1;
    c.form.ButtonFlags[2] = -1;
    TableState& t = c.table;
    SeatState& own = t.Own();

    int s = OwnSlotOf(c, 0x81);
    t.GangChoice[0] = static_cast<std::int16_t>(s);
    PrepareOwnMeld(c, {s, s + 1, s + 2}, false, SlotConcealedGang);
    Announce(c, OwnSeat, ActionCode::ConcealedGang, {0x81, 0x81, 0x81});
    ReceiveTiles(c, WindOfSeat(c, OwnSeat), 1, {0, 0, 0, 0x12});
    OwnDiscard(c, OwnSlotOf(c, 0x15));

    ReceiveTiles(c, WindOfSeat(c, RightSeat), 1, {});
    Discard(c, RightSeat, 0x27);
    Announce(c, LeftSeat, ActionCode::ExposedGang, {0x27, 0x27, 0x27});
    ReceiveTiles(c, WindOfSeat(c, LeftSeat), 1, {});
    Discard(c, LeftSeat, 0x22);

    s = OwnSlotOf(c, 0x22);
    t.GangChoice[0] = static_cast<std::int16_t>(s);
    PrepareOwnMeld(c, {s, s + 1, s + 2}, false, SlotExposedGang);
    Announce(c, OwnSeat, ActionCode::ExposedGang, {0x22, 0x22, 0x22});
    ReceiveTiles(c, WindOfSeat(c, OwnSeat), 1, {0, 0, 0, 0x13});
    OwnDiscard(c, OwnSlotOf(c, 0x11));

    ReceiveTiles(c, WindOfSeat(c, RightSeat), 1, {});
    Discard(c, RightSeat, 0x14);
    ReceiveTiles(c, WindOfSeat(c, TopSeat), 1, {});
    Announce(c, TopSeat, ActionCode::ConcealedGang, {0x26, 0x26, 0x26});
    ReceiveTiles(c, WindOfSeat(c, TopSeat), 1, {});
    Discard(c, TopSeat, 0x13);
    Announce(c, RightSeat, ActionCode::Peng, {0x13, 0x13, 0x13});
    Discard(c, RightSeat, 0x17);
    ReceiveTiles(c, WindOfSeat(c, TopSeat), 1, {});
    Discard(c, TopSeat, 0x24);
    ReceiveTiles(c, WindOfSeat(c, LeftSeat), 1, {});
    Discard(c, LeftSeat, 0x47);

    const int pair = OwnSlotOf(c, 0x47);
    PrepareOwnMeld(c, {pair, pair + 1}, true, SlotPeng);
    Announce(c, OwnSeat, ActionCode::Peng, {0x47, 0x47, 0x47});
    OwnDiscard(c, OwnSlotOf(c, 0x12));

    ReceiveTiles(c, WindOfSeat(c, RightSeat), 1, {});
    Announce(c, RightSeat, ActionCode::AddedGang, {0x13, 0x13, 0x13});
    ReceiveTiles(c, WindOfSeat(c, RightSeat), 1, {});
    Discard(c, RightSeat, 0x27);
    ReceiveTiles(c, WindOfSeat(c, TopSeat), 1, {});
    Discard(c, TopSeat, 0x28);
    ReceiveTiles(c, WindOfSeat(c, LeftSeat), 1, {});
    Discard(c, LeftSeat, 0x29);

    ReceiveTiles(c, WindOfSeat(c, OwnSeat), 1, {0, 0, 0, 0x47});
    s = OwnSlotOf(c, 0x47);
    t.GangChoice[0] = static_cast<std::int16_t>(s);
    own.Slots[static_cast<std::size_t>(own.MeldWriteIndex - 2)] = own.Slots[static_cast<std::size_t>(s)];
    own.Slots[static_cast<std::size_t>(own.MeldWriteIndex - 2)].State = SlotAddedGang;
    Announce(c, OwnSeat, ActionCode::AddedGang, {0x47, 0x47, 0x47});
    ReceiveTiles(c, WindOfSeat(c, OwnSeat), 1, {0, 0, 0, 0x14});
}

// After the gangs the player discards and the left seat wins on it; the server lays the four hands open,
// and the player turns the top seat's hidden gang tile and the two tiles at the back of the wall up.
void LayOpen(Client& c) {
    PlayGangs(c);
    TableState& t = c.table;
    OwnDiscard(c, OwnSlotOf(c, 0x14));
    Announce(c, LeftSeat, ActionCode::Hu, {0, 0, 0});
    const std::int16_t codes[3][12] = {{0x41, 0x42, 0x43, 0x25, 0x25, 0x87, 0x88, 0x89, 0x21, 0x22},
                                       {0x11, 0x11, 0x12, 0x12, 0x12, 0x44, 0x45, 0x46, 0x83, 0x84, 0x85},
                                       {0x21, 0x22, 0x23, 0x17, 0x17, 0x48, 0x48, 0x22, 0x23, 0x24}};
    const std::array<std::uint8_t, 5> wall{0x25, 0x86, 0x27, 0, 0};
    for (int seat : {OwnSeat, LeftSeat, TopSeat, RightSeat}) {
        const int n = seat == OwnSeat ? 4 : t.Seats[static_cast<std::size_t>(seat)].ConcealedCount;
        for (int i = 0; i < n; i += 4) {
            RevealHandReport reveal{WindOfSeat(c, seat), {0, 0, 0, 0}, wall};
            for (int j = 0; j < 4 && i + j < n; ++j)
                reveal.words[static_cast<std::size_t>(3 - j)] = seat == OwnSeat ? 0 : codes[seat - 1][i + j];
            LayHandOpen(c, reveal);
        }
    }
    MJ_Image_MouseDown(c, t.FaceDownImages[0], MouseButton::Left);
    MJ_Image_MouseDown(c, t.RevealImages[0], MouseButton::Left);
    MJ_Image_MouseDown(c, t.RevealImages[1], MouseButton::Left);
}

// The player may chi the left seat's 3 of bamboo three ways and has pressed chi: the three pairs stand in
// rows above the chi button, the clock counts the choice down.
void ChooseChi(Client& c) {
    DiscardByClick(c);
    Discard(c, OwnSeat, 0x41);
    for (int seat : {RightSeat, TopSeat, LeftSeat}) {
        ReceiveTiles(c, WindOfSeat(c, seat), 1, {});
        Discard(c, seat, seat == LeftSeat ? 0x23 : 0x17);
    }
    // Her two Easts are a 1 and a 2 of bamboo here, for a run on either side of the 3.
    SeatState& own = c.table.Own();
    for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i) {
        TileSlot& slot = own.Slots[static_cast<std::size_t>(i)];
        if (slot.Tile != 0x11) continue;
        slot.Tile = own.Slots[static_cast<std::size_t>(i + 1)].Tile == 0x11 ? 0x21 : 0x22;
        SetTileImage(c.View(), slot.Image, TilePicture(OwnHandViewSet, slot.Tile));
    }
    c.modes.TurnLimit = 8;
    OfferTurn(c, {WindOfSeat(c, OwnSeat), 0x05, 8});
    Operation_Click(c, ClaimButton::Chi);
}

// Before a hand: three players are ready, the table's rules and doublings are shown.
void WaitForPlayers(Client& c) {
    TableControls& t = c.controls;
    for (int seat : {1, 2, 3}) t.OK[seat].SetVisible(true);
    for (int i = 0; i < 3; ++i) t.lbfont[i].SetVisible(true);
    LoadGifResource(*c.pictureSource, c.pictures.SmallDiceImageIds(2), t.imgsezi[0]);
    LoadGifResource(*c.pictureSource, c.pictures.SmallDiceImageIds(2), t.imgsezi[1]);
    t.lblDifen.SetCaption(QStringLiteral("2"));
    t.lbwealth.SetCaption(QStringLiteral("10"));
    for (Sprite* s : {&t.imgsezi[0], &t.imgsezi[1], &t.imgBeishu, &t.lblDifen, &t.Imgwealth, &t.lbwealth})
        s->SetVisible(true);
}

// The chat log with a few lines and the phrase window on its first list, opened by their toggles, drawn
// over the table where they open.
QPixmap OpenChatWindows(Client& c, MainForm& form) {
    InstallChatWindows(c, form, form.ChatBox());
    ChatServices& chat = *c.chat;
    ListBox& log = chat.TalkList();
    for (const char* line : {"(南山老李)说道: 大家好，祝各位好运！", "(东海小王)对你说: 等会儿一起打下一桌？",
                             "(你)说道: 好的，没问题", "（发送消息太快！）"})
        log.AddItem(QString::fromUtf8(line));
    // The phrase toggle first: it closes the log, which Lbchat then opens over it.
    PhraseToggle_Click(c, 1);
    Lbchat_Click(c);
    ListBox& phrases = chat.PhraseList(1);
    if (phrases.ListCount() == 0)
        for (const char* line :
             {"大家好，很高兴见到各位！", "快点出牌吧，等得花儿都谢了。", "这把牌真不错！"})
            phrases.AddItem(QString::fromUtf8(line));
    auto& windows = static_cast<ChatWindows&>(chat);
    QPixmap shot = form.grab();
    QPainter p(&shot);
    const QPoint origin = form.geometry().topLeft();
    for (QWidget* w : {&windows.Huifu(), &windows.Talk()}) p.drawPixmap(w->pos() - origin, w->grab());
    return shot;
}

// Quick phrases from the three other seats, each bubble caught at its own point of the fade: the left one
// fading in, the top one held, the right one fading out. Offscreen the bubbles are painted over the table as
// their windows would look (the region cut out, the opacity applied); on a display the table and the real
// windows are shown, and ImageMagick's import takes the screen into `liveFile`.
QPixmap ShowBubbles(Client& c, MainForm& form, const QString& liveFile) {
    InstallChatWindows(c, form, form.ChatBox());
    auto& windows = static_cast<ChatWindows&>(*c.chat);
    ListBox& phrases = windows.PhraseList(1);
    if (phrases.ListCount() < 3)
        for (const char* line :
             {"大家好，很高兴见到各位！", "快点出牌吧，等得花儿都谢了。", "这把牌真不错！"})
            phrases.AddItem(QString::fromUtf8(line));
    const bool live = QGuiApplication::platformName() != QStringLiteral("offscreen");
    if (live) {
        form.move(0, 0);
        form.show();
        QApplication::processEvents();
    }
    const int events[4] = {0, 14, 120, 300};
    for (int seat = 1; seat <= 3; ++seat) {
        ShowReceivedChat(c, {c.table.Seats[seat].Wind, 1, seat, QStringLiteral("(x)说道: ...")});
        frmSpeakBox& box = *windows.Bubbles().FindSpeakBox(seat);
        for (int k = 0; k < events[seat]; ++k) box.tmrFadeIn_Timer();
        box.SetFadeInEnabled(false);  // held where it is for the picture
    }
    if (live) {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), liveFile});
        std::printf("%s\n", qPrintable(liveFile));
    }
    QPixmap shot = form.grab();
    QPainter p(&shot);
    const QPoint origin = form.geometry().topLeft();
    for (SpeakBox* s : windows.OpenSpeakBoxes()) {
        const auto& box = static_cast<const frmSpeakBox&>(*s);
        QWidget* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowTitle() == QStringLiteral("speakbox") && top->pos() == box.Position()) w = top;
        if (!w) continue;
        const QPoint at = box.Position() - origin;
        p.save();
        p.setClipRegion(box.Region().translated(at));
        p.setOpacity(box.Opacity() / 255.0);
        p.drawPixmap(at, w->grab());
        p.restore();
    }
    return shot;
}

// A treasure chest for the props scenes, closed (brown with a gold band) or open (gold spilling out).
QImage ChestPicture(std::int32_t width, std::int32_t height, bool open) {
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, height * 0.4, width - 2, height * 0.6 - 1);
    p.setPen(QPen(QColor(60, 30, 10), 1.5));
    p.setBrush(QColor(139, 69, 19));
    p.drawRoundedRect(body, 3, 3);
    if (open) {
        p.setBrush(QColor(255, 215, 0));
        p.drawEllipse(QRectF(width * 0.15, height * 0.22, width * 0.7, height * 0.36));
        p.setBrush(QColor(110, 55, 15));
        p.drawRoundedRect(QRectF(2, 1, width - 4, height * 0.22), 3, 3);
    } else {
        p.setBrush(QColor(160, 82, 30));
        p.drawRoundedRect(QRectF(1, 1, width - 2, height * 0.42), 6, 6);
        p.setBrush(QColor(255, 200, 40));
        p.drawRect(QRectF(width * 0.42, 1, width * 0.16, height - 2));
    }
    return img;
}

// What a started plug-in with treasure boxes leaves: its layout for this screen and the box images.
void StartPropsBoxes(Client& c) {
    const float s = c.table.ScaleX;
    auto S = [s](double v) { return static_cast<std::int32_t>(std::lround(v * s)); };
    PropsBoxLayout& l = c.props.BoxLayout;
    for (int i = 0; i < 15; ++i) l.BoxPositions[i] = {S(322 + 78 * (i % 5)), S(300 + 66 * (i / 5))};
    l.BoxCentre = {S(512), S(380)};
    l.SeatTargets = {{{S(430), S(560)}, {S(110), S(300)}, {S(470), S(130)}, {S(860), S(300)}}};
    l.PromptPosition = {S(512), S(246)};
    l.BoxTiming = {50, 10};
    l.BoxSize = {S(56), S(48)};
    l.OpenedBoxSize = {S(64), S(56)};
    l.ClosedBoxPicture = ChestPicture(l.BoxSize[0], l.BoxSize[1], false);
    l.OpenedBoxPicture = ChestPicture(l.OpenedBoxSize[0], l.OpenedBoxSize[1], true);
    c.props.PropsState = PropsStates::RunningWithBoxes;
    for (int i = 1; i <= 14; ++i) {
        Sprite& box = c.controls.ImgProp.Load(i);
        box.SetVisible(false);
        box.SetEnabled(false);
    }
}

// The box round's prizes: the player and the top seat won gold, the top seat also a prop.
void SamplePrizes(Client& c) {
    PropsData& p = c.props;
    p.BoxRecords[0] = {QStringLiteral("东风小王"), QString(), QStringLiteral("西湖雅客"), QString()};
    p.BoxRecords[1][2] = QStringLiteral("道具：小喇叭 ×1");
    p.PropBonus = {1200, 0, 350, 0};
}

// A floating text of the plug-in over the dealt table, as its mail would give it for this screen.
void ShowSampleFloatingText(Client& c) {
    const float s = c.table.ScaleX;
    ShowFloatingText(c, QStringLiteral("恭喜东风小王获得道具：小喇叭 ×1"),
                     {420.0 * s, 36.0 * s, 302.0 * s, 330.0 * s}, {50, 40, s < 1 ? 11 : 14, 0x00FFFF, 2});
}

// Four steps into the count-up of the prizes, at ten steps.
void ShowSampleCountUp(Client& c) {
    SamplePrizes(c);
    c.props.BoxAnimSteps = 10;
    ShowBoxResults(c, PrizeLayoutStep);
    for (std::int16_t step = 1; step <= 5; ++step) ShowBoxResults(c, step);
}

bool Shoot(const QString& folder, int width, int height, Scene scene, const char* sceneName) {
    ToolRuntime tool;
    StillClock& clock = tool.clock;
    Client c(tool.runtime);
    UseProgramServices(c);
    MainForm form(c);
    LayOut(c, form, width, height);
    if (scene == Scene::Full || scene == Scene::Card) {
        if (!FillTable(c)) return false;
    } else if (scene == Scene::Snapshot) {
        // Up to the first draw after the snapshot: the table as it was rebuilt.
        c.table.Own().Name = QByteArrayLiteral("player1");
        if (!FillTable(c, "snapshot.tss", CodeOf(Command::Draw))) return false;
    } else if (scene == Scene::Watched || scene == Scene::WatchedRivers || scene == Scene::WatchedActions) {
        // What the observer command line sets up: user 9001's table is watched.
        c.modes.ObserverMode = -1;
        c.commands = &ObserverCommands();
        c.observer = std::make_unique<WatchedTable>();
        c.link.PlayerInfo[0].UserId = 9001;
        BuildWall(c);
        const char* script = scene == Scene::Watched         ? "watch-deal.tss"
                             : scene == Scene::WatchedRivers ? "watch-discards.tss"
                                                             : "watch-actions.tss";
        if (scene == Scene::WatchedActions) {
            // Announced as after the run's first table snapshot; the last pause with a word bubble up is
            // caught as the announcement scene.
            c.table.WallTileShown = -1;
            clock.BeforeBlockingSleep = [&] {
                bool bubble = false;
                for (int k = 0; k < 3; ++k) bubble = bubble || c.controls.Speak[k].Visible();
                if (!bubble) return;
                const QString file = QDir(folder).filePath(
                    QStringLiteral("table-%1x%2-watched-announcement.png").arg(width).arg(height));
                form.grab().save(file);
            };
        }
        const bool filled = FillTable(c, script);
        clock.BeforeBlockingSleep = nullptr;
        if (!filled) return false;
    } else {
        SeatPlayers(c);
    }
    if (scene == Scene::Ready) WaitForPlayers(c);
    if (scene == Scene::Start) {
        // The first roll is caught in the pause that shows its faces.
        bool caught = false;
        clock.BeforeBlockingSleep = [&] {
            if (caught || !c.controls.Sai_Image[0].Visible()) return;
            caught = true;
            const QString file =
                QDir(folder).filePath(QStringLiteral("table-%1x%2-start-dice.png").arg(width).arg(height));
            if (form.grab().save(file)) std::printf("%s\n", qPrintable(file));
        };
        StartHand(c);
        clock.BeforeBlockingSleep = nullptr;
    } else if (scene != Scene::Ready && scene != Scene::Full && scene != Scene::Watched &&
               scene != Scene::WatchedRivers && scene != Scene::Snapshot && scene != Scene::WatchedActions) {
        BuildWall(c);
        SeatWinds(c);
    }
    const bool dealt = scene == Scene::Dealt || scene == Scene::Chat || scene == Scene::Bubbles ||
                       scene == Scene::Play || scene == Scene::Discard || scene == Scene::ChiChoice ||
                       scene == Scene::Melds || scene == Scene::Gangs || scene == Scene::Open ||
                       scene == Scene::PropsFloat || scene == Scene::PropsCountUp ||
                       scene == Scene::PropsChoice;
    if (dealt) Deal(c, scene == Scene::Gangs || scene == Scene::Open ? GangHand : DealtHand);
    if (scene == Scene::Flowers) ReplaceFlowers(c);
    // The compass as the seat draw leaves it (the profiles' frames show it before every hand).
    if (scene == Scene::Wall || dealt || scene == Scene::Flowers) ShowCompass(c);
    if (scene == Scene::Melds) PlayMelds(c);
    if (scene == Scene::Gangs) PlayGangs(c);
    if (scene == Scene::Open) LayOpen(c);
    if (scene == Scene::Play) PlayHand(c);
    if (scene == Scene::Discard) DiscardByClick(c);
    if (scene == Scene::ChiChoice) ChooseChi(c);
    if (scene == Scene::PropsFloat) ShowSampleFloatingText(c);
    if (scene == Scene::PropsCountUp) {
        StartPropsBoxes(c);
        ShowSampleCountUp(c);
    }
    if (scene == Scene::PropsChoice) {
        StartPropsBoxes(c);
        SamplePrizes(c);
        StartBoxChoice(c);
    }
    const QString file = QDir(folder).filePath(
        QStringLiteral("table-%1x%2-%3.png").arg(width).arg(height).arg(QString::fromLatin1(sceneName)));
    QPixmap shot =
        scene == Scene::Chat ? OpenChatWindows(c, form)
        : scene == Scene::Bubbles
            ? ShowBubbles(
                  c, form,
                  QDir(folder).filePath(QStringLiteral("screen-%1x%2-bubbles.png").arg(width).arg(height)))
            : form.grab();
    if (scene == Scene::ExitDialog || scene == Scene::OtherExit || scene == Scene::Rules ||
        scene == Scene::Hover)
        shot = OpenDialog(c, form, scene);
    if (scene == Scene::Card) {
        // The right-hand player's card, opened from the avatar, painted where it stands on the screen.
        c.popups = std::make_unique<PlainPopupWindows>();
        Tou_MouseMove(c, 3, 0, 0, 0, 0);
        PlayerCard& card = c.window->Information();
        if (!card.Visible()) return false;
        SpriteSurface panel(card.Form());
        QPainter painter(&shot);
        const QPointF at = card.Place() / TwipsPerPixel;
        painter.drawPixmap(at, panel.grab());
    }
    if (scene == Scene::SoundSettings) {
        // The dialog where the settings button puts it, at the lower right of the table; offscreen it has
        // no frame, so a thin one is drawn round it.
        c.sound.MusicOn = c.sound.SystemSoundsOn = c.sound.SoundOn = true;
        VosSet dialog(c, &form);
        dialog.Command2_Click(2);
        dialog.SetVisible(true);
        const QPixmap panel = dialog.Window()->grab();
        const QRect table = form.Pic1Surface().geometry();
        QPainter painter(&shot);
        const QPointF at(table.left() + table.width() - panel.width(),
                         table.top() + table.height() - 1.35 * panel.height());
        painter.drawPixmap(at, panel);
        painter.setPen(QColor(60, 40, 20));
        painter.drawRect(QRectF(at, QSizeF(panel.size())).adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    if (!shot.save(file)) {
        std::fprintf(stderr, "table_screenshot: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// One hand's result lines as the server sends them; hand 2 is a win on a discard with a capped loser and
// a treasure-box block.
void SampleResults(Client& c, int hand) {
    using namespace ResultField;
    HandResults& res = c.results;
    for (auto& f : res.HandResult) f.fill(0);
    for (int k = 0; k < 8; ++k) c.resultWindows->ScoreState(k).Clear();
    const std::int64_t coins[3][4] = {{-300, -300, 900, -300}, {0, -1200, 1600, -400}, {500, -500, 0, 0}};
    const int winners[3] = {2, 2, 0};
    for (int r = 0; r < 4; ++r) {
        auto& f = res.HandResult[static_cast<std::size_t>(r)];
        const std::int64_t v = coins[hand - 1][r];
        c.table.Seats[static_cast<std::size_t>(r)].HandCoins = v;
        f[Stake] = 100;
        f[Currency] = 1;
        const std::uint64_t magnitude = static_cast<std::uint64_t>(v < 0 ? -v : v);
        for (int k = 0; k < 8; ++k)
            f[static_cast<std::size_t>(ScoreBytes + k)] = static_cast<int>((magnitude >> (8 * k)) & 0xFF);
        f[ScoreSign] = v < 0 ? 2 : 1;
        const QByteArray title = ToAnsi(r == 2 ? QStringLiteral("雀圣") : QStringLiteral("雀士"));
        for (int i = 0; i < title.size(); ++i)
            f[static_cast<std::size_t>(LevelTitleBytes + i)] = static_cast<std::uint8_t>(title[i]);
    }
    const int w = winners[hand - 1];
    c.table.Winner = static_cast<std::int16_t>(w);
    res.HandResult[static_cast<std::size_t>(w)][HowEnded] = hand == 2 ? 3 : 2;
    res.HandResult[static_cast<std::size_t>(w)][PatternBits] = hand == 2 ? 0x48 : 0x40;
    res.HandResult[0][DealerFlag] = 1;
    if (hand == 2) {
        res.HandResult[1][HowEnded] = 1;
        res.CapFlag = {0, 1, 0, 0};
        c.table.WealthDoubling = 2;
        c.table.WealthText = QStringLiteral("2");
        res.ResultText = QStringLiteral("清一色 吃炮");
        c.props.PropSheetText[2] = QStringLiteral("宝箱奖励 +200金币00000255");
        c.props.PropBonus[2] = 200;
    } else {
        c.table.WealthDoubling = 0;
        c.table.WealthText.clear();
        res.CapFlag = {};
        res.ResultText = QStringLiteral("自摸屁胡");
    }
}

// The table with the second hand's sheet up (the window drawn where it stands over the table), and the
// history window after three hands.
bool ShootResults(const QString& folder) {
    ToolRuntime tool;
    tool.runtime.dataFolder = folder;
    Client c(tool.runtime);
    UseProgramServices(c);
    MainForm form(c);
    LayOut(c, form, 1024, 768);
    SeatPlayers(c);
    BuildWall(c);
    SeatWinds(c);
    Deal(c);
    ShowCompass(c);
    const int faces[4] = {2, 13, 7, 16};
    const QString names[4] = {QStringLiteral("东风小王"), QStringLiteral("南山老李"),
                              QStringLiteral("西湖雅客"), QStringLiteral("北斗星")};
    for (int r = 0; r < 4; ++r) {
        c.results.SeatAvatars[static_cast<std::size_t>(r)] = {names[r], QString::number(faces[r])};
        c.resultWindows->SetHeroPlayer(r, names[r], c.pictures.AvatarImageIds(faces[r]));
        c.link.PlayerInfo[static_cast<std::size_t>(r)].Coins = 5000;
    }
    form.show();
    std::int16_t counter = 0;
    for (int sample : {1, 3, 2}) {
        SampleResults(c, sample);
        c.table.HandCounter = ++counter;
        ShowScoreSheet(c);
    }
    // A fourth hand ends drawn while the plug-in runs: its board, with the top seat's prize of the box round.
    {
        c.props.PropsState = PropsStates::RunningWithBoxes;
        for (int k = 0; k < 8; ++k) c.resultWindows->ScoreState(k).Clear();
        c.props.PropSheetText[2] = QStringLiteral("宝箱奖励|道具：小喇叭 ×1");
        c.props.PropBonus[2] = 350;
        c.table.HandCounter = ++counter;
        RoundEndBoard(c);
        c.props.PropsState = PropsStates::NotRunning;
    }
    // The history after the four sheets, and the table with the last one (the board) up.
    c.resultWindows->ShowHero();
    QApplication::processEvents();
    auto* score = form.findChild<QWidget*>(QStringLiteral("Score"));
    auto* hero = form.findChild<QWidget*>(QStringLiteral("Hero"));
    if (!score || !hero) return false;
    QImage table = form.grab().toImage();
    {
        QPainter p(&table);
        p.drawPixmap(score->pos() - form.pos(), score->grab());
    }
    const QString sheetFile = QDir(folder).filePath(QStringLiteral("table-1024x768-score-sheet.png"));
    const QString heroFile = QDir(folder).filePath(QStringLiteral("hero-window.png"));
    const QString scoreFile = QDir(folder).filePath(QStringLiteral("score-window.png"));
    if (!table.save(sheetFile) || !hero->grab().save(heroFile) || !score->grab().save(scoreFile))
        return false;
    std::printf("%s\n%s\n%s\n", qPrintable(sheetFile), qPrintable(scoreFile), qPrintable(heroFile));
    return true;
}

// Lets the window system catch up: the window mapped, exposed and painted.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
}

// On a display (Xvfb, say): the table window fitted to the screen it is on, shown as start-up shows it, and
// the whole screen taken, once as it opens and once with the pointer's hover picture on the close button.
// Whether the window system took up the drag of the caption strip is printed: without a window manager
// nothing moves the window.
bool ShootScreen(const QString& folder) {
    ToolRuntime tool;
    Client c(tool.runtime);
    UseProgramServices(c);
    MainForm form(c);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->size();
    LayOut(c, form, size.width(), size.height());
    SeatPlayers(c);
    WaitForPlayers(c);
    c.form.CaptionButtonsNormal = -1;  // as start-up leaves it
    form.show();
    Settle();
    const QString name = QStringLiteral("screen-%1x%2-framed").arg(size.width()).arg(size.height());
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QString hoverFile = QDir(folder).filePath(name + QStringLiteral("-close-hover.png"));
    if (!screen->grabWindow(0).save(file)) return false;
    std::printf("%s\n", qPrintable(file));
    c.controls.Form.MouseMove(c.controls.ImgClose[0].Rect().center(), 0, 0);
    Settle();
    if (!screen->grabWindow(0).save(hoverFile)) return false;
    std::printf("%s\n", qPrintable(hoverFile));
    std::printf("window at %d,%d, %d x %d, %s\n", form.x(), form.y(), form.width(), form.height(),
                form.windowFlags().testFlag(Qt::FramelessWindowHint) ? "frameless" : "with the system frame");
    QWindow* handle = form.windowHandle();
    std::printf("the window system %s the drag\n",
                handle && handle->startSystemMove() ? "took up" : "did not take up");
    return true;
}

}  // namespace
}  // namespace tovrak

int main(int argc, char** argv) {
    const tovrak::tools::PrivateRuntimeFolder runtime;
    const bool onScreen = argc == 3 && qstrcmp(argv[1], "--screen") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !onScreen) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tovrak::QuietOffscreenWindowNotices();
    if (argc != 2 && !onScreen) {
        std::fprintf(stderr, "usage: table_screenshot [--screen] OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    if (!QDir().mkpath(folder)) return 1;
    if (onScreen) return tovrak::ShootScreen(folder) ? 0 : 1;
    using tovrak::Scene;
    bool ok = true;
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Ready, "ready") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Wall, "wall") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Start, "start") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Dealt, "dealt") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Play, "play") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Full, "full") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Discard, "discard") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::ChiChoice, "chi-choice") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Melds, "melds") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Gangs, "gangs") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Open, "open") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Flowers, "flowers") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::SoundSettings, "sound-settings") &&
             ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Watched, "watched") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::WatchedRivers, "watched-rivers") &&
             ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Snapshot, "snapshot") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::WatchedActions,
                           "watched-actions") &&
             ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Chat, "chat") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Bubbles, "bubbles") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::PropsFloat, "props-float") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::PropsCountUp, "props-count-up") &&
             ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::PropsChoice, "props-choice") && ok;
        ok = tovrak::Shoot(folder, screen.width(), screen.height(), Scene::Card, "card") && ok;
    }
    // The framed window of the large screens, and the dialogs and a hover picture over the table.
    ok = tovrak::Shoot(folder, 1280, 1024, Scene::Ready, "framed") && ok;
    ok = tovrak::Shoot(folder, 1280, 768, Scene::Ready, "framed") && ok;
    ok = tovrak::Shoot(folder, 1024, 768, Scene::ExitDialog, "exit-dialog") && ok;
    ok = tovrak::Shoot(folder, 1024, 768, Scene::OtherExit, "other-exit") && ok;
    ok = tovrak::Shoot(folder, 1024, 768, Scene::Rules, "rules") && ok;
    ok = tovrak::Shoot(folder, 1024, 768, Scene::Hover, "button-hover") && ok;
    ok = tovrak::ShootResults(folder) && ok;
    return ok ? 0 : 1;
}
