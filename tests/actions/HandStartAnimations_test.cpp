// The start-of-hand animations on the manual clock: what each shows at its pauses, what it leaves behind,
// the sounds, the lobby's hand-start message, and dice values the pictures have no face for.
#include "actions/HandStartAnimations.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "support/LobbySimProcess.h"
#include "support/ProgramClient.h"
#include "support/TableClient.h"

namespace tovrak {
namespace {

using test::TableClient;

// Counts by visibility alone, whatever picture or place a tile has.
int VisibleTiles(const Client& c) {
    int n = 0;
    for (int i = 0; i < TileCount; ++i) n += c.controls.MJ_Image[i].Visible() ? 1 : 0;
    return n;
}

// --- The wall ---------------------------------------------------------------------------------------

TEST(AnimateWallBuild, ShowsOneStackOfEverySidePerStepWithTheSidesBacks) {
    TableClient f;
    Client& c = f.client;
    // A timer of the pause's length fires once inside each pause: it sees how much wall stands.
    std::vector<int> shown;
    // The pauses of the wall build let timers run, unlike a blocking sleep, and that is what
    // allows this probe to look in between the steps.
    auto probe = c.rt.clock.CreateTimer();
    probe->OnTimer = [&] { shown.push_back(VisibleTiles(c)); };
    probe->SetInterval(10);
    probe->SetEnabled(true);

    QElapsedTimer real;
    real.start();
    AnimateWallBuild(c);
    // The clock is a manual one, so the 17 pauses must cost next to no real time.
    EXPECT_LT(real.elapsed(), 1000);

    std::vector<int> expected;
    // A stack is two tiles, so one stack on each of four sides adds 8. The first pause already
    // sees two stacks a side, 8 x 2 = 16, and the 17th sees 8 x 18 = 144.
    for (int k = 1; k <= 17; ++k) expected.push_back(8 * (k + 1));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(f.runtime.clock.waits, 17);
    EXPECT_EQ(f.runtime.clock.sleptMs, 0);
    for (int i = 0; i < TileCount; ++i) {
        const Sprite& tile = c.controls.MJ_Image[i];
        EXPECT_TRUE(tile.Visible()) << i;
        // Each side owns 36 consecutive images: tile 40 gives 40 / 36 = 1 and must show the back
        // of side 1.
        EXPECT_EQ(tile.PictureId(), c.pictures.TileImageIds(LyingBackPicture(i / 36))) << i;
    }
    EXPECT_EQ(f.TakeEffects(), std::vector<int>{Sound::Shuffle});
    EXPECT_FALSE(f.runtime.Ended());
}

TEST(AnimateWallBuild, IsSilentWithSoundsOffAndKeepsTheTreasureBoxesAboveTheWall) {
    TableClient f;
    Client& c = f.client;
    c.sound.SoundOn = false;
    // Boxes 1 and 2 have to be loaded before they can be compared; they are in place before the
    // build, so the order checked below is the one the build leaves.
    c.controls.ImgProp.Load(1);
    c.controls.ImgProp.Load(2);
    AnimateWallBuild(c);
    EXPECT_TRUE(f.TakeEffects().empty());
    const SpriteLayer& table = c.controls.Pic1;
    int highestTile = 0;
    for (int i = 0; i < TileCount; ++i)
        highestTile = std::max(highestTile, table.ZOrderOf(c.controls.MJ_Image[i]));
    // Being above the highest tile means being above all of them, so one comparison per box is
    // enough.
    for (int box = 0; box <= 2; ++box) EXPECT_GT(table.ZOrderOf(c.controls.ImgProp[box]), highestTile) << box;
}

TEST(AnimateWallBuild, ClearsTheHandsFaceDownRevealAndGangLists) {
    TableClient f;
    TableState& t = f.client.table;
    // Every field starts with a value other than zero, so one that the build forgets to clear
    // shows up below.
    t.FaceDownImages.fill(5);
    t.FaceDownTiles.fill(0x21);
    t.FaceDownSeats.fill(2);
    t.FaceDownCount = 16;
    t.GangCountBySeat.fill(1);
    t.GangLog.count = 3;
    t.GangLog.tile[0] = 0x33;
    t.ResultFrameCount = 4;
    t.RevealImages.fill(7);
    t.RevealTiles.fill(0x11);
    t.RevealCount = 5;
    t.SettleFrameCount = 4;

    AnimateWallBuild(f.client);

    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t.FaceDownImages[i], 0);
        EXPECT_EQ(t.FaceDownTiles[i], 0);
        EXPECT_EQ(t.FaceDownSeats[i], 0);
    }
    EXPECT_EQ(t.FaceDownCount, 0);
    EXPECT_EQ(t.GangCountBySeat, (std::array<std::int16_t, 4>{}));
    EXPECT_EQ(t.GangLog.count, 0);
    EXPECT_EQ(t.ResultFrameCount, 0);
    EXPECT_EQ(t.RevealImages, (std::array<std::int16_t, 5>{}));
    EXPECT_EQ(t.RevealTiles, (std::array<std::int16_t, 5>{}));
    EXPECT_EQ(t.RevealCount, 0);
    // Not its lists: the gang log's entries and the hand-over count stay.
    EXPECT_EQ(t.GangLog.tile[0], 0x33);
    EXPECT_EQ(t.SettleFrameCount, 4);
}

