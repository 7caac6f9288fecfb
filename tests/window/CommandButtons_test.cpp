// The command buttons and keys: the start button's ready, its closed and table-over paths, the away key in
// each handler, the plug-in's function keys, Esc and the Alt-C pair, the hover pictures, the current result's
// hand and the chat log's place on the small screen.
#include "window/CommandButtons.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/ChatServices.h"
#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "state/SchedulerState.h"
#include "support/OwnHandTable.h"
#include "support/RecordingLobbyWindow.h"
#include "support/RecordingProps.h"
#include "window/OwnTiles.h"

namespace tovrak {
namespace {

using test::OwnHandTable;
using test::RecordingPropsPlugin;

struct Buttons : OwnHandTable {
    explicit Buttons(bool smallScreen = false) : OwnHandTable(smallScreen) {
        auto p = std::make_unique<PlainPopupWindows>();
        // The pointer is taken before the move, since the unique pointer is null afterwards.
        popups = p.get();
        // The exit dialog's centring and the chat log's place are worked out from this form
        // rectangle, so a change here moves what those tests expect.
        popups->form = QRect(1500, 1500, 15600, 11940);
        // Esc must show the dialog at exactly this place, while the exit button must move it to
        // the form's centre.
        popups->geometry[PlainPopupWindows::Index(Popup::FrmExit)] = QRect(300, 450, 4800, 3000);
        c.popups = std::move(p);
        auto w = std::make_unique<PlainWindowServices>();
        window = w.get();
        c.window = std::move(w);
    }
    // The reference stays good after the move, because only ownership changes hands and the object
    // stays where it is.
    RecordingPropsPlugin& StartProps() {
        auto p = std::make_unique<RecordingPropsPlugin>();
        RecordingPropsPlugin& ref = *p;
        c.props.PropsPlugin = std::move(p);
        c.props.PropsState = 1;
        return ref;
    }
    void OpenAll() {
        // The chat log's visibility is the chat's own.
        for (int p = 0; p < static_cast<int>(Popup::Count); ++p)
            popups->visible[p] = p != static_cast<int>(Popup::Talk);
        c.chat->SetTalkVisible(true);
        // The player card belongs to the window services, not to the pop-up array, so it is opened
        // separately.
        window->information.SetVisible(true);
    }
    // The player card is not counted here; a test that cares about it asks the window services
    // itself.
    bool AnyOpen() const {
        for (bool v : popups->visible)
            if (v) return true;
        return c.chat->TalkVisible();
    }
    bool Shown(Popup p) const { return popups->visible[PlainPopupWindows::Index(p)]; }

