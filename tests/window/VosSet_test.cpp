/*
 * Drives the sound settings dialog through its click handlers, its window and its mouse events,
 * and checks the effect on the client's sound switches, the seats' voices and the recorded audio.
 * Every test builds its own Dialog, whose VosSet works on the same Client that the checks read.
 * Command2 rows 0 to 2 switch music, system sounds and function sounds, and row 3 switches the
 * voice set. Clicks take effect at once; Command1 button 0 then keeps them and button 1 undoes a
 * row that was clicked an odd number of times. ChangedOptions carries that pending state and is
 * all false after OK.
 */
#include "window/VosSet.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "actions/NewHandReset.h"
#include "actions/SoundSettings.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "support/RecordingProps.h"
#include "support/TableClient.h"

namespace tovrak {
namespace {

using test::TableClient;

// A laid-out client as start-up leaves it (every switch on, the seats regional) with the dialog beside it.
struct Dialog {
    // The member initialisers run before this body, so the dialog already exists here. What the
    // body sets reaches it only through the shared client.
    explicit Dialog(bool smallScreen = false) : tc(smallScreen) {
        // The dialog's buttons are all 67 x 27.
        for (int id = 130; id <= 137; ++id) tc.pictures->sizes[id] = QSize(67, 27);
        SoundState& s = c.sound;
        s.MusicOn = s.SystemSoundsOn = s.SoundOn = true;
        // Seats 0 and 2 get sex 0 (female) and seats 1 and 3 sex 1 (male). Variant "40" does not
        // occur in the standard set, so later tests can tell by it whether a seat's variant was
        // replaced.
        for (std::size_t k = 0; k < 4; ++k) {
            c.link.PlayerInfo[k].DialectCode = QString::fromLatin1(RegionalDialect);
            c.link.PlayerInfo[k].Sex = static_cast<std::uint8_t>(k % 2);
            c.link.PlayerInfo[k].VoiceVariant = QStringLiteral("40");
            s.SeatVoiceVariant[k] = QStringLiteral("40");
        }
        // The folder has to agree with the regional dialect of the seats, because tests compare
        // both after switching the voice set there and back.
        s.VoiceFolder = RegionalVoiceFolder(c.rt.programFolder);
    }

    // The picture id row i's toggle shows.
    int Toggle(int row) { return dialog.Command2[row].PictureId(); }
    std::array<int, 4> Toggles() { return {Toggle(0), Toggle(1), Toggle(2), Toggle(3)}; }
    // In the order of toggle rows 0 to 2. Row 3 has no switch of its own; its state is the seats'
    // dialect.
    std::array<bool, 3> Switches() const {
        return {c.sound.MusicOn, c.sound.SystemSoundsOn, c.sound.SoundOn};
    }
    // The entry Sounding() gives for the music: its file name with the loop mark, so a match also
    // proves that it loops.
    QString Music() const { return c.sound.SoundFiles[Sound::Music] + QStringLiteral(" looped"); }

