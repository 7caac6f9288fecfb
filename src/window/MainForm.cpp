// The table window: the surfaces that paint the form, Pic1 and Pic2, and the widgets of the windowed
// controls, each following its model; its own events run the start-up's resize and unload.
#include "window/MainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>

#include "client/Client.h"
#include "client/PopupWindows.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "table/DesignPictures.h"
#include "window/DialogForms.h"
#include "window/FormPopups.h"
#include "window/ListWidgetBox.h"
#include "window/ResultForms.h"
#include "window/StartUp.h"
#include "window/TableKeys.h"
#include "window/WindowFrame.h"

namespace tovrak {

namespace {

// The chat box takes at most 100 characters.
constexpr int ChatMaxLength = 100;

// The window as the rest of the client needs it: its state, the message box lines and the dialogs.
class FormServices final : public WindowServices {
public:
    FormServices(QWidget& form, DialogForms& dialogs, QListWidget& line0, QListWidget& line1, QLineEdit& chat)
        : form_(&form), dialogs_(dialogs), chat_(&chat), lines_{ListWidgetBox(line0), ListWidgetBox(line1)} {
        card_.changed = [this] { FollowCard(); };
    }
    ~FormServices() override { delete cardWindow_; }
    bool Minimized() const override { return form_ && form_->isMinimized(); }
    ListBox& Sysmsg(int line) override { return lines_.at(static_cast<std::size_t>(line)); }
    void Minimize() override {
        if (form_) form_->showMinimized();
    }
    void ShowOtherExit(const QString& text) override { dialogs_.ShowOtherExit(text); }
    void HideOtherExit() override { dialogs_.HideOtherExit(); }
    void UnloadExitDialog() override { dialogs_.UnloadExit(); }
    void Restore() override {
        if (form_ && form_->isMinimized()) form_->showNormal();
    }
    void TakeFocus() override {
        if (!form_) return;
        form_->activateWindow();
        form_->setFocus();
    }
    PlayerCard& Information() override { return card_; }
    void HideInformation() override {
        if (card_.Visible()) card_.SetVisible(false);
    }
    void ClearChatInput() override {
        if (chat_) chat_->clear();
    }
    void HideRules() override { dialogs_.SetRulesVisible(false); }

private:
    // The card is a frameless tool window of the table window that takes no focus, so the pointer can go on
    // over the table; it is made when first shown.
    void FollowCard() {
        if (!card_.Visible()) {
            if (cardWindow_) cardWindow_->hide();
            return;
        }
        if (!cardWindow_) {
            cardWindow_ = new SpriteSurface(card_.Form(), form_);
            cardWindow_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
            cardWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
            cardWindow_->setWindowTitle(QStringLiteral("玩家资料"));
        }
        cardWindow_->move(qRound(card_.Place().x() / TwipsPerPixel),
                          qRound(card_.Place().y() / TwipsPerPixel));
        cardWindow_->show();
        cardWindow_->raise();
    }

    PlayerCard card_;
    QPointer<SpriteSurface> cardWindow_;
    QPointer<QWidget> form_;
    DialogForms& dialogs_;
    QPointer<QLineEdit> chat_;
    std::array<ListWidgetBox, 2> lines_;
};

// The design's point sizes are at 96 dots per inch whatever the screen says, as on the sprites.
QFont PixelFont(const QFont& design) {
    QFont f = design;
    if (design.pointSizeF() > 0) f.setPixelSize(std::max(1, qRound(design.pointSizeF() * 96.0 / 72.0)));
    return f;
}

QString Css(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// A text box with an opaque background paints every pixel of itself (its border is opaque and it has no
// margin), so the table under it need not be painted first: a caret blink then repaints the caret and nothing
// else. The style sheet's polish takes the flag away from any box with a border, so it is put back after
// every polish: a box is polished before it shows, and a new style sheet is polished before the box hears of
// the change.
class OpaqueBox final : public QObject {
public:
    static constexpr const char* Property = "tovrakOpaqueBox";

    explicit OpaqueBox(QWidget& box) : QObject(&box) { box.installEventFilter(this); }

    static void Apply(QWidget& box) {
        box.setAttribute(Qt::WA_OpaquePaintEvent, box.property(Property).toBool());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::StyleChange)
            Apply(*static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, e);
    }
};

void ApplyLook(QWidget& widget, const WindowedControl& c) {
    widget.setFont(PixelFont(c.Font()));
    widget.setEnabled(c.Enabled());
    switch (c.Kind()) {
        case WindowedKind::ListBox:
            widget.setStyleSheet(
                QStringLiteral("QListWidget { border: none; background: %1; color: %2; }"
                               "QListWidget::item { height: %3px; padding: 0px; margin: 0px; }")
                    .arg(Css(c.BackColor()), Css(c.ForeColor()))
                    .arg(static_cast<int>(ListRowHeight(c.Font()))));
            break;
        case WindowedKind::TextBox:
            widget.setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #3c3c3c; padding: 0px; "
                                                "background: %1; color: %2; }")
                                     .arg(Css(c.BackColor()), Css(c.ForeColor())));
            widget.setProperty(OpaqueBox::Property, c.BackColor().alpha() == 255);
            OpaqueBox::Apply(widget);
            break;
        case WindowedKind::BrowserPane:
        case WindowedKind::PictureBox:
            break;
    }
}

