// The list-box surface that logic writes to (chat log, score lines, history), so it needs no widget: the
// window adapts a QListWidget to it and tests use the plain list.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tovrak {

// A list line as a list box keeps it: the text up to its first NUL, since the list takes NUL-ended strings.
inline QString ListLine(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

class ListBox {
public:
    virtual ~ListBox() = default;
    virtual void AddItem(const QString& line) = 0;
    // Inserts the line before index; an index outside 0..ListCount() does nothing.
    virtual void InsertItem(const QString& line, int index) = 0;
    // Removes the line at index; an index outside the list does nothing.
    virtual void RemoveItem(int index) = 0;
    // Replaces the line at index; an index outside the list does nothing.
    virtual void SetList(int index, const QString& line) = 0;
    virtual void Clear() = 0;
    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual void SetTopIndex(int index) = 0;
    // The selected row, -1 for none; an index outside the list selects none.
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
    // The text colour, &HBBGGRR.
    virtual std::int32_t ForeColor() const = 0;
    virtual void SetForeColor(std::int32_t colour) = 0;
};

// A list box without a window: what logic wrote, in order.
class PlainListBox final : public ListBox {
public:
    void AddItem(const QString& line) override { items.append(ListLine(line)); }
    void InsertItem(const QString& line, int index) override {
        if (index >= 0 && index <= items.size()) items.insert(index, ListLine(line));
    }
    void RemoveItem(int index) override {
        if (index >= 0 && index < items.size()) items.removeAt(index);
        if (listIndex >= items.size()) listIndex = -1;
    }
    void SetList(int index, const QString& line) override {
        if (index >= 0 && index < items.size()) items[index] = ListLine(line);
    }
    void Clear() override {
        items.clear();
        listIndex = -1;
    }
    int ListCount() const override { return static_cast<int>(items.size()); }
    QString List(int index) const override { return items.value(index); }
    void SetTopIndex(int index) override { topIndex = index; }
    int ListIndex() const override { return listIndex; }
    void SetListIndex(int index) override { listIndex = index >= 0 && index < items.size() ? index : -1; }
    std::int32_t ForeColor() const override { return foreColor; }
    void SetForeColor(std::int32_t colour) override { foreColor = colour; }

    QStringList items;
    int topIndex = 0;
    int listIndex = -1;
    std::int32_t foreColor = 0;
};

}  // namespace tovrak
