// The three dialogs as Qt tool windows: their faces and buttons are the generated pictures, their clicks run
// the leave and stay sequences of ExitDialogs, and the rules window shows "rule.ini".
#include "window/DialogForms.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "client/Client.h"
#include "platform/PictureSource.h"
#include "table/DesignPictures.h"
#include "window/ExitDialogs.h"

namespace tovrak {

namespace {

constexpr int OkPictureId = 606;
constexpr int CancelPictureId = 607;
constexpr int RulesCloseId = 550;
constexpr int RulesCloseHoverId = 551;
constexpr float TwipsAPixel = 15;

QRect TwipsRect(int left, int top, int width, int height) {
    return {qRound(left / TwipsAPixel), qRound(top / TwipsAPixel), qRound(width / TwipsAPixel),
            qRound(height / TwipsAPixel)};
}

QImage Named(Client& c, const DesignPicture& d) {
    return c.pictureSource->Picture(QString::fromLatin1(d.name));
}

// A dialog: frameless, owned by the table window, its face painted under its controls.
class DialogWindow final : public QWidget {
public:
    DialogWindow(QWidget* owner, const QString& name, const QString& caption, QSize size)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
        setObjectName(name);
        setWindowTitle(caption);
        setFixedSize(size);
    }
    void SetFace(const QImage& face) {
        face_ = face;
        update();
    }
    std::function<void()> onPress;
    std::function<void()> onMove;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (face_.isNull())
            p.fillRect(rect(), QColor(60, 28, 12));
        else
            p.drawImage(rect(), face_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (onPress) onPress();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (onMove) onMove();
    }

private:
    QImage face_;
};

// A picture that runs its action on a click (press and release over it), with the hand pointer.
class PictureButton final : public QLabel {
public:
    PictureButton(QWidget* parent, const QString& name, const QImage& picture, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setObjectName(name);
        setAttribute(Qt::WA_NoMousePropagation);
        setCursor(Qt::PointingHandCursor);
        setScaledContents(true);
        SetPicture(picture);
    }
    void SetPicture(const QImage& picture) {
        if (!picture.isNull()) setPixmap(QPixmap::fromImage(picture));
    }
    std::function<void()> onMove;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (rect().contains(event->position().toPoint())) onClick_();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (onMove) onMove();
    }

private:
    std::function<void()> onClick_;
};

QLabel* PictureLabel(QWidget* parent, const QString& name, const QImage& picture, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setScaledContents(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!picture.isNull()) label->setPixmap(QPixmap::fromImage(picture));
    return label;
}

}  // namespace

DialogForms::DialogForms(Client& c, QWidget& owner) : c_(c), owner_(&owner) {}

DialogForms::~DialogForms() {
    delete exit_.data();
    delete otherExit_.data();
    delete rules_.data();
}

// frmExit: 320 x 182 with the question, the warning while a hand runs, and 确定 / 取消. Both buttons do
// nothing while the exit sequence runs; the sequence removes the dialog itself.
void DialogForms::LoadExit() {
    const ExitDialogLook look = ExitDialogLoad(c_);
    auto* dialog = new DialogWindow(owner_, QStringLiteral("frmExit"), QStringLiteral("退出"),
                                    QSize(DesignPictures::ExitBoard.width, DesignPictures::ExitBoard.height));
    // The re-seating banner's dialog has no background picture.
    if (look.background) dialog->SetFace(Named(c_, DesignPictures::ExitBoard));
    PictureLabel(dialog, QStringLiteral("Label1"), Named(c_, DesignPictures::ExitQuestion),
                 TwipsRect(720, 840, 2925, 540));
    exitWarning_ = PictureLabel(dialog, QStringLiteral("Label2"), Named(c_, DesignPictures::ExitWarning),
                                TwipsRect(240, 240, 4290, 660));
    exitWarning_->setVisible(look.warning);
    auto* ok = new PictureButton(
        dialog, QStringLiteral("pbCloseMe"), c_.pictureSource->Picture(OkPictureId),
        [this] { c_.rt.RunEntry([this] { ExitDialog_pbCloseMe_Click(c_, [this] { UnloadExit(); }); }); });
    ok->setGeometry(QRect(QPoint(48, 112), QSize(70, 37)));
    auto* cancel = new PictureButton(dialog, QStringLiteral("pbCancel"),
                                     c_.pictureSource->Picture(CancelPictureId), [this] {
                                         if (!ExitSequenceRunning(c_)) UnloadExit();
                                     });
    cancel->setGeometry(QRect(QPoint(184, 112), QSize(70, 37)));
    exit_ = dialog;
}

bool DialogForms::ExitVisible() const {
    return exit_ && exit_->isVisible();
}

void DialogForms::ShowExit() {
    if (!exit_) LoadExit();
    exitWarning_->setVisible(warning_);
    // Left to the window manager, a dialog never placed could open anywhere on the screen, away from the
    // table; it opens centred on the table window, as the exit button places it.
    if (!exitPlaced_ && owner_) {
        const QRect table = owner_->geometry();
        MoveExit({table.left() + (table.width() - exit_->width()) / 2,
                  table.top() + (table.height() - exit_->height()) / 2});
    }
    exit_->move(exitPlace_);
    exit_->show();
    exit_->raise();
}

void DialogForms::KeepExitPlace() {
    // Where the player dragged it, so the next dialog opens there.
    if (exit_ && exit_->isVisible()) exitPlace_ = exit_->pos();
}

void DialogForms::HideExit() {
    if (!exit_) return;
    KeepExitPlace();
    exit_->hide();
}