TEST(AnimateWallBuild, TellsTheLobbyOnceThatAHandStarts) {
    QTemporaryDir runtimeDir;
    TableClient f;
    Client& c = f.client;
    // The folder lies in a temporary directory, so the message cannot reach a lobby that is really
    // running on this machine, nor can one from there be counted here.
    c.lobby.windows = WindowLink(WindowFolderFor(runtimeDir.path().toUtf8(), ::geteuid()));
    c.lobby.LobbyTitle = QStringLiteral("Darno山庄");
    std::vector<std::uint32_t> got;
    QString error;
    // The listener lives as long as `lobby` does and writes into `got` by reference, so `got` is
    // declared before it. It listens under the same title that the client holds for its lobby.
    auto lobby = c.lobby.windows.Listen(
        c.lobby.LobbyTitle,
        [&](const WindowMessage& m) {
            got.push_back(m.message);
            return 0u;
        },
        &error);
    ASSERT_TRUE(lobby) << error.toStdString();

    AnimateWallBuild(c);
    ASSERT_TRUE(test::PumpUntil([&] { return !got.empty(); }, 2000));
    // The condition is never true, so this pumps for the whole 100 ms and gives an unwanted second
    // message time to arrive.
    test::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(got, std::vector<std::uint32_t>{LobbyHandStarted});

    // Without a lobby the wall is built all the same and the program goes on.
    lobby.reset();
    AnimateWallBuild(c);
    EXPECT_EQ(VisibleTiles(c), TileCount);
    EXPECT_FALSE(f.runtime.Ended());
}

TEST(AnimateWallBuild, AFailureRestoresTheLobbyAndEndsTheProgram) {
    test::TestRuntime runtime;
    // This client is set up without the picture loading that a TableClient brings, so the build
    // fails partway through.
    test::ProgramClient c(runtime.rt);
    // No tile images beyond the first: the second one is missing.
    EXPECT_THROW(AnimateWallBuild(c), ProgramEnded);
    EXPECT_EQ(runtime.exit.codes, std::vector<int>{0});
}

// --- The seat draw ----------------------------------------------------------------------------------

struct SeatDrawCase {
    // One table size and wind with the expected geometry: `left0` is the left edge of the first
    // tile, the others follow at one tile width each, and `picture` is the face that turns up.
    bool smallScreen;
    std::uint8_t windIndex;
    float left0, top, width, height;
    int picture;
};

