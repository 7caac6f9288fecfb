// The props subsystem's procedures that the table, the table window and the scheduler call; the program's
// own form starts the plug-in and plays its treasure boxes.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "plugin/PropsData.h"

namespace tovrak {

class Client;

class PropsServices {
public:
    virtual ~PropsServices() = default;
    // Shuts a running plug-in down: 0 from the leave paths, 1 when the table window unloads. Nothing while
    // PropsState < 1. The object is kept for the next table.
    virtual void PropsShutdown(Client& c, std::int16_t& flag) = 0;

    // A line from the plug-in in the chat log and the two-line message box.
    virtual void AddSystemMessage(Client& c, const QString& text) {}
    // The plug-in's floating text in LbProp at rect, timed by style (interval, repeat count).
    virtual void ShowFloatingText(Client& c, const QString& text, const std::vector<double>& rect,
                                  const std::vector<std::int32_t>& style) {}
    // The treasure-box choice and its 5-second count-down.
    virtual void StartBoxChoice(Client& c) {}
    // Opens the chosen box (an ImgProp index; -1 when the player opens none) and starts the count-up.
    virtual void OpenBoxes(Client& c, std::int16_t& index) {}
    // Flies box image `box` to the table centre (toCentre), where it is hidden, or as an opened box from
    // the centre to relative seat `seat`.
    virtual void AnimateBox(Client& c, std::int16_t box, bool toCentre, std::int16_t seat) {}
    // The score sheet of a hand with treasure boxes.
    virtual void RoundEndBoard(Client& c) {}
    // Once a hand: the last hand's treasure boxes and floating text go, and the plug-in's sheet lines.
    virtual void HideBoxes(Client& c) {}
    // Called by the first profile that allows props: shows the warehouse button and starts the plug-in when
    // one can be made and the table is active (PropsState 1 or 2), or leaves it to the next profile after
    // a failed start (0); without a plug-in, or at a table that is not active, props are off (-1).
    virtual void InitProps(Client& c) = 0;
};

}  // namespace tovrak
