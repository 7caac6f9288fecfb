// The Score and Hero windows: their controls at the design's pixel places (they do not follow the table's
// scale), the drag by a press on the background, the close pictures and the Hero lists' row sync and
// double click.
#include "window/ResultForms.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <utility>

#include "actions/HeroRows.h"
#include "client/Client.h"
#include "platform/PictureSource.h"
#include "platform/WindowedControls.h"
#include "table/DesignPictures.h"

namespace tovrak {

namespace {

// The lists' background &H497195 and the labels' light yellow &H80FFFF, as RGB.
const QColor kListBack(0x95, 0x71, 0x49);
const QColor kNameYellow(0xFF, 0xFF, 0x80);

// The lowest byte is red: &H497195 gives red 0x95, green 0x71 and blue 0x49. The top byte is
// dropped, and the unsigned copy keeps the shifts free of a sign.
QColor FromBgr(std::int32_t bgr) {
    const auto v = static_cast<std::uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// "宋体" bold at a point size of a 96-dots-per-inch screen, in pixels; the CJK font stands in for the face.
QFont SongTi(qreal points) {
    QFont f(QStringLiteral("宋体"));
    f.setBold(true);
    // 9 points become 12 pixels, 10.5 become 14 and 12 become 16. Sizing in pixels keeps the text
    // fitted to the fixed pixel places whatever the screen's dots per inch; the floor of 1 is
    // there because Qt refuses a size of 0.
    f.setPixelSize(std::max(1, qRound(points * 96.0 / 72.0)));
    return f;
}

// A result window: frameless, owned by the table window, its background picture painted under the
// controls; a press that reaches it (on the background, or on a control that lets presses through) drags it.
class BoardWindow final : public QWidget {
public:
    BoardWindow(QWidget* owner, const QString& name, const QString& caption, const DesignPicture& background,
                std::function<QImage()> readPicture, std::function<void(QWidget&)> onPress)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
          readPicture_(std::move(readPicture)),
          onPress_(std::move(onPress)) {
        setObjectName(name);
        setWindowTitle(caption);
        setFixedSize(background.width, background.height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The boards are made as soon as the table fills them, long before one is shown; a board's picture
        // is as large as the rest of its window together, so it is read when first painted.
        if (readPicture_) background_ = std::exchange(readPicture_, nullptr)();
        QPainter p(this);
        if (background_.isNull())
            p.fillRect(rect(), QColor(60, 28, 12));
        else
            p.drawImage(rect(), background_);
    }
    // A QLabel ignores presses by default, so they travel up to this window, unless the label sets
    // WA_NoMousePropagation. That attribute on a child decides whether it can be used to drag the
    // board.
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        onPress_(*this);
    }

private:
    std::function<QImage()> readPicture_;
    QImage background_;
    std::function<void(QWidget&)> onPress_;
};

// A close picture: a click on it (press and release over it) runs its action; a press on it drags nothing.
class ClickPicture final : public QLabel {
public:
    ClickPicture(QWidget* parent, const QImage& picture, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        // Together with the accepted press below, this keeps a press on the picture from reaching
        // the board and starting a drag.
        setAttribute(Qt::WA_NoMousePropagation);
        setCursor(Qt::PointingHandCursor);
        setScaledContents(true);
        if (!picture.isNull()) setPixmap(QPixmap::fromImage(picture));
    }

protected:
    // Accepting the press makes this label receive the matching release, even when the pointer has
    // left it by then.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // The position is relative to the label, so a release outside its rectangle cancels the
        // click.
        if (rect().contains(event->position().toPoint())) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// A Hero list: after the list's own handling, a press syncs the rows and a double click shows that hand.
class HistoryList final : public QListWidget {
public:
    HistoryList(QWidget* parent, std::function<void()> onPress, std::function<void()> onDoubleClick)
        : QListWidget(parent), onPress_(std::move(onPress)), onDoubleClick_(std::move(onDoubleClick)) {}

protected:
    // The list handles the press first, so the selected row is already the new one when onPress_
    // reads it. Swapping the two lines would sync the other lists to the previous row.
    void mousePressEvent(QMouseEvent* event) override {
        QListWidget::mousePressEvent(event);
        onPress_();
    }
    // Qt delivers the first press of a double click as an ordinary press, so the rows have been
    // synced once before onDoubleClick_ runs.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListWidget::mouseDoubleClickEvent(event);
        onDoubleClick_();
    }

private:
    std::function<void()> onPress_;
    std::function<void()> onDoubleClick_;
};

// Shared set-up of the lists on both boards. Presses stay in the list instead of dragging the
// board, and each list gets a fixed row height, so lists of the same point size keep their rows
// level with each other.
void SetUpList(QListWidget& list, const QRect& place, qreal points, const QColor& text) {
    list.setGeometry(place);
    list.setAttribute(Qt::WA_NoMousePropagation);
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setUniformItemSizes(true);
    // A line wider than its list is cut at the edge, as a list box does, not shortened with an ellipsis.
    list.setTextElideMode(Qt::ElideNone);
    const QFont font = SongTi(points);
    list.setFont(font);
    // The row height is worked out from this font, sized in points and not bold, while the text is
    // drawn with the bold pixel-sized one above. Changing one of them does not change the other.
    QFont design(QStringLiteral("宋体"));
    design.setPointSizeF(points);
    list.setStyleSheet(QStringLiteral("QListWidget { border: none; background: %1; color: %2; }"
                                      "QListWidget::item { height: %3px; padding: 0px; margin: 0px; }")
                           .arg(kListBack.name(QColor::HexRgb), text.name(QColor::HexRgb))
                           .arg(static_cast<int>(ListRowHeight(design))));
}

void SetUpLabel(QLabel& label, const QRect& place, qreal points, const QColor& text, Qt::Alignment align) {
    label.setGeometry(place);
    label.setFont(SongTi(points));
    label.setAlignment(align);
    label.setAttribute(Qt::WA_TranslucentBackground);
    label.setStyleSheet(
        QStringLiteral("QLabel { background: transparent; color: %1; }").arg(text.name(QColor::HexRgb)));
}

// A new style sheet replaces the old one whole, so the transparent background has to be repeated
// along with the colour.
void SetLabelColour(QLabel& label, const QColor& text) {
    label.setStyleSheet(
        QStringLiteral("QLabel { background: transparent; color: %1; }").arg(text.name(QColor::HexRgb)));
}

// A name label whose width follows its text from its design left.
void SetAutoSizeText(QLabel& label, const QString& text) {
    label.setText(text);
    // Empty text measures 0, so the label keeps a width of 1 pixel. The left edge and height are
    // untouched and the label grows to the right; call this after the font is set, because the
    // width is measured with it.
    const int width = std::max(1, label.fontMetrics().horizontalAdvance(text));
    label.resize(width, label.height());
}

// A null picture empties the label, so a seat without an avatar does not keep the previous
// player's.
void ShowPicture(QLabel& label, const QImage& picture) {
    if (picture.isNull())
        label.clear();
    else
        label.setPixmap(QPixmap::fromImage(picture));
}

}  // namespace

// No window is made here: each board is built the first time Score() or Hero() is called. The
// mover is owned by this object and serves both boards.
ResultForms::ResultForms(Client& client, QWidget& owner, std::unique_ptr<WindowMover> mover)
    : client_(client), owner_(&owner), mover_(std::move(mover)) {}

// The boards' callbacks capture this object, so the windows must not outlive it. Deleting a window
// deletes its child controls too, and a board that was never loaded is a null pointer, which
// delete accepts.
ResultForms::~ResultForms() {
    delete score_.window.data();
    delete hero_.window.data();
}

ResultForms::ScoreControls& ResultForms::Score() {
    if (!score_.window) LoadScore();
    return score_;
}

ResultForms::HeroControls& ResultForms::Hero() {
    if (!hero_.window) LoadHero();
    return hero_;
}

void ResultForms::LoadScore() {
    PictureSource& pictures = *client_.pictureSource;
    auto* w = new BoardWindow(
        owner_.data(), QStringLiteral("Score"), QStringLiteral("战绩板"), DesignPictures::ScoreBoard,
        [this] { return client_.pictureSource->Picture(DesignPictures::ScoreBoard.name); },
        [this](QWidget& window) { mover_->StartMove(window); });
    // Everything tied to an earlier window is dropped before the new controls are made: the
    // control pointers, and the boxes, which wrap list widgets. Clearing the flag makes the new
    // window centre itself when it is first shown.
    score_ = ScoreControls{};
    score_.window = w;
    scoreBoxes_.clear();
    scoreShownOnce_ = false;
    const int lefts[4] = {11, 171, 335, 495};
    const int widths[4] = {152, 156, 152, 154};
    for (int k = 0; k < ScoreLists; ++k) {
        auto* list = new QListWidget(w);
        const int i = k % 4;
        // The column is k % 4. Lists below ScoreDetailLists are the tall black ones, from 102 down
        // to 430; the rest are the short red ones, starting at 440 under the same columns.
        const bool detail = k < ScoreDetailLists;
        list->setObjectName(QStringLiteral("State%1").arg(k));
        SetUpList(*list, QRect(lefts[i], detail ? 102 : 440, widths[i], detail ? 328 : 53), 9,
                  detail ? QColor(Qt::black) : QColor(Qt::red));
        score_.State[static_cast<std::size_t>(k)] = list;
        scoreBoxes_.emplace_back(*list);
    }
    for (int k = ScoreDetailLists; k < ScoreLists; ++k)
        scoreBoxes_[static_cast<std::size_t>(k)].SetForeColor(ColourRed);
    for (int i = 0; i < 4; ++i) {
        auto* tou = new QLabel(w);
        tou->setObjectName(QStringLiteral("Tou%1").arg(i));
        tou->setGeometry(64 + 160 * i, 35, 45, 41);
        tou->setScaledContents(true);
        // Unlike the avatars on the Hero board, these stop the press, so the window cannot be
        // dragged by them.
        tou->setAttribute(Qt::WA_NoMousePropagation);
        score_.Tou[static_cast<std::size_t>(i)] = tou;
        auto* id = new QLabel(w);
        id->setObjectName(QStringLiteral("ID%1").arg(i));
        // The width of 1 is a placeholder: SetAutoSizeText widens the label when a name is set.
        // The lefts are 83, 243, 403 and 563.
        SetUpLabel(*id, QRect(83 + 160 * i, 78, 1, 14), 10.5, kNameYellow, Qt::AlignCenter);
        id->setAttribute(Qt::WA_NoMousePropagation);
        score_.ID[static_cast<std::size_t>(i)] = id;
    }
    const DesignPicture closes[2] = {DesignPictures::CloseHide, DesignPictures::CloseCross};
    for (int i = 0; i < 2; ++i) {
        // Both pictures do the same thing, hiding the board. It is not destroyed, so its contents
        // and position are there when it is shown again.
        auto* close = new ClickPicture(w, pictures.Picture(closes[i].name), [this] { HideScore(); });
        close->setObjectName(QStringLiteral("Image1_%1").arg(i));
        close->setGeometry(618 + 22 * i, 8, 18, 18);
        score_.Image1[static_cast<std::size_t>(i)] = close;
    }
}

void ResultForms::LoadHero() {
    PictureSource& pictures = *client_.pictureSource;
    auto* w = new BoardWindow(
        owner_.data(), QStringLiteral("Hero"), QStringLiteral("英雄榜"), DesignPictures::HeroBoard,
        [this] { return client_.pictureSource->Picture(DesignPictures::HeroBoard.name); },
        [this](QWidget& window) { mover_->StartMove(window); });
    // Stale control pointers and grade boxes go first, as in LoadScore; numBox_ is replaced by its
    // emplace below.
    hero_ = HeroControls{};
    hero_.window = w;
    gradeBoxes_.clear();
    // Makes the press handler for one list. The list number is captured by value because the
    // parameter is gone by the time of a click; it tells SyncHeroRows which list the others have
    // to follow.
    auto press = [this](int list) {
        return [this, list] {
            client_.rt.RunEntry([&] { IgnoringErrors([&] { SyncHeroRows(*this, list); }); });
        };
    };
    // The same pattern for the double click, with the list number telling ShowHandOfRow where to
    // look for the chosen row. An error in either handler is swallowed, so a click that finds no
    // usable row leaves the board open.
    auto doubleClick = [this](int list) {
        return [this, list] {
            client_.rt.RunEntry([&] { IgnoringErrors([&] { ShowHandOfRow(client_.rt, *this, list); }); });
        };
    };
    auto* num = new HistoryList(w, press(HeroNumList), doubleClick(HeroNumList));
    num->setObjectName(QStringLiteral("Num"));
    SetUpList(*num, QRect(13, 95, 120, 315), 10.5, Qt::black);
    hero_.Num = num;
    numBox_.emplace(*num);
    // The places are tables, not a formula, because the columns are uneven: the lists' lefts are
    // 128, 130 and 134 pixels apart. Each table is indexed by seat.
    const int lefts[4] = {141, 269, 399, 533};
    const int widths[4] = {122, 122, 126, 120};
    const int totalLefts[4] = {144, 272, 400, 536};
    const int totalWidths[4] = {113, 113, 121, 113};
    const int avatarLefts[4] = {176, 305, 435, 568};
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<std::size_t>(i);
        auto* grade = new HistoryList(w, press(i), doubleClick(i));
        grade->setObjectName(QStringLiteral("Grade%1").arg(i));
        SetUpList(*grade, QRect(lefts[i], 95, widths[i], 315), 10.5, Qt::black);
        hero_.Grade[u] = grade;
        gradeBoxes_.emplace_back(*grade);
        auto* total = new QLabel(w);
        total->setObjectName(QStringLiteral("sumScore%1").arg(i));
        SetUpLabel(*total, QRect(totalLefts[i], 424, totalWidths[i], 41), 12, Qt::red, Qt::AlignCenter);
        // The totals stop a press, whereas the avatars and names made next let it through.
        total->setAttribute(Qt::WA_NoMousePropagation);
        hero_.sumScore[u] = total;
        // Presses on the avatars and names drag the window: they let the press through to it.
        auto* tou = new QLabel(w);
        tou->setObjectName(QStringLiteral("Tou%1").arg(i));
        tou->setGeometry(avatarLefts[i], 35, 41, 38);
        tou->setScaledContents(true);
        hero_.Tou[u] = tou;
        auto* id = new QLabel(w);
        id->setObjectName(QStringLiteral("ID%1").arg(i));
        SetUpLabel(*id, QRect(avatarLefts[i], 72, 1, 14), 10.5, kNameYellow, Qt::AlignCenter);
        SetAutoSizeText(*id, QStringLiteral("玩家%1").arg(i));
        hero_.ID[u] = id;
    }
    const DesignPicture closes[2] = {DesignPictures::CloseHide, DesignPictures::CloseCross};
    for (int i = 0; i < 2; ++i) {
        auto* close = new ClickPicture(w, pictures.Picture(closes[i].name), [this] { HideHero(); });
        close->setObjectName(QStringLiteral("Image1_%1").arg(i));
        close->setGeometry(618 + 22 * i, 8, 18, 18);
        hero_.Image1[static_cast<std::size_t>(i)] = close;
    }