TEST(AnimateSeatDraw, FourBacksInTheMiddleThenOneTurnsUpTheOwnWind) {
    // The picture is 147 - windIndex: 3 gives 144, 0 gives 147, 2 gives 145. The row is centred:
    // 440 + 2 x 36 = 512 on the large table, and 344 + 2 x 28 = 400 on the small one, which is 512
    // x 0.78125.
    const SeatDrawCase cases[] = {
        {false, 3, 440, 334, 36, 50, 144},  // East, the design's worked values
        {false, 0, 440, 334, 36, 50, 147},  // North
        {true, 2, 344, 261, 28, 39, 145},   // South on the small table
    };
    for (const SeatDrawCase& k : cases) {
        SCOPED_TRACE(k.picture);
        TableClient f(k.smallScreen);
        Client& c = f.client;
        // The wall's tile sizes, as the hand start leaves them.
        c.table.TileWidth[0] = static_cast<std::int16_t>(k.width);
        c.table.TileHeight[0] = static_cast<std::int16_t>(k.height);
        std::vector<std::vector<int>> atPauses;
        // The hook runs just before each blocking sleep, so it records what the player sees during
        // that pause. Afterwards the tiles are hidden again and nothing of this could be checked.
        c.rt.clock.BeforeBlockingSleep = [&] {
            std::vector<int> pictures;
            for (int i = 0; i < 4; ++i) {
                const Sprite& tile = c.controls.MJ_Image[i];
                EXPECT_TRUE(tile.Visible());
                EXPECT_EQ(tile.Left(), k.left0 + i * k.width);
                EXPECT_EQ(tile.Top(), k.top);
                EXPECT_EQ(tile.Width(), k.width);
                EXPECT_EQ(tile.Height(), k.height);
                pictures.push_back(tile.PictureId());
            }
            atPauses.push_back(pictures);
        };

        AnimateSeatDraw(c, k.windIndex);

        ASSERT_EQ(atPauses.size(), 2u);
        const int back = c.pictures.TileImageIds(StandingBackPicture(0));
        EXPECT_EQ(atPauses[0], std::vector<int>(4, back));
        const int wind = c.pictures.TileImageIds(k.picture);
        // Which of the four turns up is random, so the faces are counted instead of looked up at a
        // fixed position.
        EXPECT_EQ(std::count(atPauses[1].begin(), atPauses[1].end(), wind), 1);
        EXPECT_EQ(std::count(atPauses[1].begin(), atPauses[1].end(), back), 3);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(c.controls.MJ_Image[i].Visible()) << i;
        EXPECT_EQ(f.runtime.clock.sleptMs, 1000);
        EXPECT_EQ(f.TakeEffects(), std::vector<int>{Sound::Draw});
    }
}

TEST(AnimateSeatDraw, AnyOfTheFourTilesMayTurnUp) {
    std::set<int> turned;
    TableClient f;
    Client& c = f.client;
    c.table.TileWidth[0] = 36;
    c.table.TileHeight[0] = 50;
    int sleeps = 0;
    c.rt.clock.BeforeBlockingSleep = [&] {
        // Each draw sleeps twice, first with four backs and then with one face up, so only the
        // even sleeps have anything to record.
        if (++sleeps % 2 != 0) return;
        for (int i = 0; i < 4; ++i)
            if (c.controls.MJ_Image[i].PictureId() == c.pictures.TileImageIds(144)) turned.insert(i);
    };
    // Fixed seeds make the run repeatable. It stops once all four positions have turned up, and 40
    // draws are the limit if one never does.
    for (std::uint32_t seed = 1; seed <= 40 && turned.size() < 4; ++seed) {
        f.runtime.random.Seed(seed);
        AnimateSeatDraw(c, 3);
    }
    EXPECT_EQ(turned, (std::set<int>{0, 1, 2, 3}));
}

// --- The dice ---------------------------------------------------------------------------------------

