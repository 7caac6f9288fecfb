// The table actions as the program runs them: it delivers the tiles, shows the announcements, lays the hands
// open, replaces flowers and lays out the sheet.
#pragma once

#include "actions/ActionAnnouncement.h"
#include "actions/FlowerReplacement.h"
#include "actions/HandReveal.h"
#include "actions/ReceiveTiles.h"
#include "actions/ScoreSheet.h"
#include "client/TableActions.h"

namespace tovrak {

class PlainTableActions final : public TableActions {
public:
    void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                      std::array<std::int16_t, 4>& tiles) override {
        tovrak::ReceiveTiles(c, seat, count, tiles);
    }
    void ShowScoreSheet(Client& c) override { tovrak::ShowScoreSheet(c); }
    void ShowAction(Client& c, std::int16_t action, std::uint8_t seat, std::array<std::int16_t, 3>& tiles,
                    std::int16_t& extra) override {
        tovrak::ShowAction(c, action, seat, tiles, extra);
    }
    void RevealHand(Client& c, std::uint8_t seat, std::array<std::int16_t, 4>& words,
                    void (*ownRow)(Client&)) override {
        tovrak::RevealHand(c, seat, words, ownRow);
    }
    void OnFlowerReplacement(Client& c, std::uint8_t wind, std::uint8_t flower,
                             std::uint8_t replacement) override {
        tovrak::OnFlowerReplacement(c, wind, flower, replacement);
    }
};

}  // namespace tovrak
