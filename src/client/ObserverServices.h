// The watched table's drawing and set-up, which the observer's rows reach through the client (tests put a
// recording one in place). The plain form, which a player's client holds, draws nothing and sets nothing up.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

class ObserverServices {
public:
    virtual ~ObserverServices() = default;
    // A discard of the seat of wind bit `seat`: its spoken call, the tile at the centre and in the river.
    virtual void ShowWatchedDiscard(Client& c, std::uint8_t seat, std::int16_t tile, std::int16_t image) = 0;
    // A delivery (count 4 a deal group, 1 a draw) to any of the watched table's seats; the words may be
    // rewritten.
    virtual void ReceiveWatchedTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                                     std::array<std::int16_t, 4>& tiles) = 0;
    // An announced action (an ActionCode) with its meld's three tile words: spoken call, bubble and meld.
    virtual void ShowWatchedAction(Client& c, std::int16_t action, std::uint8_t seat,
                                   std::array<std::int16_t, 3>& tiles) = 0;
    // Sets up the watched table from the four profiles in ObserverProfiles: the watched player's seat
    // and wind, the other seats by wind, the dealer and the wall pointers.
    virtual void LoadWatchedTable(Client& c) = 0;
};

class PlainObserverServices final : public ObserverServices {
public:
    void ShowWatchedDiscard(Client&, std::uint8_t, std::int16_t, std::int16_t) override {}
    void ReceiveWatchedTiles(Client&, std::uint8_t, std::uint8_t, std::array<std::int16_t, 4>&) override {}
    void ShowWatchedAction(Client&, std::int16_t, std::uint8_t, std::array<std::int16_t, 3>&) override {}
    void LoadWatchedTable(Client&) override {}
};

}  // namespace tovrak
