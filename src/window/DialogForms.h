// The exit dialog frmExit, the other-player-left dialog frmOtherExit and the rules window FrmRule as tool
// windows of the table window, with their pictures, buttons and the close image's hover.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tovrak {

class Client;

class DialogForms {
public:
    DialogForms(Client& c, QWidget& owner);
    ~DialogForms();
    DialogForms(const DialogForms&) = delete;
    DialogForms& operator=(const DialogForms&) = delete;

    // frmExit is made for each showing and removed by its buttons; it opens where it was last placed or moved
    // to, and the first time centred on the table window.
    bool ExitVisible() const;
    void ShowExit();
    void HideExit();
    void UnloadExit();
    // Its place and size in pixels of the screen, also while it is not made.
    QRect ExitGeometry() const;
    void MoveExit(QPoint topLeft);
    // The warning picture Label2 the next showing takes, as the buttons and keys decide it.
    void SetExitWarning(bool shown);

    void ShowOtherExit(const QString& text);
    void HideOtherExit();

    // FrmRule is made once and then only hidden and shown.
    bool RulesVisible() const;
    void SetRulesVisible(bool on);
    QRect RulesGeometry() const;
    void MoveRules(QPoint topLeft);

    // The windows while they exist (tests press and look at them), else null.
    QWidget* Exit() const { return exit_; }
    QWidget* OtherExit() const { return otherExit_; }
    // The rules window, made if it is not yet.
    QWidget& Rules();

private:
    void LoadExit();
    void KeepExitPlace();
    void LoadOtherExit();
    void LoadRules();

    Client& c_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> exit_, otherExit_, rules_;
    QLabel* exitWarning_ = nullptr;
    QLabel* otherExitLabel_ = nullptr;
    QPoint exitPlace_;
    bool exitPlaced_ = false;
    bool warning_ = false;
};

}  // namespace tovrak