QListWidget* NewMessageLine(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setUniformItemSizes(true);
    return list;
}

}  // namespace

MainForm::MainForm(Client& client, QWidget* parent)
    : SpriteSurface(client.controls.Form, parent), client_(client) {
    setWindowTitle(QStringLiteral("Tolvan麻将"));
    TableControls& t = client_.controls;
    LoadDesignPictures(t, *client_.pictureSource);

    pic2Surface_ = new SpriteSurface(t.Pic2, this);
    pic1Surface_ = new SpriteSurface(t.Pic1, this);
    // A click on the table takes the keys back from the chat box or a message line, so the table's own keys
    // (Esc, Alt then C) work again once the player has chatted. A click that hands the focus on to the chat
    // box (on an avatar) runs after the press gave it to the table, so the chat box still ends up with it.
    pic1Surface_->setFocusPolicy(Qt::ClickFocus);
    Bind(t.Pic2Window, pic2Surface_, TwipsPerPixel);
    Bind(t.Pic1Window, pic1Surface_, TwipsPerPixel);

    for (int i = 0; i < 2; ++i) {
        sysmsg_[i] = NewMessageLine(pic1Surface_);
        Bind(t.Sysmsg[i], sysmsg_[i], 1);
    }
    chat_ = new QLineEdit(pic1Surface_);
    chat_->setMaxLength(ChatMaxLength);
    chat_->setFrame(false);
    Bind(t.Chat, chat_, 1);

    t.WebBrowser1Pane = client_.openBrowserPane();
    if (QWidget* pane = t.WebBrowser1Pane->Widget()) {
        browser_ = pane;
        pane->setParent(pic1Surface_);
        Bind(t.WebBrowser1, pane, 1);
    }
    t.WebBrowser2Pane = client_.openBrowserPane();
    if (QWidget* pane = t.WebBrowser2Pane->Widget()) {
        pane->setParent(pic1Surface_);
        Bind(t.WebBrowser2, pane, 1);
    }

    t.FormWindows.SetChangeHook([this](WindowedControl& c, WindowedChange what) { Follow(c, what); });
    t.Pic1Windows.SetChangeHook([this](WindowedControl& c, WindowedChange what) { Follow(c, what); });
    Restack(t.FormWindows);
    Restack(t.Pic1Windows);

    // The props plug-in, whenever it starts, is handed this window as the table it runs in.
    client_.props.TableWindow = this;
    // Nothing paints while a blocking sleep lasts, and the screen keeps what the event loop last painted: the
    // seat draw's pause would show neither its tiles nor the seat the last profile moved, and that player at
    // two seats. What changed is painted first; nothing else runs.
    client_.rt.clock.BeforeBlockingSleep = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QGuiApplication::sync();
    };

    dialogs_ = std::make_unique<DialogForms>(client_, *this);
    client_.window = std::make_unique<FormServices>(*this, *dialogs_, *sysmsg_[0], *sysmsg_[1], *chat_);
    client_.resultWindows =
        std::make_unique<ResultForms>(client_, *this, std::make_unique<SystemWindowMover>());
    client_.popups = std::make_unique<FormPopups>(client_, *this, *dialogs_,
                                                  [this]() -> VosSet& { return SoundSettings(); });

    formMover_ = std::make_unique<SystemWindowMover>();
    InstallWindowFrameEvents(client_, [this] { formMover_->StartMove(*this); });
    // The chat box's own key filter is installed after this one and so runs first.
    auto* keys = new TableKeyFilter(client_, this);
    keys->Watch(*this, TableKeyFilter::Target::Table);
    keys->Watch(*pic1Surface_, TableKeyFilter::Target::Table);
    keys->Watch(*chat_, TableKeyFilter::Target::ChatBox);
    keys->Watch(*sysmsg_[0], TableKeyFilter::Target::MessageLine0);
    keys->Watch(*sysmsg_[1], TableKeyFilter::Target::MessageLine1);
}

