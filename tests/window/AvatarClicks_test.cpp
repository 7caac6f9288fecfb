// Clicks on the seats' avatars, pressed and released at the avatar's place on the table picture as a
// person's would be: the left button hands the avatar's seat to the table input, which chooses the private
// chat target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ChatBox.h"
#include "client/Client.h"
#include "support/SessionClient.h"
#include "window/PlainTableInput.h"

namespace tovrak {
namespace {

using test::SessionClient;

// A press and release of `button` in the middle of avatar `seat`, which must be what the pointer finds there.
void ClickAvatar(Client& c, int seat, int button) {
    const Sprite& avatar = c.controls.Tou[seat];
    const QPointF at = avatar.Rect().center();
    ASSERT_EQ(c.controls.Pic1.HitTest(at), &avatar) << seat;
    c.controls.Pic1.MouseMove(at, 0, 0);
    c.controls.Pic1.MouseDown(at, button, 0);
    c.controls.Pic1.MouseUp(at, button, 0);
}

// The table input's avatar clicks in the log, without the moves.
std::vector<std::string> AvatarClicks(const SessionClient& s) {
    std::vector<std::string> clicks;
    for (const std::string& line : s.log.lines)
        if (line.starts_with("Tou_Click")) clicks.push_back(line);
    return clicks;
}

TEST(AvatarClicks, TheLeftButtonHandsTheAvatarsSeatToTheTableInput) {
    SessionClient s;
    for (int seat = 0; seat < 4; ++seat) {
        ClickAvatar(s.c, seat, MouseButton::Right);
        ClickAvatar(s.c, seat, MouseButton::Middle);
    }
    EXPECT_EQ(AvatarClicks(s), std::vector<std::string>{});
    for (int seat = 0; seat < 4; ++seat) ClickAvatar(s.c, seat, MouseButton::Left);
    EXPECT_EQ(AvatarClicks(s),
              (std::vector<std::string>{"Tou_Click 0", "Tou_Click 1", "Tou_Click 2", "Tou_Click 3"}));
}

TEST(AvatarClicks, AnOpponentsAvatarPutsThePrivatePrefixBeforeTheTypedText) {
    struct Case {
        const char* what;
        int seat;
        int button;
        bool tableActive;
        bool seated;  // the seat has a player with a nickname
        const char* box;
        std::uint8_t target;
    };
    static const Case cases[] = {
        {"left seat", LeftSeat, MouseButton::Left, true, true, "你对left说: hi", Wind::South},
        {"top seat", TopSeat, MouseButton::Left, true, true, "你对across说: hi", Wind::West},
        {"right seat", RightSeat, MouseButton::Left, true, true, "你对right说: hi", Wind::North},
        {"right button", LeftSeat, MouseButton::Right, true, true, "hi", 0},
        {"own avatar", OwnSeat, MouseButton::Left, true, true, "hi", 0},
        {"empty seat", RightSeat, MouseButton::Left, true, false, "hi", 0},
        {"inactive table", LeftSeat, MouseButton::Left, false, true, "hi", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SessionClient s;
        Client& c = s.c;
        c.input = std::make_unique<PlainTableInput>();
        const std::uint8_t winds[4] = {Wind::East, Wind::South, Wind::West, Wind::North};
        const char* names[4] = {"me", "left", "across", "right"};
        for (int r = 0; r < 4; ++r) {
            c.table.Seats[r].Wind = winds[r];
            c.link.PlayerInfo[r].Nickname = QString::fromLatin1(names[r]);
        }
        if (!k.seated) c.link.PlayerInfo[static_cast<std::size_t>(k.seat)].Nickname.clear();
        c.connection.TableActive = k.tableActive ? -1 : 0;
        c.chatBox->SetText(QStringLiteral("hi"));
        auto& box = static_cast<PlainChatBox&>(*c.chatBox);
        const int focusedBefore = box.focused;

        ClickAvatar(c, k.seat, k.button);

        EXPECT_EQ(box.text, QString::fromUtf8(k.box));
        EXPECT_EQ(c.chatInput.PrivateTarget, k.target);
        const bool chosen = k.target != 0;
        EXPECT_EQ(c.chatInput.PrivatePrefix.isEmpty(), !chosen);
        EXPECT_EQ(box.focused - focusedBefore, chosen ? 1 : 0);
        if (chosen) {
            EXPECT_EQ(box.selStart, box.text.size());
        }
    }
}

}  // namespace
}  // namespace tovrak
