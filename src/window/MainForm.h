// The table window: the program's one main window, 1024 x 768 in the design. Its load, resize and unload
// events run the start-up and shutdown procedures.
#pragma once

#include <QRect>
#include <QWidget>

#include "window/FormWindow.h"

namespace tovrak {

class Client;

class MainForm : public QWidget, public FormWindow {
    Q_OBJECT
public:
    explicit MainForm(Client& client, QWidget* parent = nullptr);

    // FormWindow
    void SetFormGeometry(int left, int top, int width, int height) override;
    void SetPic1Geometry(int left, int top, int width, int height) override;
    void PaintSkinFrame() override;
    void UseSmallBackground() override;
    void SetSysmsgFontSize(double points) override;
    void HideWebBrowser2() override;
    void Show() override;
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool Minimized() const override;
    void BringToFront() override;
    void FocusChat() override;
    void UnloadWindows() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Client& client_;
    QWidget* pic1_;
    bool shown_ = false;
    bool minimized_ = false;
    bool unloading_ = false;
};

}  // namespace tovrak
