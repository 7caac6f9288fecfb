// The action announcement's common steps: the meld sizes, the acting seat, the opponent's bubble and spoken
// call, the hand-over to the action's case and the closing restack of the side rows.
#include "actions/ActionAnnouncement.h"

#include "actions/HuAnnouncement.h"
#include "actions/MeldAnnouncements.h"
#include "actions/OwnMelds.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "platform/Runtime.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenCall.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Meld tiles by view: own, left, top, right.
constexpr std::array<TileSize, 4> MeldTileSizes{{{45, 60}, {45, 35}, {34, 40}, {45, 35}}};

// The word of an action among the bubble pictures (0 chi ... 5 hu) and its long spoken call; -1 for an
// action that has none.
struct ActionWord {
    int word = -1;
    Call call = Call::Chi;
};
ActionWord WordOf(std::int16_t action) {
    switch (action) {
        case ActionCode::Chi:
            return {0, Call::Chi};
        case ActionCode::Peng:
            return {1, Call::Peng};
        case ActionCode::ExposedGang:
            return {2, Call::Gang};
        case ActionCode::ConcealedGang:
            return {3, Call::Gang};
        case ActionCode::AddedGang:
            return {4, Call::Gang};
        case ActionCode::Hu:
            return {5, Call::Hu};
        default:
            return {};
    }
}

// The side a bubble's tail points to, by opponent: the left seat's picture, the right's, the top's.
int BubbleSide(int actor) {
    switch (actor) {
        case LeftSeat:
            return 0;
        case TopSeat:
            return 3;
        default:
            return 1;
    }
}

// The opponent's word and voice, each step passing over its own failure: a picture that does not load
// leaves the old one, still shown; a call that fails is silent.
void SayAction(Client& c, int actor, std::int16_t action) {
    const ActionWord word = WordOf(action);
    QString name;
    IgnoringErrors([&] {
        if (word.word < 0) return;
        Sprite& bubble = c.controls.Speak[actor - 1];
        LoadGifResource(*c.pictureSource, c.pictures.ActionBubbleImageIds(ActionBubbleEntry(action, actor)),
                        bubble);
        bubble.SetVisible(true);
        bubble.BringToFront();
        if (c.sound.SoundOn)
            name = SpokenCallName(c.sound.VoiceFolder, c.link.PlayerInfo[static_cast<std::size_t>(actor)],
                                  ClaimClip(word.call, ClipSet::Long));
    });
    // An empty name only stops the sound that is playing.
    IgnoringErrors([&] {
        if (c.sound.SoundOn) PlaySoundFile(c.sound, name, false);
    });
    IgnoringErrors([&] {
        SchedulerState& s = c.scheduler;
        s.SpeechBubbleShown = -1;
        s.TaskTicks[Task::ActionBubbles] = 0;
        s.SpeechBubbleSeat = static_cast<std::int16_t>(actor - 1);
        for (int other = 1; other <= 3; ++other)
            if (other != actor) c.controls.Speak[other - 1].SetVisible(false);
    });
}

// The side rows as their view stacks them: on the left each later tile over the one before, on the right
// each under it.
void RestackSideRow(Client& c, int actor) {
    if (actor != LeftSeat && actor != RightSeat) return;
    SeatState& s = c.table.Seats[static_cast<std::size_t>(actor)];
    for (int k = s.FirstConcealedSlot; k <= s.FirstConcealedSlot + s.ConcealedCount - 1; ++k) {
        Sprite& image = c.controls.MJ_Image[SlotAt(s, k).Image];
        if (actor == LeftSeat)
            image.BringToFront();
        else
            image.SendToBack();
    }
}

void ShowCase(Client& c, int actor, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    switch (action) {
        case ActionCode::Chi:
        case ActionCode::Peng:
            ShowChiOrPeng(c, actor, action, tiles);
            break;
        case ActionCode::ExposedGang:
        case ActionCode::ConcealedGang:
            ShowGang(c, actor, action, tiles);
            break;
        case ActionCode::AddedGang:
            ShowAddedGang(c, actor, tiles);
            break;
        case ActionCode::Hu:
            ShowHu(c, actor);
            break;
        default:
            break;
    }
}

}  // namespace

int ActionBubbleEntry(std::int16_t action, int actor) {
    const int word = WordOf(action).word;
    return word < 0 ? -1 : 4 * word + BubbleSide(actor);
}

void PlaceActionBubble(Client& c, int actor) {
    const float sx = c.table.ScaleX;
    const float sy = c.table.ScaleY;
    Sprite& bubble = c.controls.Speak[CheckedIndex(actor, 1, 3, "bubble seat") - 1];
    switch (actor) {
        case LeftSeat:
            bubble.Move(126 * sx, 280 * sy, 135 * sx, 81 * sy);
            break;
        case TopSeat: {
            const Sprite& avatar = c.controls.Tou[TopSeat];
            // The x offset is scaled by ScaleY as the layout was drawn; both scales are always equal.
            bubble.Move(avatar.Left() + 0.8f * avatar.Width() + 50 * sy,
                        avatar.Top() + 0.8f * avatar.Height() + 100 * sy, 115 * sx, 83 * sy);
            break;
        }
        default:
            bubble.Move(740 * sx, 280 * sy, 135 * sx, 81 * sy);
            break;
    }
}

void ShowAction(Client& c, std::int16_t action, std::uint8_t seat, const std::array<std::int16_t, 3>& tiles,
                std::int16_t extra) {
    TableState& t = c.table;
    for (int r = 0; r < 4; ++r) UseTileSize(t, r, MeldTileSizes[static_cast<std::size_t>(r)]);
    const int actor = t.SeatOfWind(seat);

    // Only a special-tile feature this client never asks for sets the extra value; its melds are drawn as
    // plain ones, and the traffic is noted once a hand.
    if (extra != 0 && t.ExtraLoggedHand != t.HandCounter) {
        t.ExtraLoggedHand = t.HandCounter;
        qWarning("tovrak: an announcement came with extra value %d, drawn as a plain one", extra);
    }

    // The player's own call was spoken by the claim that sent it.
    if (actor != OwnSeat) {
        if (action > ActionCode::Pass) {
            PlaceActionBubble(c, actor);
            c.controls.Speak[actor - 1].SetVisible(false);
        }
        SayAction(c, actor, action);
    }

    TrappedToLobby(c, "the action announcement", [&] {
        ShowCase(c, actor, action, tiles);
        RestackSideRow(c, actor);
    });
}

}  // namespace tovrak
