// The chat log and quick-phrase windows, and the table's chat box wired to the chat input.
#include "window/ChatWindows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "chat/ChatFilter.h"
#include "chat/ChatInput.h"
#include "chat/PhraseFile.h"
#include "client/Client.h"
#include "table/DesignPictures.h"
#include "window/ListWidgetBox.h"

namespace tovrak {

namespace {

// Builds two fixed-size tool windows the first time something needs them and keeps them
// afterwards, so showing, hiding and placing act on the same window and its lists. Callers reach
// the lists through ListBox adapters that are made together with the window, which is why those
// accessors load the window first, while the plain queries answer for a window not yet built
// without building it. Keys, clicks and text changes go from Qt through event filters and
// callbacks into the client's handlers, run as entry points by c.rt.RunEntry; focus changes in the
// chat box call their handlers directly. Positions cross the class boundary in twips and are
// converted to pixels here.
constexpr int TalkWidth = DesignPictures::ChatLog.width, TalkHeight = DesignPictures::ChatLog.height;
constexpr int HuifuWidth = DesignPictures::QuickPhrases.width,
              HuifuHeight = DesignPictures::QuickPhrases.height;

// A label that runs its handler on a click, as the windows' close labels do.
class ClickLabel final : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt keeps sending the mouse to the pressed label until release, so the rect test lets a
        // user cancel by dragging off before letting go.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// A small tool window of fixed size over its background picture (a plain jade gradient when the picture is
// missing).
QWidget* NewChatWindow(QWidget* owner, const QString& caption, int width, int height,
                       const QImage& background) {
    // Qt::Tool makes this a window of its own although it has a parent; the parent still destroys
    // it along with its other children.
    auto* w = new QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint);
    w->setWindowTitle(caption);
    w->setFixedSize(width, height);
    QPalette p = w->palette();
    if (!background.isNull()) {
        // The picture becomes a texture, not a scaled image: one smaller than the window would
        // repeat and one larger would be cut off.
        p.setBrush(QPalette::Window, QBrush(background));
    } else {
        QLinearGradient g(0, 0, 0, height);
        g.setColorAt(0, QColor(0x2f, 0x5d, 0x3a));
        g.setColorAt(1, QColor(0x17, 0x33, 0x1f));
        p.setBrush(QPalette::Window, g);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return w;
}

QListWidget* NewList(QWidget* parent, int x, int y, int width, int height) {
    auto* l = new QListWidget(parent);
    l->setGeometry(x, y, width, height);
    l->setStyleSheet(
        QStringLiteral("QListWidget { background: #f4f1e4; color: #202020; border: 1px solid #6b8e6f; }"));
    return l;
}

QLabel* NewCloseLabel(QWidget* parent, int x, int y, std::function<void()> onClick) {
    auto* l = new ClickLabel(QStringLiteral("关闭"), parent, std::move(onClick));
    l->setGeometry(x, y, 36, 16);
    l->setStyleSheet(QStringLiteral("QLabel { color: #f0e6b0; }"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Text1's keys for the Alt-then-C latch: Alt 18, C 67, any other key breaks it.
class Text1KeyFilter final : public QObject {
public:
    Text1KeyFilter(Client& c, QObject* parent) : QObject(parent), c_(c) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            const int code = key == Qt::Key_Alt ? KeyCodeAlt : key == Qt::Key_C ? KeyCodeC : 0;
            // Other keys are reported too, as 0, because the latch must hear of them to break.
            c_.rt.RunEntry([this, code] { Text1_KeyDown(c_, code); });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    Client& c_;
};

}  // namespace

ChatWindows::ChatWindows(Client& c, QWidget& owner)
    : c_(c),
      owner_(&owner),
      bubbles_(
          c,
          [this] {
              // A callback rather than a fixed point, so every call reads where the table window
              // is at that moment, in the twips of TableFrame.
              const ChatWindowFrame f = TableFrame();
              return QPoint(f.formLeft, f.formTop);
          },
          OpenQtShapedWindow) {}

ChatWindows::~ChatWindows() {
    // Either pointer is null if its window was never built or went with the owner, and deleting
    // null does nothing.
    delete talk_.data();
    delete huifu_.data();
}

QString ChatWindows::FilterChat(const QString& text) {
    // The namespace qualifier is needed: a bare FilterChat would find this member and recurse
    // without end.
    return tovrak::FilterChat(text);
}

QWidget& ChatWindows::Talk() {
    if (!talk_) LoadTalk();
    return *talk_;
}

QWidget& ChatWindows::Huifu() {
    if (!huifu_) LoadHuifu();
    return *huifu_;
}

void ChatWindows::LoadTalk() {
    talk_ = NewChatWindow(owner_, QStringLiteral("聊天"), TalkWidth, TalkHeight,
                          c_.pictureSource->Picture(QString::fromLatin1(DesignPictures::ChatLog.name)));
    // The list stops 26 pixels above the bottom to leave a strip for the close label. In a window
    // 200 high the list covers 8 to 174 and the label 178 to 194.
    text1_ = NewList(talk_, 8, 8, TalkWidth - 16, TalkHeight - 34);
    // Every line of the log is one line of text, so its rows are measured once rather than each time a line
    // comes in.
    text1_->setUniformItemSizes(true);
    // The list is the filter's parent, so the filter lives exactly as long as the list it watches.
    text1_->installEventFilter(new Text1KeyFilter(c_, text1_));
    talkBox_ = std::make_unique<ListWidgetBox>(*text1_);
    NewCloseLabel(talk_, TalkWidth - 46, TalkHeight - 22, [this] { talk_->hide(); });
    // Over the table, at 0.66 of the table window's height and 0.3 of its width.
    if (owner_)
        talk_->move(static_cast<int>(0.3 * owner_->width()), static_cast<int>(0.66 * owner_->height()));
}

void ChatWindows::LoadHuifu() {
    huifu_ = NewChatWindow(owner_, QString(), HuifuWidth, HuifuHeight,
                           c_.pictureSource->Picture(QString::fromLatin1(DesignPictures::QuickPhrases.name)));
    list1_ = NewList(huifu_, 8, 8, HuifuWidth - 16, HuifuHeight - 34);
    list2_ = NewList(huifu_, 8, 8, HuifuWidth - 16, HuifuHeight - 34);
    list1Box_ = std::make_unique<ListWidgetBox>(*list1_);
    list2Box_ = std::make_unique<ListWidgetBox>(*list2_);
    // Both lists occupy the same rectangle, so one has to be hidden; list 1 is the one shown at
    // first.
    list2_->hide();
    NewCloseLabel(huifu_, HuifuWidth - 46, HuifuHeight - 22, [this] { huifu_->hide(); });
    for (int list : {1, 2}) {
        QListWidget* l = list == 1 ? list1_ : list2_;
        // The list number is captured by value, so each connection keeps its own; huifu_ as
        // context ends the connection with the window.
        QObject::connect(l, &QListWidget::itemDoubleClicked, huifu_, [this, list](QListWidgetItem*) {
            c_.rt.RunEntry([this, list] { SendQuickPhrase(c_, list); });
        });
    }
    LoadPhraseLists(c_.rt.programFolder, *list1Box_, *list2Box_);
}

ListBox& ChatWindows::TalkList() {
    // Called for its side effect: talkBox_ exists only after LoadTalk has run.
    Talk();
    return *talkBox_;
}

bool ChatWindows::TalkVisible() const {
    return talk_ && talk_->isVisible();
}

void ChatWindows::SetTalkVisible(bool on) {
    // Hiding a window that was never built must not build it.
    if (!on && !talk_) return;
    Talk().setVisible(on);
}

ChatWindowFrame ChatWindows::TableFrame() const {
    ChatWindowFrame f;
    if (owner_) {
        const QRect r = owner_->frameGeometry();
        f.formLeft = static_cast<int>(r.left() * TwipsPerPixel);
        f.formTop = static_cast<int>(r.top() * TwipsPerPixel);
        f.formWidth = static_cast<int>(r.width() * TwipsPerPixel);
        f.formHeight = static_cast<int>(r.height() * TwipsPerPixel);
    }
    const WindowedControl& pic1 = c_.controls.Pic1Window;
    // The control's own values are only truncated to int, not scaled by TwipsPerPixel as the
    // window's pixels are above.
    f.pic1Left = static_cast<int>(pic1.Left());
    f.pic1Top = static_cast<int>(pic1.Top());
    f.pic1Width = static_cast<int>(pic1.Width());
    f.pic1Height = static_cast<int>(pic1.Height());
    return f;
}

void ChatWindows::PlaceTalk(int left, int top) {
    // The reverse of the conversion in TableFrame, rounded to the nearest pixel. Placing builds
    // the window if necessary but does not show it.
    Talk().move(qRound(left / TwipsPerPixel), qRound(top / TwipsPerPixel));
}

ListBox& ChatWindows::PhraseList(int list) {
    Huifu();
    // Any number other than 2 means list 1, here and in the other methods that take a list.
    return list == 2 ? *list2Box_ : *list1Box_;
}

int ChatWindows::PhraseListIndex(int list) const {
    const QListWidget* l = list == 2 ? list2_.data() : list1_.data();
    // Goes by the selection, not the current row, since a list can have a current item with
    // nothing selected. No window or no selection gives -1.
    if (!l || l->selectedItems().isEmpty()) return -1;
    return l->row(l->selectedItems().first());
}

bool ChatWindows::HuifuVisible() const {
    return huifu_ && huifu_->isVisible();
}

int ChatWindows::HuifuShownList() const {
    // isHidden reads the list's own flag; isVisible would be false for both lists while the window
    // is hidden. Before the window is built the answer is 1.
    return list2_ && !list2_->isHidden() ? 2 : 1;
}

void ChatWindows::ShowPhraseList(int list) {
    Huifu();
    list1_->setVisible(list != 2);
    list2_->setVisible(list == 2);
}

void ChatWindows::SetHuifuVisible(bool on) {
    if (!on && !huifu_) return;
    Huifu().setVisible(on);
}

void ChatWindows::PlaceHuifu(int left, int top) {
    Huifu().move(qRound(left / TwipsPerPixel), qRound(top / TwipsPerPixel));
}

// The chat box's keys: Enter 13, Backspace 8, a character its code; each before the box handles it.
class ChatKeyFilter final : public QObject {
public:
    explicit ChatKeyFilter(Client& c) : c_(c) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            int code = 0;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                code = KeyEnter;
            } else if (k->key() == Qt::Key_Backspace) {
                code = KeyBackspace;
            } else if (!k->text().isEmpty()) {
                // The first UTF-16 unit of the typed text, so "a" gives 97 and "A" gives 65.
                code = k->text().at(0).unicode();
            }
            // Keys without text, such as the arrows or Shift, leave the code at 0 and are not
            // reported. The box has not yet taken the key, so its text is still the old one when
            // Chat_KeyPress runs.
            if (code != 0) c_.rt.RunEntry([this, code] { Chat_KeyPress(c_, code); });
        } else if (e->type() == QEvent::FocusIn) {
            Chat_GotFocus(c_.chatInput);
        } else if (e->type() == QEvent::FocusOut) {
            Chat_LostFocus(c_.chatInput);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    Client& c_;
};

LineEditChatBox::LineEditChatBox(Client& c, QLineEdit& edit)
    : edit_(&edit), filter_(std::make_unique<ChatKeyFilter>(c)) {
    edit.installEventFilter(filter_.get());
    // The filter is the connection's context, so destroying this object also ends the text
    // notifications, even if the line edit lives on.
    QObject::connect(&edit, &QLineEdit::textChanged, filter_.get(),
                     [&c] { c.rt.RunEntry([&c] { Chat_Change(c); }); });
}

LineEditChatBox::~LineEditChatBox() {
    if (edit_) edit_->removeEventFilter(filter_.get());
}

QString LineEditChatBox::Text() const {
    return edit_ ? edit_->text() : QString();
}

void LineEditChatBox::SetText(const QString& text) {
    // textChanged also fires for text set by the program, so a call that alters the text runs
    // Chat_Change before it returns.
    if (edit_) edit_->setText(text);
}

int LineEditChatBox::SelStart() const {
    return edit_ ? edit_->cursorPosition() : 0;
}

void LineEditChatBox::SetSelStart(int position) {
    if (edit_) edit_->setCursorPosition(position);
}

void LineEditChatBox::SetFocus() {
    if (edit_) edit_->setFocus();
}

void InstallChatWindows(Client& c, QWidget& owner, QLineEdit& chatBox) {
    c.chat = std::make_unique<ChatWindows>(c, owner);
    c.chatBox = std::make_unique<LineEditChatBox>(c, chatBox);
    // The handlers hold the client by reference, so it must outlive any click. The numbers 1 and 2
    // tell the shared toggle handler which of the two pictures was clicked.
    c.controls.imgword1.Events().Click = [&c](int) { c.rt.RunEntry([&c] { PhraseToggle_Click(c, 1); }); };
    c.controls.imgword2.Events().Click = [&c](int) { c.rt.RunEntry([&c] { PhraseToggle_Click(c, 2); }); };
    c.controls.Lbchat.Events().Click = [&c](int) { c.rt.RunEntry([&c] { Lbchat_Click(c); }); };
}

}  // namespace tovrak
