// Pictures for tests: a plain box of a colour of its own per id, with the id written in it, at the size the
// artwork has (tile pictures) or a fixed default. Ids without embedded artwork give no picture.
#pragma once

#include <QHash>
#include <QSet>
#include <QSize>

#include "platform/PictureSource.h"

namespace tovrak::test {

class FakePictureSource final : public PictureSource {
public:
    QImage Picture(int id) override;

    // The colour every pixel of picture `id` has (the digits aside).
    static QColor ColourOf(int id);

    // Overrides: a size for an id, ids that are missing although the artwork has them.
    QHash<int, QSize> sizes;
    QSet<int> missing;
    QSize defaultSize{40, 30};
    // How often each id was asked for, and all requests together.
    QHash<int, int> requests;
    int totalRequests = 0;

private:
    QHash<int, QImage> made_;
};

}  // namespace tovrak::test