    PlainPopupWindows* popups = nullptr;
    PlainWindowServices* window = nullptr;
};

ServerFrame Ready() {
    return frames::FrameBuilder(Command::Ready)
        .Seat(Wind::East)
        .Words(0, 0, 0, 1)
        .Session(OwnHandTable::Session0, OwnHandTable::Session1);
}

TEST(StartButton, OpenSendsReadyOnceAndShowsTheContinuePictures) {
    Buttons b;
    b.c.form.ButtonFlags[CommandButton::Start] = 0;
    b.c.form.StartPictureMode = -1;
    // The countdown and its picture start switched on, so that finding them off afterwards shows
    // the click did it.
    b.c.scheduler.TaskFlag[Task::ReadyCountdown] = -1;
    b.c.controls.Time_Img.SetVisible(true);
    b.popups->visible[PlainPopupWindows::Index(Popup::Score)] = true;

    AnNiu_Click(b.c, CommandButton::Start);

    EXPECT_EQ(b.TakeSent(), std::vector<ServerFrame>{Ready()});
    EXPECT_TRUE(b.c.controls.OK[0].Visible());
    EXPECT_EQ(b.c.controls.AnNiu[CommandButton::Start].PictureId(), b.c.pictures.ButtonImageIds(6));
    EXPECT_EQ(b.c.form.StartPictureMode, 0);
    EXPECT_EQ(b.c.form.ButtonFlags[CommandButton::Start], -1);
    EXPECT_EQ(b.c.form.NewHandResetDone, -1);
    EXPECT_EQ(b.c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
    EXPECT_FALSE(b.c.controls.Time_Img.Visible());
    EXPECT_FALSE(b.Shown(Popup::Score));

    // The first click left the button's flag at -1, and a click in that state sends no second
    // ready.
    AnNiu_Click(b.c, CommandButton::Start);
    EXPECT_TRUE(b.TakeSent().empty());
}

TEST(StartButton, AfterTheTableClosedWithoutALobbyTheProgramEnds) {
    Buttons b;
    b.c.form.TableClosed = -1;
    b.c.form.NewHandResetDone = -1;
    // The click runs inside the runtime's entry, and the runtime is then asked whether the program
    // ended.
    b.c.rt.RunEntry([&] { AnNiu_Click(b.c, CommandButton::Start); });
    EXPECT_TRUE(b.tc.t.Ended());
    EXPECT_EQ(b.c.form.NewHandResetDone, 0);
    EXPECT_TRUE(b.TakeSent().empty());
}

TEST(StartButton, WithRandomReseatingClearsAllFourWindsAndShowsTheBanner) {
    Buttons b;
    b.c.form.ButtonFlags[CommandButton::Start] = 0;
    b.c.scheduler.ShuffleArmed = -1;
    b.c.form.AutoContinue = -1;
    b.c.scheduler.ShuffleTexts[0] = QStringLiteral("正在随机换座");
    AnNiu_Click(b.c, CommandButton::Start);
    EXPECT_EQ(b.TakeSent(), std::vector<ServerFrame>{Ready()});
    // The ready frame expected above still carries East, so clearing the winds must not reach the
    // seat in that frame.
    for (const SeatState& seat : b.c.table.Seats) EXPECT_EQ(seat.Wind, 0);
    EXPECT_TRUE(b.c.controls.ImgShuffle.Visible());
    EXPECT_EQ(b.c.controls.LblShuffle.Caption(), QStringLiteral("正在随机换座"));
    EXPECT_TRUE(b.c.controls.WebBrowser2.Visible());
    // The armed flag is used up by the click and the shown flag takes over.
    EXPECT_EQ(b.c.scheduler.ShuffleArmed, 0);
    EXPECT_EQ(b.c.scheduler.ShuffleShown, -1);
}

TEST(StartButton, AfterTheTableClosedWithALobbyGoesBackToIt) {
    Buttons b;
    std::vector<WindowMessage> got;
    b.c.lobby.LobbyTitle = QStringLiteral("StartButtonLobby");
    const auto lobby = test::ListenAsLobby(b.c.lobby.windows, b.c.lobby.LobbyTitle, got);
    b.c.form.TableClosed = -1;
    b.c.form.NewHandResetDone = -1;
    b.c.rt.RunEntry([&] { AnNiu_Click(b.c, CommandButton::Start); });
    EXPECT_FALSE(b.tc.t.Ended());
    EXPECT_TRUE(b.window->minimized);
    EXPECT_EQ(b.c.form.NewHandResetDone, 0);
    EXPECT_TRUE(b.TakeSent().empty()) << "no ready frame";
    EXPECT_TRUE(b.c.table.Seats[1].Name.isEmpty());
}

struct AwayCase {
    const char* name;
    void (*press)(Client&);
    // The three key handlers set the turn limit to 0; the minimise button leaves it at 8.
    bool turnLimitZero;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AwayCase.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class AwayKey : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayKey, ClosesTheWindowsAndMinimisesBoth) {
    Buttons b;
    RecordingPropsPlugin& plugin = b.StartProps();
    b.c.modes.TurnLimit = 8;
    b.OpenAll();
    GetParam().press(b.c);
    EXPECT_EQ(b.c.modes.AwayMode, -1);
    EXPECT_EQ(b.c.modes.TurnLimit, GetParam().turnLimitZero ? 0 : 8);
    EXPECT_TRUE(b.window->minimized);
    EXPECT_FALSE(b.c.chat->TalkVisible());
    EXPECT_FALSE(b.Shown(Popup::Huifu));
    EXPECT_FALSE(b.window->information.Visible()) << "the player card";
    // The plug-in gets F1 exactly once by each route, even from the minimise button, where no key
    // was pressed.
    EXPECT_EQ(plugin.keys, std::vector<std::int16_t>{KeyCode::F1});
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, AwayKey,
    ::testing::Values(AwayCase{"Pic1", [](Client& c) { Pic1_KeyDown(c, KeyCode::F1, 0); }, true},
                      AwayCase{"ChatBox", [](Client& c) { Chat_KeyDown(c, KeyCode::F1, 0); }, true},
                      AwayCase{"MessageBox", [](Client& c) { Sysmsg_KeyDown(c, 0, KeyCode::F1, 0); }, true},
                      AwayCase{"HideButton", [](Client& c) { AnNiu_Click(c, CommandButton::Minimize); },
                               false}),
    [](const ::testing::TestParamInfo<AwayCase>& p) { return std::string(p.param.name); });

TEST(CommandKeys, FunctionKeysReachThePlugInByHandlerAndFocus) {
    Buttons b;
    RecordingPropsPlugin& plugin = b.StartProps();
    b.c.chatInput.ChatHasFocus = -1;
    // With the chat box in focus the form's handler passes nothing on, and the chat box's own
    // handler does.
    Form_KeyDown(b.c, 113, 0);
    EXPECT_TRUE(plugin.keys.empty());
    Chat_KeyDown(b.c, 113, 0);
    Chat_KeyDown(b.c, 117, 0);
    Chat_KeyDown(b.c, 118, 0);
    // 118 was pressed too but is not among the keys passed on.
    EXPECT_EQ(plugin.keys, (std::vector<std::int16_t>{113, 117}));
    b.c.chatInput.ChatHasFocus = 0;
    Form_KeyDown(b.c, 114, 0);
    EXPECT_EQ(plugin.keys.back(), 114);
    EXPECT_EQ(b.c.modes.AwayMode, 0);
}

TEST(CommandKeys, EscTogglesTheExitDialogWhereItWasWithTheBankStep) {
    Buttons b;
    RecordingPropsPlugin& plugin = b.StartProps();
    // With a hand in progress the exit dialog carries its warning; the exit button's test leaves
    // this unset and expects none.
    b.c.table.HandInProgress = -1;
    Pic1_KeyDown(b.c, KeyCode::Escape, 0);
    EXPECT_TRUE(b.Shown(Popup::FrmExit));
    EXPECT_TRUE(b.popups->exitWarning);
    EXPECT_EQ(b.popups->Geometry(Popup::FrmExit), QRect(300, 450, 4800, 3000));
    EXPECT_EQ(plugin.bankStates, std::vector<std::int16_t>{2});
    Pic1_KeyDown(b.c, KeyCode::Escape, 0);
    EXPECT_FALSE(b.Shown(Popup::FrmExit));
}

TEST(CommandKeys, AltAndCOpenTheChatLogInEitherOrderAndAnotherKeyCancels) {
    struct Case {
        std::vector<std::int16_t> keys;
        bool opens;
    };
    const std::vector<Case> cases = {
        {{18, 67}, true}, {{67, 18}, true}, {{18, 16, 67}, false}, {{18, 18}, false}};
    for (const Case& k : cases) {
        // A new table for each case keeps half a pair from one case from completing a pair in the
        // next.
        Buttons b;
        for (std::int16_t key : k.keys) Pic1_KeyDown(b.c, key, 0);
        EXPECT_EQ(b.c.chat->TalkVisible(), k.opens) << k.keys.size();
        if (k.opens) {
            // An open log stays open on a second pair.
            Pic1_KeyDown(b.c, 18, 0);
            // The key pair only opens the log, whereas a second click on the chat log button
            // closes it.
            Pic1_KeyDown(b.c, 67, 0);
            EXPECT_TRUE(b.c.chat->TalkVisible());
            EXPECT_TRUE(b.popups->topMost[PlainPopupWindows::Index(Popup::Talk)]);
        }
    }
}

TEST(CommandButtons, ExitButtonCentresTheDialogAndHidesThePhrases) {
    Buttons b;
    b.popups->visible[PlainPopupWindows::Index(Popup::Huifu)] = true;
    AnNiu_Click(b.c, CommandButton::Exit);
    EXPECT_TRUE(b.Shown(Popup::FrmExit));
    EXPECT_FALSE(b.popups->exitWarning);
    // Left is 1500 + 10800 / 2 = 6900 and top is 1500 + 8940 / 2 = 5970.
    EXPECT_EQ(b.popups->Geometry(Popup::FrmExit).topLeft(),
              QPoint(1500 + (15600 - 4800) / 2, 1500 + (11940 - 3000) / 2));
    EXPECT_FALSE(b.Shown(Popup::Huifu));
    AnNiu_Click(b.c, CommandButton::Exit);
    EXPECT_FALSE(b.Shown(Popup::FrmExit));
}

TEST(CommandButtons, CurrentResultShowsTheLastFinishedHandWhileOneRuns) {
    Buttons b;
    b.c.table.HandCounter = 3;
    b.c.form.HandSheetPending = -1;
    AnNiu_Click(b.c, CommandButton::HandResult);
    // With the hand counter at 3 and a hand's sheet pending, the sheet loaded is 3 - 1 = 2.
    EXPECT_EQ(b.popups->loadedSheet, 2);
    EXPECT_TRUE(b.Shown(Popup::Score));
    AnNiu_Click(b.c, CommandButton::AllResults);
    EXPECT_FALSE(b.Shown(Popup::Score));
    EXPECT_TRUE(b.Shown(Popup::Hero));
}

TEST(CommandButtons, ChatLogPlacedByTheScreen) {
    for (bool small : {false, true}) {
        Buttons b(small);
        AnNiu_Click(b.c, CommandButton::ChatLog);
        ASSERT_TRUE(b.c.chat->TalkVisible());
        const QRect form = b.popups->form;
        const WindowedControl& pic = b.c.controls.Pic1Window;
        // The small screen measures down by the form's height, 0.6 * 11940 = 7164, and the normal
        // one by 0.66 of the table picture's height.
        const double top = small ? form.top() + pic.Top() + 0.6 * form.height()
                                 : form.top() + pic.Top() + 0.66 * pic.Height();
        // The rectangle holds whole numbers, so a difference of up to 1 from the computed fraction
        // is allowed.
        EXPECT_NEAR(b.popups->Geometry(Popup::Talk).top(), top, 1) << small;
        AnNiu_Click(b.c, CommandButton::ChatLog);
        EXPECT_FALSE(b.c.chat->TalkVisible());
    }
}

TEST(CommandButtons, HoverMovesFromButtonToButtonAndBackToTheTable) {
    Buttons b;
    SpriteArray& buttons = b.c.controls.AnNiu;
    const PictureTables& ids = b.c.pictures;
    AnNiu_MouseMove(b.c, 5);
    // The count is taken after the first move, which may load the hover picture; further moves
    // over the same button must request nothing.
    const int loads = b.tc.pictures->totalRequests;
    for (int i = 0; i < 5; ++i) AnNiu_MouseMove(b.c, 5);
    EXPECT_EQ(b.tc.pictures->totalRequests, loads);
    EXPECT_EQ(buttons[5].PictureId(), ids.ButtonImageIds(13));
    EXPECT_EQ(buttons[5].ToolTipText(), ButtonToolTip(5));
    AnNiu_MouseMove(b.c, 6);
    // For these two buttons the plain picture is 2 * i + 2 and the hover picture 2 * i + 3: 12 and
    // 13 for button 5, 14 and 15 for button 6.
    EXPECT_EQ(buttons[5].PictureId(), ids.ButtonImageIds(12));
    EXPECT_EQ(buttons[6].PictureId(), ids.ButtonImageIds(15));
    Pic1_MouseMove(b.c, 0, 0, 1, 1);
    EXPECT_EQ(buttons[6].PictureId(), ids.ButtonImageIds(14));
    EXPECT_EQ(b.c.form.ButtonHover[6], 0);
}

TEST(CommandButtons, ClickOnTheBareTableHidesThePopUps) {
    Buttons b;
    b.OpenAll();
    Pic1_Click(b.c);
    EXPECT_FALSE(b.AnyOpen());
}

}  // namespace
}  // namespace tovrak
