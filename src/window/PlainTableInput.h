// The table window's own input handlers, as the program runs them: the table picture's key handler, an
// avatar click that chooses the private chat target and a move over an avatar that shows the player card.
#pragma once

#include "chat/ChatInput.h"
#include "client/TableInput.h"
#include "window/CommandButtons.h"
#include "window/PlayerCard.h"

namespace tovrak {

class PlainTableInput final : public TableInput {
public:
    void Pic1_KeyDown(Client& c, std::int16_t keyCode, std::int16_t shift) override {
        ::tovrak::Pic1_KeyDown(c, keyCode, shift);
    }
    void Tou_Click(Client& c, std::int16_t index) override { ChooseChatTarget(c, index); }
    void Tou_MouseMove(Client& c, std::int16_t index, std::int16_t button, std::int16_t shift, float x,
                       float y) override {
        ::tovrak::Tou_MouseMove(c, index, button, shift, x, y);
    }
};

}  // namespace tovrak
