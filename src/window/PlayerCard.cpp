// The avatar's mouse move that fills, places and shows the player card Information.
#include "window/PlayerCard.h"

#include "client/Client.h"
#include "client/PopupWindows.h"
#include "client/WindowServices.h"
#include "platform/Arith.h"

namespace tovrak {

namespace {

QString Decimal(double v) {
    return QString::number(v, 'f', 0);
}

}  // namespace

void Tou_MouseMove(Client& c, std::int16_t index, std::int16_t, std::int16_t, float, float) {
    if (index < 0 || index > 3) throw RuntimeError("subscript out of range");
    PlayerCard& card = c.window->Information();
    const PlayerInfo& p = c.link.PlayerInfo[static_cast<std::size_t>(index)];
    if (card.Visible() || p.Nickname.isEmpty()) return;
    card.Load(*c.pictureSource);

    // Screen twips: the table picture's corner on the screen and its size.
    const QRect form = c.popups->FormGeometry();
    const WindowedControl& pic1 = c.controls.Pic1Window;
    const float top = static_cast<float>(form.top()) + pic1.Top();
    const float left = static_cast<float>(form.left()) + pic1.Left();
    if (index == 0) {
        const float share = c.table.ScaleX == 1.0f ? 0.42f : 0.3f;
        card.Move(left, top + share * pic1.Height());
    } else {
        card.Move(left + static_cast<float>(IntDiv((index - 1) * static_cast<double>(pic1.Width()), 3)),
                  top + 0.11f * pic1.Height());
    }

    const QString values[PlayerCard::Rows] = {
        p.Nickname, p.Sex != 0 ? QStringLiteral("男") : QStringLiteral("女"), p.PlayerLocation,
        Decimal(p.Points), Decimal(p.Credit), QString::number(p.Logins), QString::number(p.Disconnects),
        // The eighth row's counter is the record's Losses, the ninth's its Wins, as
        // both the card and the record lay them out.
        QString::number(p.Losses), QString::number(p.Wins)};
    for (int i = 0; i < PlayerCard::Rows; ++i) card.SetValue(i, values[i]);
    card.SetVisible(true);
}

}  // namespace tovrak
