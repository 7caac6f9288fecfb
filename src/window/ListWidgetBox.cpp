// The ListBox surface over a QListWidget, and the top row a hidden list takes when it is shown.
#include "window/ListWidgetBox.h"

#include <QEvent>
#include <QListWidget>
#include <algorithm>

namespace tovrak {

// The row a hidden list is to show at its top once it is shown. Scrolling lays the list out, every row of it,
// and a hidden list would be laid out again for each line written into it; so the scroll waits for the show.
// It belongs to the list, so every box over the same list shares it.
class PendingTopRow final : public QObject {
public:
    explicit PendingTopRow(QListWidget& list) : QObject(&list), list_(list) {
        setObjectName(QString::fromLatin1(Name));
        list.installEventFilter(this);
    }

    static PendingTopRow& Of(QListWidget& list) {
        for (QObject* child : list.children())
            if (child->objectName() == QLatin1String(Name))
                if (auto* pending = dynamic_cast<PendingTopRow*>(child)) return *pending;
        return *new PendingTopRow(list);
    }

    void Set(int row) { row_ = row; }
    void Drop() { row_ = -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &list_ && e->type() == QEvent::Show && row_ >= 0) {
            // Lines may have gone since: the row is kept within the list.
            const int row = std::min(row_, list_.count() - 1);
            row_ = -1;
            if (row >= 0) list_.scrollToItem(list_.item(row), QAbstractItemView::PositionAtTop);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    static constexpr const char* Name = "tovrak-pending-top-row";
    QListWidget& list_;
    int row_ = -1;
};

namespace {

QColor FromBgr(std::int32_t bgr) {
    const auto v = static_cast<std::uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace

ListWidgetBox::ListWidgetBox(QListWidget& list) : list_(&list), pendingTop_(&PendingTopRow::Of(list)) {}

QListWidgetItem* ListWidgetBox::NewItem(const QString& line) const {
    auto* item = new QListWidgetItem(ListLine(line));
    if (foreColor_) item->setForeground(FromBgr(*foreColor_));
    return item;
}

void ListWidgetBox::AddItem(const QString& line) {
    if (list_) list_->addItem(NewItem(line));
}

void ListWidgetBox::InsertItem(const QString& line, int index) {
    if (list_ && index >= 0 && index <= list_->count()) list_->insertItem(index, NewItem(line));
}

void ListWidgetBox::RemoveItem(int index) {
    if (list_ && index >= 0 && index < list_->count()) delete list_->takeItem(index);
}

void ListWidgetBox::SetList(int index, const QString& line) {
    if (QListWidgetItem* item = list_ ? list_->item(index) : nullptr) item->setText(ListLine(line));
}

void ListWidgetBox::Clear() {
    if (list_) list_->clear();
    if (pendingTop_) pendingTop_->Drop();
}

int ListWidgetBox::ListCount() const {
    return list_ ? list_->count() : 0;
}

QString ListWidgetBox::List(int index) const {
    const QListWidgetItem* item = list_ ? list_->item(index) : nullptr;
    return item ? item->text() : QString();
}

void ListWidgetBox::SetTopIndex(int index) {
    QListWidgetItem* item = list_ ? list_->item(index) : nullptr;
    if (!item) return;
    if (list_->isVisible()) {
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    } else if (pendingTop_) {
        pendingTop_->Set(index);
    }
}

int ListWidgetBox::ListIndex() const {
    return list_ ? list_->currentRow() : -1;
}

void ListWidgetBox::SetListIndex(int index) {
    if (!list_) return;
    if (index >= 0 && index < list_->count())
        list_->setCurrentRow(index);
    else
        list_->setCurrentRow(-1);
}

std::int32_t ListWidgetBox::ForeColor() const {
    return foreColor_.value_or(0);
}

void ListWidgetBox::SetForeColor(std::int32_t colour) {
    foreColor_ = colour;
    if (!list_) return;
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setForeground(FromBgr(colour));
}

}  // namespace tovrak
