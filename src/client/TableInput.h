// The table window's input handlers that the scheduler runs on the player's behalf: a key on the table
// picture, a click on and a move over a seat's avatar. Tests put a recording one in place.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;

class TableInput {
public:
    virtual ~TableInput() = default;
    // A key pressed on the table picture Pic1 (112 to 117 are F1 to F6).
    virtual void Pic1_KeyDown(Client& c, std::int16_t keyCode, std::int16_t shift) = 0;
    // A click on the avatar Tou(index) of relative seat index.
    virtual void Tou_Click(Client& c, std::int16_t index) = 0;
    // The mouse moved over the avatar Tou(index).
    virtual void Tou_MouseMove(Client& c, std::int16_t index, std::int16_t button, std::int16_t shift,
                               float x, float y) = 0;
};

}  // namespace tovrak
