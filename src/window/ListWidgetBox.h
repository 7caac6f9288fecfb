// A window's list box as logic sees it: the ListBox surface over a QListWidget, so that what logic writes
// into Sysmsg and the like lands in the widget the player sees.
#pragma once

#include <QPointer>
#include <optional>

#include "platform/ListBox.h"

class QListWidget;
class QListWidgetItem;

namespace tovrak {

class PendingTopRow;

class ListWidgetBox final : public ListBox {
public:
    explicit ListWidgetBox(QListWidget& list);

    void AddItem(const QString& line) override;
    void InsertItem(const QString& line, int index) override;
    void RemoveItem(int index) override;
    void SetList(int index, const QString& line) override;
    void Clear() override;
    int ListCount() const override;
    // The entry at index, or an empty text where there is none.
    QString List(int index) const override;
    // A shown list scrolls at once; a hidden one when it is next shown.
    void SetTopIndex(int index) override;
    int ListIndex() const override;
    void SetListIndex(int index) override;
    // Until a colour is set, the widget's own text colour shows and 0 is reported.
    std::int32_t ForeColor() const override;
    void SetForeColor(std::int32_t colour) override;

private:
    QListWidgetItem* NewItem(const QString& line) const;

    QPointer<QListWidget> list_;  // the window owns it; once it is gone the box is empty
    std::optional<std::int32_t> foreColor_;
    QPointer<PendingTopRow> pendingTop_;  // the list's own
};

}  // namespace tovrak