MainForm::~MainForm() {
    if (client_.props.TableWindow == this) client_.props.TableWindow = nullptr;
    client_.rt.clock.BeforeBlockingSleep = nullptr;
    TableControls& t = client_.controls;
    t.FormWindows.SetChangeHook(nullptr);
    t.Pic1Windows.SetChangeHook(nullptr);
    client_.window = std::make_unique<PlainWindowServices>();
    client_.resultWindows = std::make_unique<PlainResultWindows>();
    client_.popups = std::make_unique<PlainPopupWindows>();
    for (SpriteArray* a : {&t.ImgClose, &t.ImgMin, &t.LbMove.Array()}) a->events = SpriteEvents();
    t.Form.events = SpriteEvents();
}

QListWidget& MainForm::SysmsgList(int line) const {
    return *sysmsg_.at(static_cast<std::size_t>(line));
}

QWidget* MainForm::WidgetOf(const WindowedControl& control) const {
    for (const Binding& b : bindings_)
        if (b.control == &control) return b.widget.data();
    return nullptr;
}

void MainForm::Bind(WindowedControl& control, QWidget* widget, float unitsPerPixel) {
    bindings_.push_back({&control, widget, unitsPerPixel});
    if (control.Kind() == WindowedKind::TextBox) new OpaqueBox(*widget);
    for (WindowedChange what : {WindowedChange::Look, WindowedChange::Geometry, WindowedChange::Visibility})
        Follow(control, what);
}

void MainForm::Follow(WindowedControl& control, WindowedChange what) {
    for (const Binding& b : bindings_) {
        if (b.control != &control || !b.widget) continue;
        QWidget& w = *b.widget;
        switch (what) {
            case WindowedChange::Geometry:
                w.setGeometry(control.PixelRect(b.unitsPerPixel));
                break;
            case WindowedChange::Visibility:
                w.setVisible(control.Visible());
                break;
            case WindowedChange::Look:
                ApplyLook(w, control);
                break;
            case WindowedChange::ZOrder:
                Restack(client_.controls.Pic1Windows.ZOrderOf(control) >= 0 ? client_.controls.Pic1Windows
                                                                            : client_.controls.FormWindows);
                break;
        }
    }
}

void MainForm::Restack(const WindowedLayer& layer) {
    for (int z = 0; z < layer.Count(); ++z)
        if (QWidget* w = WidgetOf(layer.At(z))) w->raise();
}

void MainForm::SetFormGeometry(int left, int top, int width, int height) {
    move(qRound(left / TwipsPerPixel), qRound(top / TwipsPerPixel));
    const QSize size(qRound(width / TwipsPerPixel), qRound(height / TwipsPerPixel));
    client_.controls.Form.SetSize(size.width(), size.height());
    setFixedSize(size);
    NotePlace();
}

void MainForm::moveEvent(QMoveEvent* event) {
    SpriteSurface::moveEvent(event);
    NotePlace();
}

void MainForm::NotePlace() {
    // The pop-up windows and the player card are placed from the window's place on the screen.
    if (auto* popups = dynamic_cast<PlainPopupWindows*>(client_.popups.get()))
        popups->form = QRect(qRound(x() * TwipsPerPixel), qRound(y() * TwipsPerPixel),
                             qRound(width() * TwipsPerPixel), qRound(height() * TwipsPerPixel));
}

void MainForm::PaintSkinFrame() {
    if (!framed_) {
        framed_ = true;
        // The painted frame is the caption; the window system's would be a second one.
        const bool shown = isVisible();
        setWindowFlag(Qt::FramelessWindowHint, true);
        if (shown) show();
        LoadFramePictures(client_.controls, *client_.pictureSource);
        const QImage icon =
            client_.pictureSource->Picture(QString::fromLatin1(DesignPictures::ProgramIcon.name));
        if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    tovrak::PaintSkinFrame(client_.controls);
}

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

void MainForm::FocusChat() {
    chat_->setFocus();
}

VosSet& MainForm::SoundSettings() {
    if (!vosSet_) vosSet_ = std::make_unique<VosSet>(client_, this);
    return *vosSet_;
}

void MainForm::UnloadWindows() {
    if (vosSet_) vosSet_->SetVisible(false);
    hide();
}

void MainForm::showEvent(QShowEvent* event) {
    SpriteSurface::showEvent(event);
    if (shown_) return;
    shown_ = true;
    client_.rt.RunEntry([this] { Form_Resize(client_, *this); });
}

void MainForm::changeEvent(QEvent* event) {
    SpriteSurface::changeEvent(event);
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
