// A window's list box as logic sees it: the ListBox surface over a QListWidget, so that what logic writes
// into Sysmsg and the like lands in the widget the player sees.
#pragma once

#include <QPointer>

#include "platform/ListBox.h"

class QListWidget;

namespace tovrak {

class ListWidgetBox final : public ListBox {
public:
    explicit ListWidgetBox(QListWidget& list);

    void AddItem(const QString& line) override;
    void Clear() override;
    int ListCount() const override;
    // The entry at index, or an empty text where there is none.
    QString List(int index) const override;
    void SetTopIndex(int index) override;

private:
    QPointer<QListWidget> list_;  // the window owns it; once it is gone the box is empty
};

}  // namespace tovrak
