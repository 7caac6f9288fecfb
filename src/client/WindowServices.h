// What logic outside the table window needs of it: minimising, restoring and focusing it, the two-line
// message box `Sysmsg`, the other-player-left dialog and the player card. The window implements it while
// it exists; before and after, the plain form below stands in.
#pragma once

#include <QString>
#include <array>

#include "platform/ListBox.h"
#include "table/PlayerCard.h"

namespace tovrak {

class WindowServices {
public:
    virtual ~WindowServices() = default;
    // The table window's WindowState is minimised.
    virtual bool Minimized() const = 0;
    // Line 0 or 1 of the message box; each line is a one-entry list.
    virtual ListBox& Sysmsg(int line) = 0;
    // Minimises the table window.
    virtual void Minimize() = 0;
    // Loads the other-player-left dialog frmOtherExit if needed, sets its Label1 to the text and shows it
    // without modality, owned by the table window.
    virtual void ShowOtherExit(const QString& text) = 0;
    // Hides the other-player-left dialog frmOtherExit if it is shown.
    virtual void HideOtherExit() = 0;
    // Unloads the exit dialog frmExit if it is shown.
    virtual void UnloadExitDialog() = 0;
    // The table window's state becomes normal (from minimised), and it takes the focus.
    virtual void Restore() = 0;
    virtual void TakeFocus() = 0;
    // The player card Information, and hiding it if it is shown.
    virtual PlayerCard& Information() = 0;
    virtual void HideInformation() = 0;
    // Empties the chat input line Chat.
    virtual void ClearChatInput() = 0;
    // Hides the rules window FrmRule if it is loaded.
    virtual void HideRules() = 0;
};

// A window that is never minimised, with its message box kept in plain lists.
class PlainWindowServices final : public WindowServices {
public:
    bool Minimized() const override { return minimized; }
    ListBox& Sysmsg(int line) override { return lines.at(static_cast<std::size_t>(line)); }
    void Minimize() override { minimized = true; }
    void ShowOtherExit(const QString& text) override {
        otherExitText = text;
        otherExitVisible = true;
    }
    void HideOtherExit() override { otherExitVisible = false; }
    void UnloadExitDialog() override { exitVisible = false; }
    void Restore() override { minimized = false; }
    void TakeFocus() override { ++focused; }
    PlayerCard& Information() override { return information; }
    void HideInformation() override {
        if (information.Visible()) information.SetVisible(false);
    }
    void ClearChatInput() override { chatInput.clear(); }
    void HideRules() override { rulesVisible = false; }

    bool minimized = false;
    bool otherExitVisible = false;
    QString otherExitText;
    bool exitVisible = false;
    int focused = 0;
    PlayerCard information;
    QString chatInput;
    bool rulesVisible = false;
    std::array<PlainListBox, 2> lines;
};

}  // namespace tovrak
