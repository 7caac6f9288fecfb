// What a list box holds, line by line, for a test to compare at once.
#pragma once

#include <QStringList>

#include "platform/ListBox.h"

namespace tovrak::test {

inline QStringList ListItems(const ListBox& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) items << list.List(i);
    return items;
}

}  // namespace tovrak::test
