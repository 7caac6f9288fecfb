// A tablesim script in which the player acts, against the client with the player's table and its own table
// actions and automatic play: presses on the table picture as a person makes them, and the game frames it
// sent.
#pragma once

#include <vector>

#include "actions/PlainTableActions.h"
#include "autoplay/GameAutoPlay.h"
#include "client/AutoPlay.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "protocol/Commands.h"
#include "support/ScriptRun.h"

namespace tovrak::test {

class PlayerRun {
public:
    // Without `lobby` no lobby window is opened in this process (the test starts lobbysim, say).
    explicit PlayerRun(const QString& script, const QByteArray& account = "alice",
                       SessionClient::Pictures pictures = SessionClient::Pictures::Fake, bool lobby = true)
        : run(script, lobby, account, pictures) {
        c.commands = &PlayerCommands();
        run.s.recorder = nullptr;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.autoPlay = std::make_unique<GameAutoPlay>();
        c.table.Own().Name = account;
    }

    // A press and release of `button` over the middle of a sprite, which the pointer must find there.
    void Click(const Sprite& s, int button = MouseButton::Left) {
        const QPointF at = s.Rect().center();
        ASSERT_EQ(c.controls.Pic1.HitTest(at), &s) << s.Name().toStdString();
        Press(at, button);
    }
    void Press(QPointF at, int button) {
        c.controls.Pic1.MouseMove(at, 0, 0);
        c.controls.Pic1.MouseDown(at, button, 0);
        c.controls.Pic1.MouseUp(at, button, 0);
    }
    void RightClickBareTable() {
        for (int y = 5; y < 768; y += 10)
            for (int x = 5; x < 1024; x += 10)
                if (!c.controls.Pic1.HitTest(QPointF(x, y))) return Press(QPointF(x, y), MouseButton::Right);
        FAIL() << "no bare table";
    }

    // The image of the own concealed tile `tile`.
    const Sprite& OwnTile(int tile) const {
        const SeatState& own = c.table.Own();
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Tile == tile) return c.controls.MJ_Image[own.Slots[i].Image];
        ADD_FAILURE() << "no own tile " << tile;
        return c.controls.MJ_Image[0];
    }

    // The topmost visible tile image over a point of the table, or null.
    const Sprite* TileAt(QPointF p) const {
        const SpriteLayer& table = c.controls.Pic1;
        for (int z = table.SpriteCount() - 1; z >= 0; --z) {
            const Sprite& s = table.SpriteAt(z);
            if (s.Visible() && &s.Array() == &c.controls.MJ_Image && s.Rect().contains(p)) return &s;
        }
        return nullptr;
    }
    // The tile at place `i` of her river (its first row), or null.
    const Sprite* OwnRiverTile(std::size_t i) const {
        const SeatState& own = c.table.Own();
        return TileAt(QPointF(own.DiscardRowX + static_cast<float>(i) * 36 + 1, own.DiscardRowY + 1));
    }
    // Whatever tile lies at the centre of the table, where a discard waits.
    const Sprite* CentreTile() const {
        return TileAt(QPointF(c.controls.Pic1.Width() / 2, c.controls.Pic1.Height() / 2));
    }

    // What the server's confirmation of the own chi or peng will do, for scripts that leave it out: the two
    // hand tiles that the request copied into the next meld leave the concealed row, which closes up three
    // slots on.
    void LayOwnMeld() {
        SeatState& own = c.table.Own();
        const int v = own.MeldWriteIndex;
        std::vector<TileSlot> row;
        for (int i = own.FirstConcealedSlot; i < own.FirstConcealedSlot + own.ConcealedCount; ++i)
            if (own.Slots[i].Image != own.Slots[v - 2].Image && own.Slots[i].Image != own.Slots[v - 1].Image)
                row.push_back(own.Slots[i]);
        ASSERT_EQ(row.size() + 2, static_cast<std::size_t>(own.ConcealedCount));
        own.MeldWriteIndex = static_cast<std::int16_t>(v + 3);
        own.FirstConcealedSlot = static_cast<std::int16_t>(own.FirstConcealedSlot + 3);
        own.ConcealedCount = static_cast<std::int16_t>(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) own.Slots[own.FirstConcealedSlot + i] = row[i];
    }
    // LayOwnMeld once a chi or peng request has prepared the next meld, else nothing.
    void LayRequestedMeld() {
        const SeatState& own = c.table.Own();
        const int state = own.Slots[own.MeldWriteIndex].State;
        if (state == SlotChi || state == SlotPeng) LayOwnMeld();
    }

    // An offer of the server is up and unanswered.
    bool OfferOpen() const {
        return c.controls.Operation[ClaimButton::Pass].Visible() &&
               c.controls.Operation[ClaimButton::Pass].Enabled() && !c.scheduler.RequestPending;
    }
    bool Offered(int button) const { return c.table.ClaimOffer[static_cast<std::size_t>(button)] == 2; }
    Sprite& Button(int button) { return c.controls.Operation[button]; }

    // What the client sent tablesim, without the login and the keep-alives.
    std::vector<ServerFrame> GameFramesSent() const {
        std::vector<ServerFrame> game;
        for (const ServerFrame& f : run.server.Recorded())
            if (f[3] != CodeOf(Command::Login) && f[3] != CodeOf(Command::KeepAlive)) game.push_back(f);
        return game;
    }

    ScriptRun run;
    Client& c = run.s.c;
};

}  // namespace tovrak::test
