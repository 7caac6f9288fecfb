// Pictures for tests: a plain box of a colour of its own per id, with the id written in it.
#include "support/FakePictureSource.h"

#include <QPainter>

#include "table/PictureTables.h"

namespace tovrak::test {

QColor FakePictureSource::ColourOf(int id) {
    return QColor::fromHsv((id * 47) % 360, 120, 230);
}

QImage FakePictureSource::Picture(int id) {
    ++requests[id];
    ++totalRequests;
    if (!IsEmbeddedPicture(id) || missing.contains(id)) return {};
    if (auto it = made_.constFind(id); it != made_.constEnd()) return *it;

    QSize size = sizes.value(id, defaultSize);
    if (!sizes.contains(id)) {
        if (id >= 201 && id <= 380)
            size = QSize(TilePictureSize(id - 201).width, TilePictureSize(id - 201).height);
        if (id >= 501 && id <= 545)
            size = QSize(TilePictureSize(180 + id - 501).width, TilePictureSize(180 + id - 501).height);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ColourOf(id));
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(std::max(8, std::min(size.height() / 3, 14)));
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(id));
    p.end();
    made_.insert(id, image);
    return image;
}

}  // namespace tovrak::test
