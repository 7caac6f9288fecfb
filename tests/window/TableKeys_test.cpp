// The table window's keys as Qt delivers them: the key codes the handlers and the plug-in carry, and which
// handlers a key pressed in the chat box, on a message line or on the table runs, through the window's
// filter.
#include "window/TableKeys.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "client/ChatServices.h"
#include "support/RecordingProps.h"
#include "support/TestClient.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

TEST(TableKeys, KeyCodesAsTheHandlersCarryThem) {
    struct Case {
        int qtKey;
        std::int16_t code;
    };
    const std::vector<Case> cases = {
        {Qt::Key_F1, 112},    {Qt::Key_F6, 117},    {Qt::Key_F12, 123}, {Qt::Key_Escape, 27},
        {Qt::Key_Alt, 18},    {Qt::Key_Shift, 16},  {Qt::Key_C, 67},    {Qt::Key_5, 53},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Left, 37}, {Qt::Key_Delete, 46},
        {Qt::Key_F13, 0},     {Qt::Key_Launch0, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(KeyCodeOf(k.qtKey), k.code) << std::hex << k.qtKey;
}

struct KeyedWindow {
    KeyedWindow() {
        auto chat = std::make_unique<PlainChatServices>();
        this->chat = chat.get();
        tc.c.chat = std::move(chat);
        auto p = std::make_unique<test::RecordingPropsPlugin>();
        plugin = p.get();
        tc.c.props.PropsPlugin = std::move(p);
        tc.c.props.PropsState = 1;
        tc.c.modes.TurnLimit = 8;
        form = std::make_unique<MainForm>(tc.c);
    }

    test::TestClient tc;
    PlainChatServices* chat = nullptr;
    test::RecordingPropsPlugin* plugin = nullptr;
    std::unique_ptr<MainForm> form;
};

TEST(TableKeys, TheChatBoxTypesItsKeysAndAFunctionKeyReachesThePlugInOnce) {
    KeyedWindow w;
    w.tc.c.chatInput.ChatHasFocus = -1;
    QTest::keyClicks(&w.form->ChatBox(), QStringLiteral("ab"));
    EXPECT_EQ(w.form->ChatBox().text(), QStringLiteral("ab"));
    QTest::keyClick(&w.form->ChatBox(), Qt::Key_F2);
    EXPECT_EQ(w.plugin->keys, std::vector<std::int16_t>{113})
        << "held back by the form, passed by the chat box";

    // On the table the form passes it, and the table's handler passes only F1.
    w.tc.c.chatInput.ChatHasFocus = 0;
    w.plugin->keys.clear();
    QTest::keyClick(&w.form->Pic1Surface(), Qt::Key_F3);
    EXPECT_EQ(w.plugin->keys, std::vector<std::int16_t>{114});
    EXPECT_EQ(w.tc.c.modes.AwayMode, 0);
}

TEST(TableKeys, F1OnAMessageLineGoesAwayThroughBothHandlers) {
    KeyedWindow w;
    w.chat->SetTalkVisible(true);
    QTest::keyClick(&w.form->SysmsgList(1), Qt::Key_F1);
    EXPECT_EQ(w.tc.c.modes.AwayMode, -1);
    EXPECT_EQ(w.tc.c.modes.TurnLimit, 0) << "the message box's handler";
    EXPECT_FALSE(w.chat->TalkVisible());
    EXPECT_TRUE(w.form->isMinimized());
    EXPECT_EQ(w.plugin->keys, (std::vector<std::int16_t>{112, 112}));
}

TEST(TableKeys, AltThenCOnTheTableOpensTheChatLogAndShiftBetweenCancels) {
    KeyedWindow w;
    QWidget& table = w.form->Pic1Surface();
    QTest::keyClick(&table, Qt::Key_Alt);
    QTest::keyClick(&table, Qt::Key_Shift);
    QTest::keyClick(&table, Qt::Key_C);
    EXPECT_FALSE(w.chat->TalkVisible());
    QTest::keyClick(&table, Qt::Key_Alt);
    QTest::keyClick(&table, Qt::Key_C);
    EXPECT_TRUE(w.chat->TalkVisible());
}

}  // namespace
}  // namespace tovrak
