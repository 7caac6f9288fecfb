// The table window: the program's one main window, 1024 x 768 in the design. It shows the controls model of
// the client (the form's own surface, the table picture Pic1 and the hidden Pic2), makes the windowed
// controls on Pic1 real widgets, and its load, resize and unload events run the start-up and shutdown.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "platform/SpriteSurface.h"
#include "platform/WindowMover.h"
#include "platform/WindowedControls.h"
#include "window/FormWindow.h"
#include "window/VosSet.h"

class QLineEdit;
class QListWidget;

namespace tovrak {

class Client;
class DialogForms;

// The window is the surface of the form's own controls, as large as the form. Making it is loading the form:
// it puts the design pictures on the controls, makes the browser pane with the client's factory and hands the
// client its window services (the message box lines Sysmsg are the window's list widgets from then on) and
// the props plug-in its table window. The layout and the start-up work on the model; the window follows every
// change.
class MainForm : public SpriteSurface, public FormWindow {
    Q_OBJECT
public:
    explicit MainForm(Client& client, QWidget* parent = nullptr);
    ~MainForm() override;

    SpriteSurface& Pic1Surface() const { return *pic1Surface_; }
    SpriteSurface& Pic2Surface() const { return *pic2Surface_; }
    QListWidget& SysmsgList(int line) const;
    QLineEdit& ChatBox() const { return *chat_; }
    // The widget of the small browser pane; null when the pane has none.
    QWidget* WebBrowser1Widget() const { return browser_; }
    // The widget that shows a windowed control, or null.
    QWidget* WidgetOf(const WindowedControl& control) const;
    // The sound settings dialog, a tool window of this one.
    VosSet& SoundSettings();
    // The exit, other-player-left and rules dialogs.
    DialogForms& Dialogs() const { return *dialogs_; }
    // What a press on the drag strip moves the window with (tests record it).
    void SetFormMover(std::unique_ptr<WindowMover> mover) { formMover_ = std::move(mover); }
    // In the framed mode the window has no system frame: the painted frame is its caption.
    bool Framed() const { return framed_; }

    // FormWindow
    void SetFormGeometry(int left, int top, int width, int height) override;
    void PaintSkinFrame() override;
    void Show() override;
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    bool Minimized() const override;
    void BringToFront() override;
    void FocusChat() override;
    void UnloadWindows() override;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Bind(WindowedControl& control, QWidget* widget, float unitsPerPixel);
    void Follow(WindowedControl& control, WindowedChange what);
    void Restack(const WindowedLayer& layer);
    void NotePlace();

    Client& client_;
    SpriteSurface* pic1Surface_;
    SpriteSurface* pic2Surface_;
    std::array<QListWidget*, 2> sysmsg_{};
    QLineEdit* chat_ = nullptr;
    QPointer<QWidget> browser_;

    struct Binding {
        WindowedControl* control;
        QPointer<QWidget> widget;
        float unitsPerPixel;
    };
    std::vector<Binding> bindings_;

    std::unique_ptr<VosSet> vosSet_;
    std::unique_ptr<DialogForms> dialogs_;
    std::unique_ptr<WindowMover> formMover_;
    bool framed_ = false;

    bool shown_ = false;
    bool minimized_ = false;
    bool unloading_ = false;
};

}  // namespace tovrak
