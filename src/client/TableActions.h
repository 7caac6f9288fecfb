// The table actions and results that the dispatcher and the scheduler call: the dealt and drawn tiles, the
// action announcement, the hand reveal and the flower replacement, and the end-of-hand score sheet. Tests
// put a recording one in place.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

class TableActions {
public:
    virtual ~TableActions() = default;
    // One delivery to the seat of wind bit `seat`: a deal group (count 4) or one tile (count 1, its code in
    // word 3 for the own seat); the previous discard goes to its river first. The words may be rewritten.
    virtual void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                              std::array<std::int16_t, 4>& tiles) = 0;
    // Lays out the hand's score sheet, saves it and starts the ready count-down.
    virtual void ShowScoreSheet(Client& c) = 0;

    // An action the server announces (an ActionCode) by the seat of wind bit `seat`, with
    // its meld's three tile words and the extra byte [17] of the frame: bubble, spoken call, meld, winner.
    virtual void ShowAction(Client& c, std::int16_t action, std::uint8_t seat,
                            std::array<std::int16_t, 3>& tiles, std::int16_t& extra) = 0;
    // The hand of the seat of wind bit `seat` laid open at the end of a hand, from the four signed words;
    // ownRow lays the bottom seat's row open as the table has it.
    virtual void RevealHand(Client& c, std::uint8_t seat, std::array<std::int16_t, 4>& words,
                            void (*ownRow)(Client&)) = 0;
    // The seat of wind bit `wind` sets tile `flower` aside and draws `replacement` (the player's own tile).
    virtual void OnFlowerReplacement(Client& c, std::uint8_t wind, std::uint8_t flower,
                                     std::uint8_t replacement) = 0;
};

}  // namespace tovrak
