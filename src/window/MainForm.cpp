// The table window: the program's one main window, 1024 x 768 in the design.
#include "window/MainForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QShowEvent>

#include "window/Client.h"
#include "window/StartUp.h"

namespace tovrak {

namespace {
// The form measures in twips, 15 to a pixel.
int Pixels(int twips) {
    return twips / 15;
}
}  // namespace

MainForm::MainForm(Client& client, QWidget* parent)
    : QWidget(parent), client_(client), pic1_(new QWidget(this)) {
    setFixedSize(1024, 768);
    setWindowTitle(QStringLiteral("Tolvan麻将"));
    // The frame's colour shows around the table picture on a large screen.
    QPalette frame = palette();
    frame.setColor(QPalette::Window, QColor(0x2b, 0x1d, 0x12));
    setPalette(frame);
    setAutoFillBackground(true);
    QPalette felt = pic1_->palette();
    felt.setColor(QPalette::Window, QColor(0x1d, 0x5e, 0x3a));
    pic1_->setPalette(felt);
    pic1_->setAutoFillBackground(true);
    pic1_->setGeometry(0, 0, 1024, 768);
}

void MainForm::SetFormGeometry(int left, int top, int width, int height) {
    move(Pixels(left), Pixels(top));
    setFixedSize(Pixels(width), Pixels(height));
}

void MainForm::SetPic1Geometry(int left, int top, int width, int height) {
    pic1_->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

void MainForm::PaintSkinFrame() {}

void MainForm::UseSmallBackground() {}

void MainForm::SetSysmsgFontSize(double) {}

void MainForm::HideWebBrowser2() {}

void MainForm::Show() {
    show();
}

QString MainForm::Caption() const {
    return windowTitle();
}

void MainForm::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

bool MainForm::Minimized() const {
    return isMinimized();
}

void MainForm::BringToFront() {
    // Without a window system there is no front to come to.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    raise();
    activateWindow();
}

void MainForm::FocusChat() {}

void MainForm::UnloadWindows() {
    hide();
}

void MainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    client_.rt.RunEntry([this] { Form_Resize(client_, *this); });
}

void MainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !shown_) return;
    // Only minimising and restoring count: a window manager's change of size must not minimise the lobby.
    // The window system may report one change more than once, so the last state seen decides.
    if (minimized_ == isMinimized()) return;
    minimized_ = isMinimized();
    client_.rt.RunEntry([this] { Form_Resize(client_, *this); });
}

void MainForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloading_) return;
    unloading_ = true;
    client_.rt.RunEntry([this] { Form_Unload(client_, *this); });
}

}  // namespace tovrak
