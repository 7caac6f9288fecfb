// The player card Information: the small window that shows a seat's profile while the pointer rests on its
// avatar, name, coin or level labels, as a model the window follows.
#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>

#include "platform/Sprites.h"

namespace tovrak {

class PictureSource;

// The form is loaded on first use and from then on only shown, hidden and moved. Its place is in twips of
// the screen, as the table window's is.
class PlayerCard {
    // First, so the labels below can be made on it.
    SpriteLayer form_;

public:
    PlayerCard();
    PlayerCard(const PlayerCard&) = delete;
    PlayerCard& operator=(const PlayerCard&) = delete;

    // The rows of values, one per row of the background.
    static constexpr int Rows = 9;

    SpriteLayer& Form() { return form_; }
    // The value labels, one per row of the background.
    SpriteArray& Inf;

    bool Loaded() const { return loaded_; }
    // Form_Load: the background and the value labels, each sized to its text, 12 pt, transparent.
    void Load(PictureSource& pictures);

    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    QPointF Place() const { return place_; }
    void Move(float left, float top);
    // Row `row`'s value, its label sized to it.
    void SetValue(int row, const QString& text);

    // Called after every change of visibility or place (the window that shows the card).
    std::function<void()> changed;

private:
    bool loaded_ = false;
    bool visible_ = false;
    QPointF place_;
};

}  // namespace tovrak
