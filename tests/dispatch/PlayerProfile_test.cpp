// The player-profile command: the seat a profile lands at, the seat's avatar and labels, the table filling
// up, the rule and wealth labels, the seat draw with the voices, the props gate and the observer's profiles.
#include "protocol/ProfileDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QTemporaryDir>

#include "actions/HandStartAnimations.h"
#include "actions/PlayerSeats.h"
#include "client/ObserverServices.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "dispatch/Dispatcher.h"
#include "platform/WindowLink.h"
#include "props/PluginPropsServices.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "support/ProfileFrames.h"
#include "support/RecordingLobbyWindow.h"
#include "support/RecordingProps.h"
#include "support/TableClient.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"
#include "table/TableControls.h"

namespace tovrak {
namespace {

using test::Profile;
using test::ProfileFrame;
using test::RecordingPropsPlugin;
using test::U;

// InitProps as it goes when the plug-in loads: a recording plug-in runs (state 1), or, told so, the plug-in
// is missing and props are off.
class FakePropsServices final : public PropsServices {
public:
    // Counts the attempt before looking at pluginPresent, so a test can tell a failed start from
    // one that was never tried. On the missing path PropsPlugin is left untouched: an object a
    // test put there beforehand stays alive and can still be inspected.
    void InitProps(Client& c) override {
        ++initProps;
        if (!pluginPresent) {
            c.props.PropsState = PropsStates::Unavailable;
            return;
        }
        auto p = std::make_unique<RecordingPropsPlugin>();
        // The raw pointer is taken before ownership moves into the client. It is good only as long
        // as the client keeps this plug-in object.
        plugin = p.get();
        // The answer is copied when the plug-in is made, so a test must set accept before the
        // first profile that starts props; changing it later does not reach a running plug-in.
        plugin->acceptUserinfo = accept;
        c.props.PropsPlugin = std::move(p);
        c.props.PropsState = PropsStates::Running;
    }
    void PropsShutdown(Client& c, std::int16_t& flag) override {
        // The flag is passed by reference, so its value is noted before the real shutdown gets a
        // chance to change it.
        shutdowns.push_back(flag);
        PluginPropsServices().PropsShutdown(c, flag);
    }

    bool pluginPresent = true;
    bool accept = true;
    int initProps = 0;
    std::vector<std::int16_t> shutdowns;
    RecordingPropsPlugin* plugin = nullptr;
};

// The discard, tiles and action hooks do nothing, because these tests only feed profiles. The
// set-up hook counts its calls and supplies the one effect the seating depends on, the own wind,
// which it reads from the first stored profile; that profile must therefore be stored before the
// hook runs.
class RecordingObserver final : public ObserverServices {
public:
    void ShowWatchedDiscard(Client&, std::uint8_t, std::int16_t, std::int16_t) override {}
    void ReceiveWatchedTiles(Client&, std::uint8_t, std::uint8_t, std::array<std::int16_t, 4>&) override {}
    void ShowWatchedAction(Client&, std::int16_t, std::uint8_t, std::array<std::int16_t, 3>&) override {}
    void LoadWatchedTable(Client& c) override {
        ++calls;
        // As the observer set-up does: the watched player sits at the bottom with the wind of the first
        // frame.
        c.table.Own().Wind = c.link.ObserverProfiles[0].Seat;
    }
    int calls = 0;
};

// The seat number follows the wire: 0 for a player without a wind, 15 for the own seat, otherwise
// a wind bit such as 4 for South. The account doubles as the nickname, so one string checks both
// the seat name and the label; fields not set here keep the defaults of Profile.
Profile Player(int seat, const char* account, int sex = 1) {
    Profile p;
    p.seat = seat;
    p.account = account;
    p.nickname = QString::fromUtf8(account);
    p.sex = sex;
    return p;
}

// A laid-out table with the own wind East, the window, result windows, observer and props in stand-ins.
struct ProfileClient {
    explicit ProfileClient(bool smallScreen = false) : t(smallScreen) {
        auto w = std::make_unique<PlainWindowServices>();
        window = w.get();
        c.window = std::move(w);
        auto r = std::make_unique<PlainResultWindows>();
        results = r.get();
        c.resultWindows = std::move(r);
        auto o = std::make_unique<RecordingObserver>();
        observer = o.get();
        c.observer = std::move(o);
        auto p = std::make_unique<FakePropsServices>();
        props = p.get();
        c.propsServices = std::move(p);
        // With East as the own wind the seats are fixed for the tests below: South is seat 1, West
        // seat 2 and North seat 3. Tests that need another view overwrite this before the first
        // profile.
        c.table.Own().Wind = Wind::East;
    }

