// The props subsystem's state that the rest of the client reads and writes. Until the plug-in runs,
// PropsState stays at 0 and nothing calls it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "props/PropsPlugin.h"

namespace tovrak {

namespace PropsStates {
inline constexpr std::int16_t Unavailable = -1;
inline constexpr std::int16_t NotRunning = 0;
inline constexpr std::int16_t Running = 1;
inline constexpr std::int16_t RunningWithBoxes = 2;
}  // namespace PropsStates

struct PropsData {
    // -1 props not available at this table, 0 not running, 1 running, 2 running with treasure boxes.
    std::int16_t PropsState = PropsStates::NotRunning;
    // The plug-in object, once created.
    std::unique_ptr<tovrak::PropsPlugin> PropsPlugin;

    // From the command line: props are used only when PropsEnabledArg is 1; the rest goes to the plug-in's
    // initialisation. PropsKey is the lobby's login key, a secret: never logged, shown or written.
    std::int16_t PropsEnabledArg = 0;
    std::int16_t PropsInitArg = 0;
    QString PropsUser;
    QString PropsKey;

    // 1 while the plug-in prepares the hand's score sheet; 0 or 2 once the sheet procedure has run.
    std::int16_t SheetState = 0;
    // 16-bit Boolean: the sheet procedure ends by shutting the plug-in down.
    std::int16_t ShutdownAfterSheet = 0;
    // 16-bit Boolean: treasure boxes were played this hand, so the round-end board replaces the score sheet.
    std::int16_t BoxesPlayed = 0;
    // 16-bit Boolean: the boxes were hidden this hand already.
    std::int16_t HideBoxesGuard = 0;

    // Plug-in calls are made only here: state above 0 and an object to call.
    bool Running() const { return PropsState > 0 && PropsPlugin != nullptr; }
};

}  // namespace tovrak
