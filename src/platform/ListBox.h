// The list-box surface that logic writes to (chat log, score lines, history), so it needs no widget: the
// window adapts a QListWidget to it and tests use the plain list.
#pragma once

#include <QString>
#include <QStringList>

namespace tovrak {

class ListBox {
public:
    virtual ~ListBox() = default;
    virtual void AddItem(const QString& line) = 0;
    virtual void Clear() = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual void SetTopIndex(int index) = 0;
};

// A list box without a window: what logic wrote, in order.
class PlainListBox final : public ListBox {
public:
    void AddItem(const QString& line) override { items.append(line); }
    void Clear() override { items.clear(); }
    int ListCount() const override { return static_cast<int>(items.size()); }
    QString List(int index) const override { return items.value(index); }
    void SetTopIndex(int index) override { topIndex = index; }

    QStringList items;
    int topIndex = 0;
};

}  // namespace tovrak
