// The ListBox surface over a QListWidget.
#include "window/ListWidgetBox.h"

#include <QListWidget>

namespace tovrak {

namespace {

QColor FromBgr(std::int32_t bgr) {
    const auto v = static_cast<std::uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace

ListWidgetBox::ListWidgetBox(QListWidget& list) : list_(&list) {}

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
