// The table's pointer reactions outside the own hand: the seats' labels that open the player card, the click
// on an avatar that chooses the private chat target, the hover pictures of the warehouse button and the
// imgKoupai pair, the doubling tooltips; and the window's file test.
#include "window/TableHovers.h"

#include <QDir>
#include <QFileInfo>

#include "client/Client.h"
#include "client/TableInput.h"
#include "client/Traps.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// The hover picture of imgKoupai(i) is entry 2i + 1 of KoupaiImageIds.
int KoupaiHoverId(const Client& c, int index) {
    return c.pictures.KoupaiImageIds(2 * index + 1);
}

void SetTips(Sprite& picture, Sprite& factor, const QString& text) {
    picture.SetToolTipText(text);
    factor.SetToolTipText(text);
}

// Runs a hover handler as an entry point, its own errors ignored.
template <typename F>
void Hover(Client& c, F&& handler) {
    c.rt.RunEntry([&] { IgnoringErrors(handler); });
}

}  // namespace

void Bank_MouseMove(Client& c) {
    if (c.form.BankHover) return;
    c.form.BankHover = -1;
    LoadGifResource(*c.pictureSource, WarehouseButtonHoverId, c.controls.Bank);
}

void imgLocation_MouseMove(Client& c) {
    if (!c.form.BankHover) return;
    c.form.BankHover = 0;
    LoadGifResource(*c.pictureSource, WarehouseButtonId, c.controls.Bank);
}

void imgKoupai_MouseMove(Client& c, int index) {
    std::int16_t& hover = c.form.KoupaiHover.at(static_cast<std::size_t>(index));
    if (hover) return;
    LoadGifResource(*c.pictureSource, KoupaiHoverId(c, index), c.controls.imgKoupai[index]);
    hover = -1;
}

void DiceDoublingTip(Client& c) {
    if (!c.table.DiceDoubling) return;
    TableControls& t = c.controls;
    SetTips(t.imgBeishu, t.lblDifen, QStringLiteral("骰子加倍 ×") + t.lblDifen.Caption());
}

void WealthDoublingTip(Client& c) {
    if (!c.table.WealthDoubling) return;
    TableControls& t = c.controls;
    SetTips(t.Imgwealth, t.lbwealth, QStringLiteral("财富加倍 ×") + t.lbwealth.Caption());
}

void InstallHoverEvents(Client& c) {
    TableControls& t = c.controls;
    const auto seatMove = [&c](int index, const SpriteMouse& m) {
        Hover(c, [&] {
            c.input->Tou_MouseMove(c, static_cast<std::int16_t>(index), static_cast<std::int16_t>(m.Button),
                                   static_cast<std::int16_t>(m.Shift), m.X, m.Y);
        });
    };
    for (SpriteArray* seatLabels : {&t.Tou, &t.Cash, &t.Level, &t.Nid})
        seatLabels->events.MouseMove = seatMove;
    // The layer raises Click for the left button only; which seats take it is the handler's business.
    t.Tou.events.Click = [&c](int index) {
        c.rt.RunEntry([&c, index] { c.input->Tou_Click(c, static_cast<std::int16_t>(index)); });
    };

    t.Bank.Array().events.MouseMove = [&c](int, const SpriteMouse&) { Hover(c, [&] { Bank_MouseMove(c); }); };
    t.imgLocation.Array().events.MouseMove = [&c](int, const SpriteMouse&) {
        Hover(c, [&] { imgLocation_MouseMove(c); });
    };
    t.imgKoupai.events.MouseMove = [&c](int index, const SpriteMouse&) {
        Hover(c, [&] { imgKoupai_MouseMove(c, index); });
    };
    const auto dice = [&c](int, const SpriteMouse&) { Hover(c, [&] { DiceDoublingTip(c); }); };
    t.imgBeishu.Array().events.MouseMove = dice;
    t.lblDifen.Array().events.MouseMove = dice;
    const auto wealth = [&c](int, const SpriteMouse&) { Hover(c, [&] { WealthDoublingTip(c); }); };
    t.Imgwealth.Array().events.MouseMove = wealth;
    t.lbwealth.Array().events.MouseMove = wealth;
}

std::int16_t Is_File_Exist(const QString& path, const QString& fileName) {
    const QFileInfo given(path);
    const QString pattern = given.fileName();
    QString first;
    if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))) {
        // Plain files only, in the order the file system gives them, as a listing of the folder would.
        const QStringList names =
            given.dir().entryList({pattern}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        if (!names.isEmpty()) first = names.first();
    } else if (!pattern.isEmpty() && given.isFile()) {
        first = pattern;
    }
    return !first.isEmpty() && first == fileName ? -1 : 0;
}

}  // namespace tovrak