    // Form_Load: centred over the table picture where the table window stands now, each history list
    // scrolled to its end.
    const QRect pic1 = client_.controls.Pic1Window.PixelRect(TwipsPerPixel);
    const QPoint table = owner_ ? owner_->pos() : QPoint();
    // For example, a picture 800 wide at left 10, in a table window at x 100, puts a board 660
    // wide at 70 + 10 + 100 = 180. This runs at load, so later shows keep the place the player
    // dragged it to.
    w->move((pic1.width() - w->width()) / 2 + pic1.left() + table.x(),
            (pic1.height() - w->height()) / 2 + pic1.top() + table.y());
    for (ListWidgetBox& grade : gradeBoxes_)
        if (grade.ListCount() > 0) grade.SetTopIndex(grade.ListCount() - 1);
}

// Showing a window that is already visible changes nothing, so raise() is what brings a covered
// board back to the front.
void ResultForms::ShowOwned(QWidget& window) {
    window.show();
    window.raise();
}

// Tags are kept apart from the controls, so setting or reading one does not build the Score
// window. A negative seat turns into a huge index and fails the range check in at().
void ResultForms::SetScoreAvatarTag(int seat, const QString& tag) {
    avatarTags_.at(static_cast<std::size_t>(seat)) = tag;
}

QString ResultForms::ScoreAvatarTag(int seat) const {
    return avatarTags_.at(static_cast<std::size_t>(seat));
}

// An id of 0 or less means no avatar and clears the label without asking the picture source.
void ResultForms::SetScoreAvatar(int seat, int pictureId) {
    QLabel& tou = *Score().Tou.at(static_cast<std::size_t>(seat));
    ShowPicture(tou, pictureId > 0 ? client_.pictureSource->Picture(pictureId) : QImage());
}

void ResultForms::SetScoreName(int seat, const QString& name) {
    SetAutoSizeText(*Score().ID.at(static_cast<std::size_t>(seat)), name);
}

// The colour comes with red in its lowest byte, so 0x0000FF is red; FromBgr turns it round.
void ResultForms::SetScoreNameColour(int seat, std::int32_t colour) {
    SetLabelColour(*Score().ID.at(static_cast<std::size_t>(seat)), FromBgr(colour));
}

ListBox& ResultForms::ScoreState(int k) {
    // Called for its effect: it fills scoreBoxes_ when the board is not loaded yet. The returned
    // reference holds until the board is loaded again, which clears the boxes.
    Score();
    return scoreBoxes_.at(static_cast<std::size_t>(k));
}

void ResultForms::ShowScore() {
    QWidget& w = *Score().window;
    if (!scoreShownOnce_) {
        // Centred over the table window the first time it shows; where the player drags it afterwards.
        scoreShownOnce_ = true;
        if (owner_) {
            // frameGeometry includes the title bar and borders, so the board is centred on the
            // whole window. With a table 1000 wide at left 50 and a board 660 wide, the left is 50
            // + 170 = 220.
            const QRect table = owner_->frameGeometry();
            w.move(table.left() + (table.width() - w.width()) / 2,
                   table.top() + (table.height() - w.height()) / 2);
        }
    }
    ShowOwned(w);
}

void ResultForms::HideScore() {
    Score().window->hide();
}

// Tests the pointer instead of calling Score(), so asking about a board that was never loaded
// answers false and builds nothing.
bool ResultForms::ScoreVisible() const {
    return score_.window && score_.window->isVisible();
}

void ResultForms::SetHeroPlayer(int seat, const QString& nickname, int avatarPictureId) {
    HeroControls& h = Hero();
    const auto u = static_cast<std::size_t>(seat);
    SetAutoSizeText(*h.ID.at(u), nickname);
    ShowPicture(*h.Tou.at(u),
                avatarPictureId > 0 ? client_.pictureSource->Picture(avatarPictureId) : QImage());
}

ListBox& ResultForms::HeroNum() {
    // Needed before the dereference, since numBox_ holds no value until LoadHero has run.
    Hero();
    return *numBox_;
}

ListBox& ResultForms::HeroGrade(int seat) {
    Hero();
    return gradeBoxes_.at(static_cast<std::size_t>(seat));
}

void ResultForms::SetHeroTotal(int seat, const QString& text) {
    Hero().sumScore.at(static_cast<std::size_t>(seat))->setText(text);
}

void ResultForms::ShowHero() {
    ShowOwned(*Hero().window);
}

void ResultForms::HideHero() {
    Hero().window->hide();
}

bool ResultForms::HeroVisible() const {
    return hero_.window && hero_.window->isVisible();
}

// Empties both boards when the table is left, but keeps the windows for the next one. A board that
// is not loaded is skipped, not built just to be cleared, and scoreShownOnce_ stays set, so the
// Score board reappears where it was.
void ResultForms::ClearForLeave() {
    avatarTags_ = {};
    if (score_.window) {
        for (int seat = 0; seat < 4; ++seat) {
            const auto u = static_cast<std::size_t>(seat);
            ShowPicture(*score_.Tou[u], QImage());
            SetAutoSizeText(*score_.ID[u], QString());
            // Undoes any colour given through SetScoreNameColour, so the next table's names start
            // out green.
            SetLabelColour(*score_.ID[u], FromBgr(ColourGreen));
        }
        // Clears the rows in the widgets themselves; the boxes around them stay valid, because the
        // widgets are not deleted.
        for (QListWidget* list : score_.State) list->clear();
        score_.window->hide();
    }
    if (hero_.window) {
        for (int seat = 0; seat < 4; ++seat) {
            const auto u = static_cast<std::size_t>(seat);
            ShowPicture(*hero_.Tou[u], QImage());
            SetAutoSizeText(*hero_.ID[u], QString());
            hero_.Grade[u]->clear();
            hero_.sumScore[u]->clear();
        }
        hero_.Num->clear();
        hero_.window->hide();
    }
}

void ResultForms::SetScorePlayer(int seat, const QString& nickname, int avatarPictureId) {
    SetScoreName(seat, nickname);
    SetScoreAvatar(seat, avatarPictureId);
}

// Makes the avatar label itself visible. While the board is hidden nothing appears yet, and the
// label comes up with the board.
void ResultForms::ShowHeroAvatar(int seat) {
    Hero().Tou.at(static_cast<std::size_t>(seat))->show();
}

}  // namespace tovrak