// What the two dice show at each blocking pause of the animation, as SZ_Image indexes (-1: neither a face
// nor hidden), and how many frames each roll had.
struct DiceRun {
    // The three lists grow together, one entry per pause, so the same index in each describes the
    // same moment.
    std::vector<std::array<int, 2>> faces;
    std::vector<bool> visible;
    std::vector<int> framesBefore;  // waits counted at each pause
};

// Plays the whole animation and samples it at every blocking pause. `dice` is passed on by
// reference, so the caller sees any value that the animation corrects.
DiceRun RunDice(TableClient& f, std::array<std::int16_t, 4>& dice) {
    Client& c = f.client;
    DiceRun run;
    auto faceOf = [&](int die) {
        const int id = c.controls.Sai_Image[die].PictureId();
        // The face is found by comparing picture ids, so index 0 is the face with one pip and
        // index 5 the one with six.
        for (int i = 0; i < 6; ++i)
            if (c.controls.SZ_Image[i].PictureId() == id) return i;
        return -1;
    };
    c.rt.clock.BeforeBlockingSleep = [&] {
        run.faces.push_back({faceOf(0), faceOf(1)});
        run.visible.push_back(c.controls.Sai_Image[0].Visible() && c.controls.Sai_Image[1].Visible());
        // The counter runs on over the client's whole life, so a caller that plays several runs
        // must subtract its value at the start.
        run.framesBefore.push_back(f.runtime.clock.waits);
    };
    AnimateDice(c, 0, dice);
    // The hook refers to locals of this function by reference. Left in place, the next blocking
    // sleep of the same client would use them after they are gone.
    c.rt.clock.BeforeBlockingSleep = nullptr;
    return run;
}

TEST(AnimateDice, TwoRollsEndOnTheServersFacesAndZeroCountsAsOne) {
    TableClient f;
    Client& c = f.client;
    // The first two values are the first roll and the last two the second. A 0 is shown as a one
    // and written back as 1, while 4 and 6 show the face indexes 3 and 5.
    std::array<std::int16_t, 4> dice{0, 0, 4, 6};
    QElapsedTimer real;
    real.start();
    const DiceRun run = RunDice(f, dice);
    EXPECT_LT(real.elapsed(), 1000);

    // Pauses: after the first roll, between the rolls (dice hidden), after the second roll.
    ASSERT_EQ(run.faces.size(), 3u);
    EXPECT_EQ(run.faces[0], (std::array<int, 2>{0, 0}));
    EXPECT_EQ(run.visible, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(run.faces[2], (std::array<int, 2>{3, 5}));
    EXPECT_EQ(dice, (std::array<std::int16_t, 4>{1, 1, 4, 6}));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(c.controls.Sai_Image[i].Visible());
    // The total of the three blocking pauses; the rolling frames are waits and add nothing to it.
    EXPECT_EQ(f.runtime.clock.sleptMs, 1800);
    EXPECT_EQ(f.TakeEffects(), (std::vector<int>{Sound::Dice, Sound::Dice}));
}

TEST(AnimateDice, EachRollShowsTwentyOneToTwentyFiveFrames) {
    std::set<int> lengths;
    TableClient f;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        f.runtime.random.Seed(seed);
        const int before = f.runtime.clock.waits;
        std::array<std::int16_t, 4> dice{3, 4, 5, 6};
        const DiceRun run = RunDice(f, dice);
        ASSERT_EQ(run.framesBefore.size(), 3u);
        // The first roll ends at the first pause. The second starts after the pause with the
        // hidden dice, so its frames are the final count less the count at that pause.
        const int first = run.framesBefore[0] - before;
        const int second = f.runtime.clock.waits - run.framesBefore[1];
        for (int n : {first, second}) {
            EXPECT_GE(n, 21);
            EXPECT_LE(n, 25);
            lengths.insert(n);
        }
    }
    // Equality with the full set shows that each length from 21 to 25 does occur, which the two
    // bounds above would not show.
    EXPECT_EQ(lengths, (std::set<int>{21, 22, 23, 24, 25}));
}