    // The frame as its row in the client's table plays it: decoded, then put on the table.
    void Receive(const ServerFrame& frame) { c.commands->Run(c, frame); }
    // The profile is encoded to a frame first, so each call exercises the decoder and the effect
    // together, through whichever command table the client has at that moment.
    void Receive(const Profile& p) { Receive(ProfileFrame(p)); }

    // As the player names leave it after the fourth name.
    void NamesArrived() {
        // Flags here use -1 for true and 0 for false. The pending draw and the zeroed count belong
        // together: the profiles that follow are counted from 0, and the fourth one triggers the
        // draw.
        c.form.SeatDrawPending = -1;
        c.table.NameCount = 0;
    }

    int AvatarId(int n) const { return c.pictures.AvatarImageIds(n); }

    // The order of these members matters: c binds to the client inside t, and w to the controls
    // inside c, so t has to be constructed first.
    test::TableClient t;
    Client& c = t.client;
    TableControls& w = c.controls;
    PlainWindowServices* window = nullptr;
    PlainResultWindows* results = nullptr;
    RecordingObserver* observer = nullptr;
    FakePropsServices* props = nullptr;
};

// Deriving from ProfileClient gives each test a client of its own and lets its body use the
// members by name. Tests that loop over cases build a further ProfileClient per case, so that no
// seat, label or props state carries over.
struct ProfileTable : ::testing::Test, ProfileClient {};

// --- Seats --------------------------------------------------------------------------------------------

TEST_F(ProfileTable, TheSeatByteChoosesTheSeat) {
    struct Case {
        int seatByte;
        int seat;
    };
    // Own wind East: South sits left, West at the top, North right; the high nibble does not count.
    const Case cases[] = {{15, 0}, {4, 1}, {2, 2}, {1, 3}, {0x84, 1}, {0xF1, 3}};
    // A start flag of -1 is planted in each fresh client so that clearing it is visible. Only seat
    // byte 15 clears it; 0xF1 has 15 in the high nibble, but 0xF1 & 15 = 1, which is North at seat
    // 3, and the flag stays.
    for (const Case& k : cases) {
        ProfileClient f;
        f.c.form.ButtonFlags[CommandButton::Start] = -1;
        Profile p = Player(k.seatByte, "zhang");
        p.title = U("掌门");
        f.Receive(p);
        SCOPED_TRACE(k.seatByte);
        EXPECT_EQ(DecodePlayerProfile(ProfileFrame(p)).Seat, k.seatByte & 15);
        EXPECT_EQ(f.c.table.Seats[k.seat].Name, QByteArray("zhang"));
        EXPECT_EQ(f.c.link.PlayerInfo[k.seat].Nickname, QStringLiteral("zhang"));
        EXPECT_EQ(f.w.Nid[k.seat].Caption(), U("[掌门] zhang"));
        EXPECT_EQ(f.c.form.ButtonFlags[CommandButton::Start],
                  k.seat == 0 && (k.seatByte & 15) == 15 ? 0 : -1);
        // The remaining seats must still be empty, which catches a profile that is written to its
        // own seat and to another as well.
        for (int other = 0; other < 4; ++other)
            if (other != k.seat) {
                EXPECT_TRUE(f.c.table.Seats[other].Name.isEmpty()) << other;
            }
    }
}

TEST_F(ProfileTable, TheOwnWindAgainChangesNoLabelButRefreshesTheWealth) {
    Profile own = Player(15, "me");
    own.coins = 500;
    Receive(own);
    ASSERT_EQ(w.Cash[0].Caption(), U("500金币"));

    // This time the seat is given by the wind bit rather than by 15. Name, nickname and the 500
    // coins stay, yet the wealth of 40 is still stored for seat 0 and becomes the factor shown.
    Profile again = Player(Wind::East, "someone else");
    again.coins = 9;
    again.wealth = 40;
    Receive(again);
    EXPECT_EQ(c.table.Seats[0].Name, QByteArray("me"));
    EXPECT_EQ(c.link.PlayerInfo[0].Nickname, QStringLiteral("me"));
    EXPECT_EQ(w.Cash[0].Caption(), U("500金币"));
    EXPECT_EQ(c.table.WealthDoubling, 40);
    EXPECT_EQ(c.table.WealthBySeat[0], 40);
    EXPECT_EQ(w.lbwealth.Caption(), QStringLiteral("40"));
    EXPECT_TRUE(w.lbwealth.Visible());
    EXPECT_TRUE(w.Imgwealth.Visible());

    again.wealth = 0;
    Receive(again);
    EXPECT_FALSE(w.lbwealth.Visible());
    EXPECT_FALSE(w.Imgwealth.Visible());
}

TEST_F(ProfileTable, PlayersWithoutAWindFillTheFirstEmptySeats) {
    Receive(Player(0, "a"));
    EXPECT_EQ(c.table.Seats[1].Name, QByteArray("a"));
    EXPECT_EQ(c.form.PlayerCount, 1);
    // The left seat emptied again: the next newcomer takes it.
    w.Nid[1].SetCaption(QString());
    // What makes a seat free is its empty label: Seats[1].Name still says "a" at this point, and
    // the newcomer takes the seat all the same.
    Receive(Player(0, "b"));
    EXPECT_EQ(c.table.Seats[1].Name, QByteArray("b"));
    Receive(Player(0, "c"));
    EXPECT_EQ(c.table.Seats[2].Name, QByteArray("c"));
    // The count follows arrivals rather than occupied seats. Three newcomers give 3 although b
    // replaced a and just two seats are in use.
    EXPECT_EQ(c.form.PlayerCount, 3);
}

TEST_F(ProfileTable, AProfileWithoutASeatOfItsOwnLeavesTheOwnSeatAlone) {
    Receive(Player(15, "me"));
    for (const char* name : {"a", "b", "c"}) Receive(Player(0, name));
    // A fourth newcomer at a full table, and a seat byte that is no wind.
    Profile extra = Player(0, "d");
    // A distinct factor shows that the wealth of a profile is taken over even when the player
    // finds no seat.
    extra.wealth = 7;
    Receive(extra);
    EXPECT_EQ(c.table.WealthDoubling, 7);
    // 3 is West (2) and North (1) together, so it matches no single seat. The profile must not
    // fall back to seat 0, and after six profiles the player count still stands at 4.
    Receive(Player(3, "e"));
    EXPECT_EQ(c.form.PlayerCount, 4);
    EXPECT_EQ(c.table.Seats[0].Name, QByteArray("me"));
    EXPECT_EQ(c.link.PlayerInfo[0].Nickname, QStringLiteral("me"));
    // An empty title keeps its brackets in the label.
    EXPECT_EQ(w.Nid[0].Caption(), QStringLiteral("[] me"));
    // The rules of every profile count.
    EXPECT_EQ(c.table.WealthDoubling, 0);
    EXPECT_FALSE(w.lbwealth.Visible());
}

TEST_F(ProfileTable, TheThirdNewcomerBeforeAnyHandBringsTheTableUp) {
    QTemporaryDir runtimeDir;
    // The window folder lives in a temporary directory, so the lobby message reaches the listener
    // of this test and no lobby really running for the same user.
    c.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    c.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    std::vector<WindowMessage> lobbyGot;
    auto lobby = test::ListenAsLobby(c.lobby.windows, c.lobby.LobbyTitle, lobbyGot);
    // The window starts minimized so that bringing it up can be observed; the two newcomers before
    // the third must leave it that way.
    window->minimized = true;

    Receive(Player(0, "a"));
    Receive(Player(0, "b"));
    EXPECT_TRUE(window->minimized);
    EXPECT_TRUE(lobbyGot.empty());
    Receive(Player(0, "c"));
    EXPECT_FALSE(window->minimized);
    EXPECT_EQ(window->focused, 1);
    ASSERT_EQ(lobbyGot.size(), 1u);
    EXPECT_EQ(lobbyGot[0].message, MsgSysCommand);
    EXPECT_EQ(lobbyGot[0].wParam, SysMinimize);
    // The table is reset once, with the message that the game starts soon.
    EXPECT_EQ(c.form.NewHandResetDone, -1);
    // Exactly one line proves a single reset, since a second one would add the message again.
    ASSERT_EQ(window->lines[0].ListCount(), 1);
    EXPECT_EQ(window->lines[0].List(0), U("游戏将在15秒内开始"));
    EXPECT_FALSE(t.runtime.Ended());
}

TEST_F(ProfileTable, OnceAGameHasStartedTheThirdNewcomerOnlyResetsTheTable) {
    // A started game is the sole difference from the test before. It suppresses raising the
    // window, while the reset still takes place.
    c.form.GameStarted = 1;
    window->minimized = true;
    for (const char* name : {"a", "b", "c"}) Receive(Player(0, name));
    EXPECT_TRUE(window->minimized);
    EXPECT_EQ(window->focused, 0);
    EXPECT_EQ(c.form.NewHandResetDone, -1);
    // Reset once only: the message stays as the next profile finds it.
    window->lines[0].Clear();
    // This profile has a wind and meets a table whose NewHandResetDone is already -1. A repeated
    // reset would write its message into the list just cleared.
    Receive(Player(Wind::South, "a"));
    EXPECT_EQ(window->lines[0].ListCount(), 0);
}

TEST_F(ProfileTable, EverybodyReadyAfterAHandMakesANewTable) {
    c.form.GameStarted = 1;
    // Any value but 0 would do here: the count dropping to 0 at the end is the evidence that the
    // seats were reset.
    c.table.NameCount = 3;
    // Seats 1 and 2 are marked ready by hand, so the ready profile for North at seat 3 completes
    // the three other players and sets off the reset.
    w.OK[1].SetVisible(true);
    w.OK[2].SetVisible(true);
    Profile p = Player(Wind::North, "d");
    p.ready = 1;
    Receive(p);
    EXPECT_TRUE(w.OK[3].Visible());
    EXPECT_EQ(w.AnNiu[CommandButton::Start].PictureId(), c.pictures.ButtonImageIds(StartButtonReadyPicture));
    EXPECT_EQ(c.form.NewHandResetDone, -1);
    EXPECT_EQ(c.table.NameCount, 0) << "the seats were reset";
}

TEST_F(ProfileTable, TheReadyMarkShowsAtItsSeat) {
    Profile p = Player(Wind::West, "b");
    p.ready = 1;
    Receive(p);
    EXPECT_TRUE(w.OK[2].Visible());
    // The mark has to be the last sprite in the drawing order, or other sprites of the table could
    // cover it.
    EXPECT_EQ(w.Pic1.ZOrderOf(w.OK[2]), w.Pic1.SpriteCount() - 1);
    Profile notReady = Player(Wind::South, "c");
    // The ready byte is compared with 1, not tested for being non-zero, so 2 shows no mark.
    notReady.ready = 2;
    Receive(notReady);
    EXPECT_FALSE(w.OK[1].Visible());
}

// --- Avatars and labels -------------------------------------------------------------------------------

TEST_F(ProfileTable, TheSeatShowsTheProfile) {
    struct Case {
        const char* face;
        int n;
    };
    // The number after the letter counts from 1: m10 gives 9, and w10 gives 10 + 9 = 19, as the w
    // pictures start at 10. A number out of range falls back to the first picture of its letter,
    // so w16 gives 10 and m0 gives 0; an empty or unreadable face gives 0 too.
    const Case cases[] = {{"m1", 0}, {"m10", 9}, {"w10", 19}, {"w16", 10}, {"", 0}, {"m0", 0}, {"mx", 0}};
    for (const Case& k : cases) {
        ProfileClient f;
        Profile p = Player(Wind::West, "li");
        p.nickname = U("老李");
        p.title = U("帮主");
        p.face = QString::fromLatin1(k.face);
        // This is 2^40 + 1, so a coin amount cut to 32 bits would show as 1 instead of the full
        // number.
        p.coins = 1'099'511'627'777ULL;
        p.levelTitle = U("雀圣");
        f.Receive(p);
        SCOPED_TRACE(k.face);
        EXPECT_EQ(f.w.Tou[2].PictureId(), f.AvatarId(k.n));
        EXPECT_TRUE(f.w.Tou[2].Visible());
        EXPECT_EQ(f.w.Nid[2].Caption(), U("[帮主] 老李"));
        EXPECT_EQ(f.w.Cash[2].Caption(), U("1099511627777金币"));
        EXPECT_EQ(f.w.Level[2].Caption(), U("雀圣"));
        // The result windows are given the avatar in two forms: the plain index as text here, and
        // the loaded picture id for heroAvatars below. Both have to come from the same face.
        EXPECT_EQ(f.results->scoreAvatarTags[2], QString::number(k.n));
        EXPECT_EQ(f.results->heroNames[2], U("老李"));
        EXPECT_EQ(f.results->heroAvatars[2], f.AvatarId(k.n));
        EXPECT_EQ(f.c.results.SeatAvatars[2].Name, U("老李"));
        EXPECT_EQ(f.c.results.SeatAvatars[2].PicIndex, QString::number(k.n));
        EXPECT_FALSE(f.t.runtime.Ended());
    }
}

// --- Rules and wealth ---------------------------------------------------------------------------------

TEST_F(ProfileTable, TheDiceRuleLabelFollowsEveryProfile) {
    // The label is driven in both directions at one seat, because the newest profile decides: 1
    // shows it and 0 hides it again.
    Profile p = Player(Wind::South, "a");
    p.diceRule = 1;
    Receive(p);
    EXPECT_TRUE(w.lbfont[0].Visible());
    EXPECT_FALSE(w.lbfont[1].Visible());
    p.diceRule = 0;
    Receive(p);
    EXPECT_FALSE(w.lbfont[0].Visible());
}

TEST(ProfileWealth, TheSmallestPositiveFactorIsPlacedByItsSize) {
    struct Case {
        bool smallScreen;
        std::int64_t wealth;
        const char* caption;
        qreal font;
        float left, top;
    };
    // On the small screen the position is scaled and then shifted right by an amount that depends
    // on the caption: 954 x 0.78125 + 10 = 755.3125 for 150, and 958 x 0.78125 + 8 = 756.4375 for
    // 99. The top is scaled without a shift and the font size stays as it is.
    constexpr float S = 0.78125f;
    const Case cases[] = {
        {false, 150, "150", 13, 954, 179},
        {false, 99, "99", 18, 958, 176},
        {true, 150, "150", 13, 954 * S + 10, 179 * S},
        {true, 99, "99", 18, 958 * S + 8, 176 * S},
    };
    for (const Case& k : cases) {
        ProfileClient f(k.smallScreen);
        SCOPED_TRACE(k.caption);
        // Another seat's larger factor does not count.
        f.c.table.WealthBySeat[3] = 1000;
        // Seat 1 now competes with the 1000 at seat 3, and the smaller factor wins. The seats
        // whose factor is 0 are passed over; a plain minimum would give 0 and hide the label.
        Profile p = Player(Wind::South, "a");
        p.wealth = k.wealth;
        f.Receive(p);
        EXPECT_EQ(f.c.table.WealthBySeat[1], k.wealth);
        EXPECT_EQ(f.w.lbwealth.Caption(), QString::fromLatin1(k.caption));
        EXPECT_EQ(f.w.lbwealth.Font().pointSizeF(), k.font);
        EXPECT_FLOAT_EQ(f.w.lbwealth.Left(), k.left);
        EXPECT_FLOAT_EQ(f.w.lbwealth.Top(), k.top);
        EXPECT_TRUE(f.w.lbwealth.Visible());
        EXPECT_TRUE(f.w.Imgwealth.Visible());
        EXPECT_TRUE(f.w.lbfont[1].Visible());
        EXPECT_TRUE(f.w.lbfont[2].Visible());
    }
}

TEST_F(ProfileTable, NoWealthMultiplierHidesTheFactorButNotTheRuleLabels) {
    Profile p = Player(Wind::South, "a");
    p.wealth = 20;
    Receive(p);
    // The same seat replaces its 20 by 0, which leaves no positive factor at the table. The two
    // rule labels were shown by the first profile and are not taken back.
    p.wealth = 0;
    Receive(p);
    EXPECT_EQ(c.table.WealthDoubling, 0);
    EXPECT_FALSE(w.lbwealth.Visible());
    EXPECT_FALSE(w.Imgwealth.Visible());
    EXPECT_TRUE(w.lbfont[1].Visible());
    EXPECT_TRUE(w.lbfont[2].Visible());
}

TEST_F(ProfileTable, AWealthMultiplierWithTheTopBitSetIsARunTimeError) {
    Profile p = Player(Wind::South, "a");
    // 0x80000000 is 2147483648, one more than a signed 32-bit number can hold. The error reaches
    // the test directly because Receive does not go through the dispatcher.
    p.wealth = 0x80000000;
    EXPECT_THROW(Receive(p), RuntimeError);
}

// --- Seat draw and voices -----------------------------------------------------------------------------

// One of the four draw tiles turned up the own wind; all four are put away again.
void ExpectSeatDrawShown(const ProfileClient& f, std::uint8_t ownWind) {
    // The wind pictures run backwards by bit index: North, bit 0, is the picture of tile 0x14
    // itself, and South, 4 with bit index 2, lies two before it.
    const int windTile = f.c.pictures.TileImageIds(TilePicture(OwnHandViewSet, 0x14) - BitIndex(ownWind));
    int turned = 0;
    for (int i = 0; i < 4; ++i) {
        // Hiding a draw tile does not change its picture, so the turned tile can still be found
        // after all four are put away.
        EXPECT_FALSE(f.w.MJ_Image[i].Visible()) << i;
        turned += f.w.MJ_Image[i].PictureId() == windTile;
    }
    EXPECT_EQ(turned, 1);
    EXPECT_TRUE(f.w.ZhiNan.Visible());
    EXPECT_EQ(f.w.ZhiNan.PictureId(), f.c.pictures.CompassImageIds(BitIndex(ownWind)));
}

TEST_F(ProfileTable, TheFourthProfileAfterTheNamesPlaysTheSeatDraw) {
    c.table.Own().Wind = Wind::South;
    NamesArrived();
    // Both flags start as set, so the zeros expected after the draw show that the draw clears
    // them.
    c.form.ButtonFlags[CommandButton::HandResult] = c.form.ButtonFlags[CommandButton::AllResults] = -1;
    Receive(Player(Wind::East, "a"));
    Receive(Player(Wind::South, "me"));
    Receive(Player(Wind::West, "b"));
    EXPECT_EQ(c.table.NameCount, 3);
    EXPECT_FALSE(w.ZhiNan.Visible());
    Receive(Player(Wind::North, "c"));
    EXPECT_EQ(c.form.SeatDrawPending, 0);
    // The fourth profile leaves the count at 5, not 4. The later profile below finds 5 and neither
    // raises it nor starts the draw again.
    EXPECT_EQ(c.table.NameCount, 5);
    ExpectSeatDrawShown(*this, Wind::South);
    EXPECT_EQ(c.form.ButtonFlags[CommandButton::HandResult], 0);
    EXPECT_EQ(c.form.ButtonFlags[CommandButton::AllResults], 0);
    EXPECT_EQ(c.link.PlayerInfo[1].DialectCode, QStringLiteral("27"));
    // Once only.
    w.ZhiNan.SetVisible(false);
    Receive(Player(Wind::North, "c"));
    EXPECT_FALSE(w.ZhiNan.Visible());
    EXPECT_EQ(c.table.NameCount, 5);
}

TEST_F(ProfileTable, TheTableFullResetBeforeTheNamesLeavesTheSeatDrawToTheFourProfilesAfterThem) {
    // The usual order: newcomers fill the table, then come the names, then the profiles with winds.
    Receive(Player(15, "me"));
    for (const char* name : {"a", "b", "c"}) Receive(Player(0, name));
    // The reset has to be done before the names arrive. With NewHandResetDone at -1 the four wind
    // profiles cause no second reset, which would zero NameCount halfway through.
    ASSERT_EQ(c.form.NewHandResetDone, -1);
    NamesArrived();
    for (std::uint8_t wind : {Wind::East, Wind::South, Wind::West, Wind::North})
        Receive(Player(wind, wind == Wind::East ? "me" : "x"));
    EXPECT_EQ(c.table.NameCount, 5);
    ExpectSeatDrawShown(*this, Wind::East);
}

TEST_F(ProfileTable, ATableFullResetAfterTheNamesStartsTheCountAgain) {
    // The names came first: the third newcomer resets the seats, which zeroes NameCount, so the seat draw
    // waits for four profiles after the reset.
    NamesArrived();
    for (const char* name : {"a", "b", "c"}) Receive(Player(0, name));
    // The reset comes with the third newcomer and discards the count made so far, so that newcomer
    // does not count towards the draw either.
    EXPECT_EQ(c.table.NameCount, 0);
    Receive(Player(Wind::South, "a"));
    EXPECT_EQ(c.table.NameCount, 1);
    EXPECT_EQ(c.form.SeatDrawPending, -1);
    EXPECT_FALSE(w.ZhiNan.Visible());
    // All three claim West on purpose: the draw waits for a number of profiles, not for four
    // different seats. One before and three here make four, which takes the count to 5.
    for (const char* name : {"b", "c", "me"}) Receive(Player(Wind::West, name));
    EXPECT_EQ(c.table.NameCount, 5);
    EXPECT_TRUE(w.ZhiNan.Visible());
}

// --- Props --------------------------------------------------------------------------------------------

TEST_F(ProfileTable, AProfileThatForbidsPropsFirstKeepsThemOffForTheRun) {
    c.props.PropsEnabledArg = 1;
    Profile p = Player(Wind::South, "a");
    p.propsSwitch = 1;
    Receive(p);
    EXPECT_EQ(c.props.PropsState, PropsStates::Unavailable);
    // The second profile permits props again, but Unavailable is final: InitProps is not called
    // even now, and the avatars remain the table's to draw.
    p.propsSwitch = 0;
    Receive(p);
    EXPECT_EQ(props->initProps, 0);
    EXPECT_EQ(c.props.PropsState, PropsStates::Unavailable);
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(w.Tou[s].Visible()) << s;
}

TEST_F(ProfileTable, TheCommandLineSwitchMustBeOne) {
    // The value 2 rules out a mere test for non-zero. Each value gets a new client because
    // Unavailable would otherwise outlast the first case.
    for (std::int16_t arg : {0, 2}) {
        ProfileClient f;
        f.c.props.PropsEnabledArg = arg;
        f.Receive(Player(Wind::South, "a"));
        EXPECT_EQ(f.props->initProps, 0);
        EXPECT_EQ(f.c.props.PropsState, PropsStates::Unavailable);
    }
}

TEST_F(ProfileTable, ARunningPlugInHearsOfEverySeat) {
    c.props.PropsEnabledArg = 1;
    c.table.Seats[2].Wind = Wind::West;  // as the names left it; the left seat has no wind yet
    Profile p = Player(Wind::West, "b");
    p.nickname = U("小白");
    p.credit = 3;
    p.sex = 0;
    p.title = U("帮主");
    p.face = QStringLiteral("w2");
    Receive(p);
    ASSERT_EQ(props->initProps, 1);
    RecordingPropsPlugin& plugin = *props->plugin;
    using State = RecordingPropsPlugin::State;
    const std::vector<State> present = {{2, -1, 1}, {2, -1, 2}, {2, -1, 3}};
    // The whole list is compared, so the order of the three calls counts and a call for any other
    // seat fails the test.
    EXPECT_EQ(plugin.states, present);
    ASSERT_EQ(plugin.userinfo.size(), 1u);
    // This refers into the plug-in's list, which grows with the next registration, so its fields
    // are read before another profile is received.
    const RecordingPropsPlugin::Userinfo& u = plugin.userinfo[0];
    EXPECT_EQ(u.nickname, U("小白"));
    EXPECT_EQ(u.account, QByteArray("b"));
    EXPECT_EQ(u.wind, Wind::West);
    EXPECT_EQ(u.seat, 2);
    // The credit of 3 arrives as -1, the form of a true flag, while the newcomer further down,
    // whose credit is not set, arrives with 0.
    EXPECT_EQ(u.credit, -1);
    EXPECT_EQ(u.sex, 0);
    EXPECT_EQ(u.title, U("帮主"));
    EXPECT_EQ(u.face, QStringLiteral("w2"));
    // The plug-in draws that seat's avatar.
    EXPECT_FALSE(w.Tou[2].Visible());
    EXPECT_FALSE(w.Tou[2].Enabled());

    // A newcomer has no wind yet: the plug-in gets its seat's wind bit; no coins, no registration.
    Receive(Player(0, "c"));
    ASSERT_EQ(plugin.userinfo.size(), 2u);
    // The bit comes from the seat number, not from the wind that belongs there: seat 1 gives 2,
    // although South, who sits left of East, is 4.
    EXPECT_EQ(plugin.userinfo[1].wind, Pow2(1));
    EXPECT_EQ(plugin.userinfo[1].credit, 0);
    Profile poor = Player(0, "d");
    poor.coins = 0;
    Receive(poor);
    // Without coins the player is seated but not registered, so the list stays at 2 and the table
    // goes on showing the avatar itself.
    EXPECT_EQ(plugin.userinfo.size(), 2u);
    EXPECT_TRUE(w.Tou[3].Visible());
    EXPECT_EQ(plugin.states.size(), 3u) << "windless profiles tell no presence";

    // The own wind again registers the own seat.
    Receive(Player(15, "me"));
    Receive(Player(Wind::East, "me"));
    // Both own profiles registered, the one with 15 and the one with the wind bit, which takes the
    // list from 2 to 4. Registration thus happens even where the second profile changes no label.
    ASSERT_EQ(plugin.userinfo.size(), 4u);
    EXPECT_EQ(plugin.userinfo[3].seat, 0);
    EXPECT_EQ(plugin.userinfo[3].wind, Wind::East);
    EXPECT_FALSE(w.Tou[0].Visible());
}

TEST_F(ProfileTable, ARefusedRegistrationEndsPropsForTheRun) {
    c.props.PropsEnabledArg = 1;
    // Set before the first profile, because InitProps copies the answer into the plug-in it
    // creates.
    props->accept = false;
    Receive(Player(Wind::South, "a"));
    EXPECT_EQ(props->shutdowns, std::vector<std::int16_t>{0});
    EXPECT_EQ(c.props.PropsState, PropsStates::Unavailable);
    // The table shows every avatar again; the refused seat's stays disabled.
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(w.Tou[s].Visible()) << s;
    EXPECT_FALSE(w.Tou[1].Enabled());
    Receive(Player(Wind::West, "b"));
    // The second profile neither starts the plug-in again nor registers its player: one start and
    // one refused registration are all that is ever recorded.
    EXPECT_EQ(props->initProps, 1);
    EXPECT_EQ(props->plugin->userinfo.size(), 1u);
}

TEST_F(ProfileTable, APlugInThatIsNotRunningIsNeverCalled) {
    // A failed initialisation leaves the object with state 0; the next profile tries again.
    c.props.PropsEnabledArg = 1;
    auto p = std::make_unique<RecordingPropsPlugin>();
    RecordingPropsPlugin& idle = *p;
    c.props.PropsPlugin = std::move(p);
    // With no plug-in to start, the fake returns early and leaves the idle object in the client,
    // which keeps the reference to it valid for the checks below.
    props->pluginPresent = false;
    Receive(Player(Wind::South, "a"));
    EXPECT_EQ(props->initProps, 1);
    EXPECT_TRUE(idle.states.empty());
    EXPECT_TRUE(idle.userinfo.empty());
    EXPECT_TRUE(w.Tou[1].Visible());
}

TEST(ProfileProps, WithoutAPlugInLibraryPropsAreOffForTheRun) {
    test::TableClient t;
    Client& c = t.client;
    c.props.PropsEnabledArg = 1;
    c.connection.TableActive = -1;
    ReceivePlayerProfile(c, DecodePlayerProfile(ProfileFrame(Player(Wind::South, "a"))));
    EXPECT_EQ(c.props.PropsState, PropsStates::Unavailable);
    EXPECT_TRUE(c.controls.Bank.Visible());
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(c.controls.Tou[s].Visible()) << s;
}

// --- Observer mode and the rest -----------------------------------------------------------------------

TEST_F(ProfileTable, AnObserverSetsUpTheWatchedTableFromTheFourthProfile) {
    c.modes.ObserverMode = -1;
    // Receive plays frames through this table, so the mode flag alone would still run the player's
    // effect.
    c.commands = &ObserverCommands();
    c.table.Own().Wind = 0;
    NamesArrived();
    // North comes first and so becomes the watched player. The first three profiles are just
    // stored: no label, no seat and no name count changes until the fourth arrives.
    const std::uint8_t winds[4] = {Wind::North, Wind::East, Wind::South, Wind::West};
    for (int k = 0; k < 3; ++k) {
        Receive(Player(winds[k], "x"));
        EXPECT_EQ(c.link.ObserverProfileCount, k + 1);
    }
    EXPECT_EQ(observer->calls, 0);
    EXPECT_EQ(c.table.NameCount, 0);
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(w.Nid[s].Caption().isEmpty()) << s;

    Profile fourth = Player(Wind::West, "w");
    Receive(fourth);
    EXPECT_EQ(observer->calls, 1);
    EXPECT_EQ(c.link.ObserverProfiles[3].Seat, Wind::West);
    EXPECT_EQ(c.link.ObserverProfiles[3].Info.Account, QByteArray("w"));
    // Shown as in player mode, from the watched player's seat (North): West sits right.
    EXPECT_EQ(c.table.Seats[3].Name, QByteArray("w"));
    EXPECT_EQ(c.table.NameCount, 1);

    // A further profile does not begin a new round of four; it raises an error.
    EXPECT_THROW(Receive(Player(Wind::East, "y")), RuntimeError);
}

TEST_F(ProfileTable, TheDispatcherRunsTheBranchAndTrapsItsFaults) {
    test::ReceiveAndDispatch(c, ProfileFrame(Player(Wind::South, "a")));
    EXPECT_EQ(c.table.Seats[1].Name, QByteArray("a"));
    EXPECT_FALSE(t.runtime.Ended());

    Profile bad = Player(Wind::West, "b");
    // The same value that throws in the wealth test goes through the dispatcher here. No exception
    // comes out; the fault shows as the runtime having ended.
    bad.wealth = 0x80000000;
    test::ReceiveAndDispatch(c, ProfileFrame(bad));
    EXPECT_TRUE(t.runtime.Ended());
}

TEST_F(ProfileTable, AProfileTakesDownTheReseatingBanner) {
    // Each part of the banner is switched on by hand, so every check after the profile sees a real
    // change. An ordinary profile of another player is enough to clear the timer, the controls and
    // the flags at once.
    c.form.TableClosed = -1;
    c.timers.TimerShuffle->SetEnabled(true);
    w.LblShuffle.SetVisible(true);
    w.ImgShuffle.SetVisible(true);
    w.WebBrowser2.SetVisible(true);
    c.scheduler.ShuffleArmed = -1;
    c.scheduler.ShuffleShown = -1;
    Receive(Player(Wind::South, "a"));
    EXPECT_FALSE(c.timers.TimerShuffle->Enabled());
    EXPECT_FALSE(w.LblShuffle.Visible());
    EXPECT_FALSE(w.ImgShuffle.Visible());
    EXPECT_FALSE(w.WebBrowser2.Visible());
    EXPECT_EQ(c.scheduler.ShuffleArmed, 0);
    EXPECT_EQ(c.scheduler.ShuffleShown, 0);
    EXPECT_EQ(c.form.TableClosed, 0);
}

}  // namespace
}  // namespace tovrak
