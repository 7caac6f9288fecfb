// The ListBox surface over a QListWidget.
#include "window/ListWidgetBox.h"

#include <QListWidget>

namespace tovrak {

ListWidgetBox::ListWidgetBox(QListWidget& list) : list_(&list) {}

void ListWidgetBox::AddItem(const QString& line) {
    if (list_) list_->addItem(line);
}

void ListWidgetBox::Clear() {
    if (list_) list_->clear();
}

int ListWidgetBox::ListCount() const {
    return list_ ? list_->count() : 0;
}

QString ListWidgetBox::List(int index) const {
    const QListWidgetItem* item = list_ ? list_->item(index) : nullptr;
    return item ? item->text() : QString();
}

void ListWidgetBox::SetTopIndex(int index) {
    if (QListWidgetItem* item = list_ ? list_->item(index) : nullptr)
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

}  // namespace tovrak
