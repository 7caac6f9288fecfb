// The props procedures as the program runs them: the plug-in loaded from the program folder, started and
// shut down, and its texts, treasure boxes and round-end board on the table.
#pragma once

#include "client/PropsServices.h"

namespace tovrak {

class PluginPropsServices final : public PropsServices {
public:
    void PropsShutdown(Client& c, std::int16_t& flag) override;
    void AddSystemMessage(Client& c, const QString& text) override;
    void ShowFloatingText(Client& c, const QString& text, const std::vector<double>& rect,
                          const std::vector<std::int32_t>& style) override;
    void StartBoxChoice(Client& c) override;
    void OpenBoxes(Client& c, std::int16_t& index) override;
    void AnimateBox(Client& c, std::int16_t box, bool toCentre, std::int16_t seat) override;
    void RoundEndBoard(Client& c) override;
    void HideBoxes(Client& c) override;
    void InitProps(Client& c) override;
};

}  // namespace tovrak