void DialogForms::UnloadExit() {
    if (!exit_) return;
    KeepExitPlace();
    exit_->hide();
    exit_->deleteLater();
    exit_ = nullptr;
    exitWarning_ = nullptr;
}

QRect DialogForms::ExitGeometry() const {
    if (exit_) return exit_->geometry();
    return {exitPlace_, QSize(DesignPictures::ExitBoard.width, DesignPictures::ExitBoard.height)};
}

void DialogForms::MoveExit(QPoint topLeft) {
    exitPlace_ = topLeft;
    exitPlaced_ = true;
    if (exit_) exit_->move(topLeft);
}

void DialogForms::SetExitWarning(bool shown) {
    warning_ = shown;
    if (exitWarning_) exitWarning_->setVisible(shown);
}

// frmOtherExit: 320 x 180, the text centred in light yellow over 返回大厅 and 查看牌局; both unload it.
void DialogForms::LoadOtherExit() {
    auto* dialog =
        new DialogWindow(owner_, QStringLiteral("frmOtherExit"), QStringLiteral("退出"),
                         QSize(DesignPictures::OtherExitBoard.width, DesignPictures::OtherExitBoard.height));
    dialog->SetFace(Named(c_, DesignPictures::OtherExitBoard));
    otherExitLabel_ = new QLabel(dialog);
    otherExitLabel_->setObjectName(QStringLiteral("Label1"));
    otherExitLabel_->setGeometry(TwipsRect(465, 600, 3885, 285));
    otherExitLabel_->setAlignment(Qt::AlignCenter);
    otherExitLabel_->setStyleSheet(QStringLiteral("color: rgb(255, 255, 192); background: transparent;"));
    const auto unload = [this] {
        if (!otherExit_) return;
        otherExit_->hide();
        otherExit_->deleteLater();
        otherExit_ = nullptr;
    };
    auto* ok =
        new PictureButton(dialog, QStringLiteral("imgOK"), Named(c_, DesignPictures::OtherExitLobby),
                          [this, unload] { c_.rt.RunEntry([&] { OtherExit_imgOK_Click(c_, unload); }); });
    ok->setGeometry(QRect(TwipsRect(1140, 1860, 0, 0).topLeft(), QSize(70, 30)));
    auto* stay =
        new PictureButton(dialog, QStringLiteral("imgCancel"), Named(c_, DesignPictures::OtherExitStay),
                          [this, unload] { c_.rt.RunEntry([&] { OtherExit_imgCancel_Click(c_, unload); }); });
    stay->setGeometry(QRect(TwipsRect(2700, 1860, 0, 0).topLeft(), QSize(70, 30)));
    otherExit_ = dialog;
}

void DialogForms::ShowOtherExit(const QString& text) {
    if (!otherExit_) LoadOtherExit();
    otherExitLabel_->setText(text);
    otherExit_->show();
    otherExit_->raise();
}

void DialogForms::HideOtherExit() {
    if (otherExit_) otherExit_->hide();
}

// FrmRule: the face with its banner, the rules text read at load, the close image with its hover; a click
// anywhere hides the window.
void DialogForms::LoadRules() {
    auto* window = new DialogWindow(owner_, QStringLiteral("FrmRule"), QStringLiteral("规则"),
                                    TwipsRect(0, 0, 5175, 8055).size());
    window->SetFace(Named(c_, DesignPictures::RulesFace));
    window->setMouseTracking(true);
    auto* info = new QLabel(window);
    info->setObjectName(QStringLiteral("LblInfo"));
    info->setGeometry(TwipsRect(240, 960, 4695, 6855));
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setWordWrap(true);
    info->setStyleSheet(QStringLiteral("color: #3a2410; background: transparent;"));
    info->setAttribute(Qt::WA_TransparentForMouseEvents);
    info->setText(ReadRulesFile(RulesFilePath(c_)));
    const auto hide = [this] {
        if (rules_) rules_->hide();
    };
    auto* close =
        new PictureButton(window, QStringLiteral("ImgClose"), c_.pictureSource->Picture(RulesCloseId), hide);
    close->setGeometry(315, 10, 21, 21);
    close->setProperty("Tag", QStringLiteral("0"));
    close->setMouseTracking(true);
    // The tag keeps each picture from being loaded again on every move.
    close->onMove = [this, close] {
        if (close->property("Tag").toString() != QStringLiteral("0")) return;
        close->SetPicture(c_.pictureSource->Picture(RulesCloseHoverId));
        close->setProperty("Tag", QStringLiteral("1"));
    };
    window->onMove = [this, close] {
        if (close->property("Tag").toString() != QStringLiteral("1")) return;
        close->SetPicture(c_.pictureSource->Picture(RulesCloseId));
        close->setProperty("Tag", QStringLiteral("0"));
    };
    window->onPress = hide;
    rules_ = window;
}

QWidget& DialogForms::Rules() {
    if (!rules_) LoadRules();
    return *rules_;
}

bool DialogForms::RulesVisible() const {
    return rules_ && rules_->isVisible();
}

void DialogForms::SetRulesVisible(bool on) {
    if (!on && !rules_) return;
    QWidget& w = Rules();
    w.setVisible(on);
    if (on) w.raise();
}

QRect DialogForms::RulesGeometry() const {
    if (rules_) return rules_->geometry();
    return {QPoint(), TwipsRect(0, 0, 5175, 8055).size()};
}

void DialogForms::MoveRules(QPoint topLeft) {
    Rules().move(topLeft);
}

}  // namespace tovrak