TEST(AnimateDice, StandsInTheMiddleOfTheTableAtBothScales) {
    for (const bool small : {false, true}) {
        TableClient f(small);
        // Only the position scales: on the small table the dice stand at 312.5 and 437.5, 268.75
        // down, and are still 30 x 30.
        const float s = small ? 0.78125f : 1.0f;
        std::array<std::int16_t, 4> dice{1, 2, 3, 4};
        AnimateDice(f.client, 2, dice);
        const SpriteArray& d = f.client.controls.Sai_Image;
        EXPECT_EQ(d[0].Left(), 400 * s);
        EXPECT_EQ(d[1].Left(), 560 * s);
        EXPECT_EQ(d[0].Top(), 344 * s);
        EXPECT_EQ(d[1].Top(), 344 * s);
        EXPECT_EQ(d[0].Width(), 30);
        EXPECT_EQ(d[0].Height(), 30);
    }
}

TEST(AnimateDice, ValuesWithoutAFaceShowTheNearestFaceAndStayAsTheServerSentThem) {
    TableClient f;
    // 7 and 255 show the six and -3 shows the one, but all three stay unchanged in the array. Only
    // the 0 is replaced, by 1.
    std::array<std::int16_t, 4> dice{7, 255, -3, 0};
    DiceRun run;
    ASSERT_NO_THROW(run = RunDice(f, dice));
    ASSERT_EQ(run.faces.size(), 3u);
    EXPECT_EQ(run.faces[0], (std::array<int, 2>{5, 5}));
    EXPECT_EQ(run.faces[2], (std::array<int, 2>{0, 0}));
    EXPECT_EQ(dice, (std::array<std::int16_t, 4>{7, 255, -3, 1}));
    EXPECT_FALSE(f.runtime.Ended());
}

// --- The compass ------------------------------------------------------------------------------------

TEST(ShowCompass, ShowsTheDialOfTheOwnWind) {
    struct Case {
        bool smallScreen;
        // `wind` is the own seat's value before the call and `storedWind` the one expected after
        // it; they differ only where the wind is still 0.
        std::uint8_t wind, storedWind;
        int dial;
        float left;
    };
    // The dials run from North at 0 over West and South to East at 3. The left edge is 9 on the
    // large table and 8 on the small one.
    const Case cases[] = {
        {false, Wind::East, Wind::East, 3, 9},
        {false, Wind::West, Wind::West, 1, 9},
        {false, 0, Wind::North, 0, 9},  // not known yet: North, and stored
        {true, Wind::South, Wind::South, 2, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wind);
        TableClient f(k.smallScreen);
        Client& c = f.client;
        c.table.Own().Wind = k.wind;
        ShowCompass(c);
        EXPECT_EQ(c.table.Own().Wind, k.storedWind);
        EXPECT_EQ(c.controls.ZhiNan.PictureId(), c.pictures.CompassImageIds(k.dial));
        EXPECT_TRUE(c.controls.ZhiNan.Visible());
        EXPECT_EQ(c.controls.ZhiNan.Left(), k.left);
    }
}

TEST(ShowCompass, AWindWithoutADialKeepsTheDialShownAndGoesOn) {
    TableClient f;
    Client& c = f.client;
    c.table.Own().Wind = Wind::East;
    ShowCompass(c);
    // Hidden here so that the visibility check below proves the second call shows the compass
    // again, instead of passing on what the first call left. The East dial, 3, is the picture that
    // must survive.
    c.controls.ZhiNan.SetVisible(false);
    c.table.Own().Wind = 0x80;
    ASSERT_NO_THROW(ShowCompass(c));
    EXPECT_EQ(c.controls.ZhiNan.PictureId(), c.pictures.CompassImageIds(3));
    EXPECT_TRUE(c.controls.ZhiNan.Visible());
}

}  // namespace
}  // namespace tovrak