    // The declaration order matters: c binds into tc, and dialog is built from c. Destruction runs
    // in reverse, so the dialog goes before the client it refers to.
    TableClient tc;
    Client& c = tc.client;
    VosSet dialog{c, nullptr};
};

TEST(VosSet, EveryControlInPixelsAtBothScreenSizes) {
    struct Place {
        const char* what;
        // Takes the dialog as an argument because each screen size builds a new one. The lambdas
        // spell out their reference return type; without it they would return a copy of the
        // sprite, and the reference would dangle.
        std::function<const Sprite&(VosSet&)> control;
        QRectF at;
        int picture;  // 0: none
    };
    // The rows are 56 pixels apart: toggles at 43, 99, 155 and 211, markers from 40 to 40 + 3 * 56
    // = 208. Cancel starts 1.4 button widths right of OK, at 28 + 93.8 = 121.8.
    const Place places[] = {
        {"row 0 marker", [](VosSet& d) -> const Sprite& { return d.Image1[0]; }, {16, 40, 91, 35}, 0},
        {"row 3 marker", [](VosSet& d) -> const Sprite& { return d.Image1[3]; }, {16, 208, 91, 35}, 0},
        {"music", [](VosSet& d) -> const Sprite& { return d.Command2[0]; }, {127, 43, 67, 27}, 134},
        {"system sounds", [](VosSet& d) -> const Sprite& { return d.Command2[1]; }, {127, 99, 67, 27}, 134},
        {"function sounds",
         [](VosSet& d) -> const Sprite& { return d.Command2[2]; },
         {127, 155, 67, 27},
         134},
        {"voice set", [](VosSet& d) -> const Sprite& { return d.Command2[3]; }, {127, 211, 67, 27}, 136},
        {"OK", [](VosSet& d) -> const Sprite& { return d.Command1[0]; }, {28, 264, 67, 27}, 130},
        {"Cancel",
         [](VosSet& d) -> const Sprite& { return d.Command1[1]; },
         {static_cast<float>(28 + 1.4f * 67), 264, 67, 27},
         132},
    };
    // Both screen sizes are held to the same table, so the dialog's pixel layout must not scale
    // with the screen.
    for (bool small : {false, true}) {
        Dialog d(small);
        d.dialog.SetVisible(true);
        for (const Place& p : places) {
            const Sprite& s = p.control(d.dialog);
            EXPECT_EQ(s.Rect(), p.at) << p.what << (small ? " small" : "");
            EXPECT_TRUE(s.Visible()) << p.what;
            if (p.picture) {
                EXPECT_EQ(s.PictureId(), p.picture) << p.what;
            }
        }
        ASSERT_NE(d.dialog.Window(), nullptr);
        EXPECT_EQ(d.dialog.Window()->size(), QSize(222, 329));
        EXPECT_EQ(d.dialog.Window()->windowTitle(), QStringLiteral("音效设置"));
        EXPECT_TRUE(d.dialog.Window()->isVisible());
        // Showing the dialog must not mark any row as changed, or a Cancel straight afterwards
        // would flip it.
        EXPECT_EQ(d.dialog.ChangedOptions, (std::array<bool, 4>{}));
    }
}

// Two clicks on a row cancel each other out, so Cancel has nothing left to undo. A Cancel that
// flipped every row ever touched would fail here.
TEST(VosSet, AToggleClickedTwiceThenCancelChangesNothing) {
    for (int row = 0; row < 4; ++row) {
        Dialog d;
        d.dialog.SetVisible(true);
        d.dialog.Command2_Click(row);
        d.dialog.Command2_Click(row);
        // The snapshot is taken after the clicks, not before them, because the clicks have effects
        // of their own: for row 0 the second one starts the music.
        const auto toggles = d.Toggles();
        const auto switches = d.Switches();
        const QStringList sounding = d.tc.audio.Sounding();
        const QString dialect = d.c.link.PlayerInfo[0].DialectCode;
        const QString folder = d.c.sound.VoiceFolder;
        // Music restarted by Cancel would look the same in the sounding list; only an extra load
        // gives it away.
        const int loads = static_cast<int>(d.tc.audio.Loads().size());

        d.dialog.Command1_Click(1);
        EXPECT_FALSE(d.dialog.Visible());
        EXPECT_EQ(d.Toggles(), toggles) << row;
        EXPECT_EQ(d.Switches(), switches) << row;
        EXPECT_EQ(d.tc.audio.Sounding(), sounding) << row;
        EXPECT_EQ(d.tc.audio.Loads().size(), loads) << row;
        EXPECT_EQ(d.c.link.PlayerInfo[0].DialectCode, dialect) << row;
        EXPECT_EQ(d.c.sound.VoiceFolder, folder) << row;
    }
}

// Pictures 134 and 135 stand for a switch that is on and off, 136 and 137 for the regional and the
// standard voice set. One click on each row moves the toggles from 134, 134, 134, 136 to 135, 135,
// 135, 137.
TEST(VosSet, EachToggleShowsWhatItsNextClickDoesAndCancelPutsItBack) {
    Dialog d;
    for (int row = 0; row < 3; ++row) d.dialog.Command2_Click(row);
    d.dialog.Command2_Click(3);
    EXPECT_EQ(d.Switches(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(d.Toggles(), (std::array<int, 4>{135, 135, 135, 137}));
    // Seat 2 is read here to show that the voice switch reaches more than seat 0.
    EXPECT_EQ(d.c.link.PlayerInfo[2].DialectCode, QString::fromLatin1(StandardDialect));

    d.dialog.Command1_Click(1);
    EXPECT_EQ(d.Switches(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(d.Toggles(), (std::array<int, 4>{134, 134, 134, 136}));
    EXPECT_EQ(d.c.link.PlayerInfo[2].DialectCode, QString::fromLatin1(RegionalDialect));
    // Cancel undid the music's switch-off: it plays again from the start.
    EXPECT_EQ(d.tc.audio.Sounding(), QStringList{d.Music()});

    // OK keeps what the toggles did.
    d.dialog.Command2_Click(1);
    // Only row 1 was clicked since the Cancel, so system sounds stay off while the other rows keep
    // their restored state.
    d.dialog.Command1_Click(0);
    EXPECT_FALSE(d.c.sound.SystemSoundsOn);
    EXPECT_EQ(d.Toggle(1), 135);
    // OK clears the pending marks, so a later Cancel goes back to the state OK accepted and not to
    // an earlier one.
    EXPECT_EQ(d.dialog.ChangedOptions, (std::array<bool, 4>{}));
}

TEST(VosSet, MusicOnPlaysFromTheStartCuttingOffWhatPlaysEvenWithoutFunctionSounds) {
    Dialog d;
    d.dialog.Command2_Click(0);
    EXPECT_TRUE(d.tc.audio.Sounding().isEmpty());
    EXPECT_FALSE(d.c.sound.MusicOn);

    // The effect is started while function sounds are still on, so that something is playing for
    // the music to cut off. The switch is then cleared directly in the state, without going
    // through its toggle.
    PlayEffect(d.c.sound, Sound::Discard);
    d.c.sound.SoundOn = false;
    // Clearing the log makes the loads below those of the next click alone.
    d.tc.audio.log.clear();
    d.dialog.Command2_Click(0);
    EXPECT_TRUE(d.c.sound.MusicOn);
    EXPECT_EQ(d.tc.audio.Sounding(), QStringList{d.Music()});
    EXPECT_EQ(d.tc.audio.Loads(), QStringList{d.c.sound.SoundFiles[Sound::Music]});
    // Full volume, set on the music's own buffer.
    EXPECT_TRUE(d.tc.audio.log.last().startsWith(QStringLiteral("volume ")));
    EXPECT_EQ(d.tc.audio.LastVolume(), 0);
}

TEST(VosSet, WithoutASoundDeviceTheTogglesStillFlip) {
    Dialog d;
    // With neither buffer nor device left, the clicks can only change the switches and the
    // pictures.
    d.c.sound.SoundBuffer.reset();
    d.c.sound.SoundDevice.reset();
    d.c.sound.SoundOn = false;
    // A second dialog on the same client, created after SoundOn was cleared, so its function
    // sounds toggle starts from the off state.
    VosSet fresh(d.c, nullptr);
    fresh.SetVisible(true);
    EXPECT_EQ(fresh.Command2[2].PictureId(), 135);  // off at load: the click switches them on
    // Two clicks bring the music switch back to on, and the single click on row 2 turns function
    // sounds from off to on.
    fresh.Command2_Click(0);
    fresh.Command2_Click(0);
    fresh.Command2_Click(2);
    EXPECT_TRUE(d.c.sound.MusicOn);
    EXPECT_TRUE(d.c.sound.SoundOn);
    EXPECT_EQ(fresh.Command2[0].PictureId(), 134);
    EXPECT_EQ(fresh.Command2[2].PictureId(), 134);
}

TEST(VosSet, FunctionSoundsGateLaterSoundsOnlyAndComeBackAfterADeviceFailure) {
    Dialog d;
    // The fixture only sets the music switch; this call makes the music actually play, so there is
    // something to go on sounding.
    SwitchMusic(d.c.sound, true);
    d.dialog.Command2_Click(2);
    EXPECT_FALSE(d.c.sound.SoundOn);
    EXPECT_EQ(d.tc.audio.Sounding(), QStringList{d.Music()});  // what plays goes on
    d.tc.audio.log.clear();
    PlayEffect(d.c.sound, Sound::Discard);
    EXPECT_TRUE(d.tc.audio.Loads().isEmpty());

    // A device failure clears the switch; the toggle then switches it on and the effects play again.
    d.dialog.Command2_Click(2);
    // Makes stopping a sound fail. StopSound answers the failure by clearing SoundOn behind the
    // dialog's back.
    d.tc.audio.failStop = true;
    StopSound(d.c.sound);
    ASSERT_FALSE(d.c.sound.SoundOn);
    d.tc.audio.failStop = false;
    // The click flips the current value of SoundOn. Going by the last click instead, which had
    // switched the sounds on, it would switch them off here.
    d.dialog.Command2_Click(2);
    EXPECT_TRUE(d.c.sound.SoundOn);
    PlayEffect(d.c.sound, Sound::Discard);
    // The log was last cleared before the first effect, which loaded nothing while the sounds were
    // off, so this one load belongs to the second effect.
    EXPECT_EQ(d.tc.audio.Loads().size(), 1);
}

TEST(VosSet, ThePluginHearsOfTheFunctionSoundsOncePerClickAndNeverFromCancel) {
    Dialog d;
    d.dialog.Command2_Click(2);  // props off: nothing to tell
    auto plugin = std::make_unique<test::RecordingPropsPlugin>();
    // The reference stays valid after the move below, because only the ownership passes to the
    // client; the plugin object itself stays where it is.
    test::RecordingPropsPlugin& props = *plugin;
    d.c.props.PropsPlugin = std::move(plugin);
    d.c.props.PropsState = PropsStates::Running;
    // The click before the plugin arrived switched the sounds off, so this one switches them on
    // (state -1) and the next one off (state 0). With three clicks in all, Cancel switches them on
    // again, and the count of two shows that it sent no state.
    d.dialog.Command2_Click(2);
    d.dialog.Command2_Click(2);
    d.dialog.Command1_Click(1);
    ASSERT_EQ(props.states.size(), 2u);
    EXPECT_EQ(props.states[0].kind, PropsStateKind::FunctionSounds);
    EXPECT_EQ(props.states[0].state, -1);
    EXPECT_EQ(props.states[1].state, 0);
    EXPECT_TRUE(d.c.sound.SoundOn);  // Cancel undid the odd click

    // The plugin object is still there, so it is PropsState that decides whether a click is
    // reported.
    d.c.props.PropsState = PropsStates::Unavailable;
    d.dialog.Command2_Click(2);
    EXPECT_EQ(props.states.size(), 2u);
}

TEST(VosSet, TheStandardDrawGivesEachSexItsOwnNumbers) {
    // Twenty clock values give the draw different starting points, since the rules below must hold
    // for whichever variants come up.
    for (int seed = 0; seed < 20; ++seed) {
        Dialog d;
        d.tc.runtime.clock.Advance(seed * 1000);
        for (PlayerInfo& p : d.c.link.PlayerInfo) p.Sex = 0;
        DrawStandardVoices(d.c);
        // Four seats of one sex leave four numbers marked as used, so no two seats share one.
        EXPECT_EQ(std::count(d.c.sound.UsedVoiceFemale.begin(), d.c.sound.UsedVoiceFemale.end(), true), 4);
        for (const PlayerInfo& p : d.c.link.PlayerInfo) {
            EXPECT_TRUE(p.VoiceVariant == "10" || p.VoiceVariant == "20" || p.VoiceVariant == "30");
            EXPECT_EQ(p.VoiceSex, 2);
        }

        for (PlayerInfo& p : d.c.link.PlayerInfo) p.Sex = 1;
        DrawStandardVoices(d.c);
        EXPECT_EQ(std::count(d.c.sound.UsedVoiceMale.begin(), d.c.sound.UsedVoiceMale.end(), true), 4);
        // Male seats draw from a narrower range: number 5 stays unused and variant "20" does not
        // come up.
        EXPECT_FALSE(d.c.sound.UsedVoiceMale[5]);
        for (const PlayerInfo& p : d.c.link.PlayerInfo) {
            EXPECT_TRUE(p.VoiceVariant == "10" || p.VoiceVariant == "30");
            EXPECT_EQ(p.VoiceSex, 3);
        }

        // A seat of neither sex keeps its variant, with the male voice sex.
        d.c.link.PlayerInfo[1].Sex = 2;
        // As "40" is not a standard variant, finding it again after the draw proves that this seat
        // was passed over.
        d.c.link.PlayerInfo[1].VoiceVariant = QStringLiteral("40");
        DrawStandardVoices(d.c);
        EXPECT_EQ(d.c.link.PlayerInfo[1].VoiceVariant, QStringLiteral("40"));
        EXPECT_EQ(d.c.link.PlayerInfo[1].VoiceSex, 3);
    }
}

// Both runs start from a fresh client with the same clock, so the draw may depend on nothing else
// that differs between runs. Joining the variants in seat order lets one comparison cover all four
// seats.
TEST(VosSet, TheDrawRepeatsForTheSameClock) {
    std::vector<QString> draws;
    for (int run = 0; run < 2; ++run) {
        Dialog d;
        for (PlayerInfo& p : d.c.link.PlayerInfo) p.Sex = 0;
        DrawStandardVoices(d.c);
        QString all;
        for (const PlayerInfo& p : d.c.link.PlayerInfo) all += p.VoiceVariant;
        draws.push_back(all);
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST(VosSet, TheVoiceSetSwitchesWithItsFolderAndCancelRestoresTheMaleVariants) {
    Dialog d;
    d.dialog.Command2_Click(3);
    // A reference to the live seats, so the checks further down see each later click without
    // fetching them again.
    const auto& info = d.c.link.PlayerInfo;
    for (const PlayerInfo& p : info) {
        EXPECT_EQ(p.DialectCode, QString::fromLatin1(StandardDialect));
        EXPECT_NE(p.VoiceVariant, QStringLiteral("40"));  // the standard set has no 40
    }
    EXPECT_EQ(d.c.sound.VoiceFolder, StandardVoiceFolder(d.c.rt.programFolder));
    EXPECT_EQ(d.Toggle(3), 137);
    d.dialog.Command1_Click(0);

    // To the regional set: the standard draw's variants stay.
    std::array<QString, 4> drawn;
    // Copied, because info would already show the new values after the click.
    for (std::size_t k = 0; k < 4; ++k) drawn[k] = info[k].VoiceVariant;
    d.dialog.Command2_Click(3);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(info[k].DialectCode, QString::fromLatin1(RegionalDialect));
        EXPECT_EQ(info[k].VoiceVariant, drawn[k]);
    }
    EXPECT_EQ(d.c.sound.VoiceFolder, RegionalVoiceFolder(d.c.rt.programFolder));
    EXPECT_EQ(d.Toggle(3), 136);

    // Cancel goes back to the standard set, with a new draw, and its folder.
    d.dialog.Command1_Click(1);
    // The OK above made the standard set the state to return to, so one click and a Cancel end
    // there and not at the regional set the test began with.
    EXPECT_EQ(info[0].DialectCode, QString::fromLatin1(StandardDialect));
    EXPECT_EQ(d.c.sound.VoiceFolder, StandardVoiceFolder(d.c.rt.programFolder));
    EXPECT_EQ(d.Toggle(3), 137);
}

TEST(VosSet, CancelBackToRegionalRestoresOnlyTheMaleSeatsAndTheFolder) {
    Dialog d;  // seats 1 and 3 male, every variant the seat draw's "40"
    const auto& info = d.c.link.PlayerInfo;
    // The standard draw replaces all four variants, so none is "40" at this point. Cancel then
    // gives "40" back to male seats 1 and 3 only, while seats 0 and 2 keep what was drawn although
    // their dialect is regional again.
    d.dialog.Command2_Click(3);
    ASSERT_EQ(info[0].DialectCode, QString::fromLatin1(StandardDialect));
    d.dialog.Command1_Click(1);
    EXPECT_EQ(info[0].DialectCode, QString::fromLatin1(RegionalDialect));
    EXPECT_EQ(info[1].VoiceVariant, QStringLiteral("40"));
    EXPECT_EQ(info[3].VoiceVariant, QStringLiteral("40"));
    EXPECT_NE(info[0].VoiceVariant, QStringLiteral("40"));
    EXPECT_NE(info[2].VoiceVariant, QStringLiteral("40"));
    EXPECT_EQ(d.c.sound.VoiceFolder, RegionalVoiceFolder(d.c.rt.programFolder));
    EXPECT_EQ(d.Toggle(3), 136);
}

TEST(VosSet, AfterANewHandTheVoiceToggleGoesBySeatZerosDialect) {
    Dialog d;
    d.dialog.Command2_Click(3);
    d.dialog.Command1_Click(0);
    EXPECT_EQ(d.Toggle(3), 137);
    // Puts the seats back to the regional dialect without touching the dialog, so picture 137 and
    // the seats now disagree.
    ResetHandData(d.c);
    ASSERT_EQ(d.c.link.PlayerInfo[0].DialectCode, QString::fromLatin1(RegionalDialect));
    // The toggle still shows the regional speech, but its click switches the seats to the standard set.
    d.dialog.Command2_Click(3);
    // A click that went by the picture would have chosen the regional set. It goes by the dialect
    // instead, so the picture stays at 137.
    EXPECT_EQ(d.c.link.PlayerInfo[0].DialectCode, QString::fromLatin1(StandardDialect));
    EXPECT_EQ(d.Toggle(3), 137);
}

TEST(VosSet, ClosingTheWindowIsOkAndTheFormStaysLoaded) {
    Dialog d;
    d.dialog.SetVisible(true);
    d.dialog.Command2_Click(1);
    // Kept to compare after reopening: the same pointer means that closing only hid the window.
    QWidget* window = d.dialog.Window();
    // Closing takes the path of OK, not Cancel: the system sounds stay off and the pending marks
    // are cleared.
    window->close();
    EXPECT_FALSE(d.dialog.Visible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(d.c.sound.SystemSoundsOn);
    EXPECT_EQ(d.dialog.ChangedOptions, (std::array<bool, 4>{}));
    d.dialog.SetVisible(true);
    EXPECT_EQ(d.dialog.Window(), window);
    EXPECT_EQ(d.Toggle(1), 135);
}

TEST(VosSet, AClickOnTheToggleReachesItsRow) {
    Dialog d;
    d.dialog.SetVisible(true);
    SpriteLayer& form = d.dialog.Form();
    const QPointF at = d.dialog.Command2[1].Rect().center();
    // Press and release at the toggle's centre go through the form's own hit testing, unlike the
    // tests that call the click handlers directly.
    form.MouseDown(at, MouseButton::Left, 0);
    form.MouseUp(at, MouseButton::Left, 0);
    EXPECT_FALSE(d.c.sound.SystemSoundsOn);
    // Cancel is reached the same way, and the system sounds coming back on show that the first
    // click was recorded as a change.
    const QPointF cancel = d.dialog.Command1[1].Rect().center();
    form.MouseDown(cancel, MouseButton::Left, 0);
    form.MouseUp(cancel, MouseButton::Left, 0);
    EXPECT_TRUE(d.c.sound.SystemSoundsOn);
    EXPECT_FALSE(d.dialog.Visible());
}

}  // namespace
}  // namespace tovrak
