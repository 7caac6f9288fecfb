// Pictures for tests: a plain box of a colour of its own per id or name, with the id or name written in it,
// at the size the artwork has (tile and design pictures) or a fixed default. Ids without embedded artwork and
// names that are no design picture give no picture.
#pragma once

#include <QHash>
#include <QSet>
#include <QSize>

#include "platform/PictureSource.h"

namespace tovrak::test {

class FakePictureSource final : public PictureSource {
public:
    QImage Picture(int id) override;
    QImage Picture(const QString& name) override;

    // The colour every pixel of picture `id` has (the digits aside).
    static QColor ColourOf(int id);
    static QColor ColourOf(const QString& name);

    // Overrides: a size for an id, ids that are missing although the artwork has them.
    QHash<int, QSize> sizes;
    QSet<int> missing;
    QSize defaultSize{40, 30};
    // How often each id was asked for, and all requests together.
    QHash<int, int> requests;
    QHash<QString, int> namedRequests;
    int totalRequests = 0;

private:
    QHash<int, QImage> made_;
    QHash<QString, QImage> madeNamed_;
};

}  // namespace tovrak::test
