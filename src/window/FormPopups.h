// The pop-up windows of the table window behind the PopupWindows seam: the chat windows, the result
// windows, the sound settings, the exit dialog and the rules window, placed in twips of the screen.
#pragma once

#include <functional>

#include "client/PopupWindows.h"

class QWidget;

namespace tovrak {

class Client;
class DialogForms;
class VosSet;

class FormPopups final : public PopupWindows {
public:
    // form: the table window; soundSettings makes the sound settings dialog on first use.
    FormPopups(Client& c, QWidget& form, DialogForms& dialogs, std::function<VosSet&()> soundSettings);

    QRect FormGeometry() const override;
    bool Visible(Popup p) const override;
    void SetVisible(Popup p, bool on) override;
    QRect Geometry(Popup p) const override;
    void Move(Popup p, int left, int top) override;
    void SetTopMost(Popup p) override;
    void SetExitWarning(bool shown) override;
    void LoadScoreSheet(int hand) override;

private:
    Client& c_;
    QWidget& form_;
    DialogForms& dialogs_;
    std::function<VosSet&()> soundSettings_;
};

}  // namespace tovrak
