// Where pictures come from by resource id: the program's embedded artwork, read once per id.
#include "platform/PictureSource.h"

#include <utility>

namespace tovrak {

ResourcePictureSource::ResourcePictureSource(QString folder) : folder_(std::move(folder)) {}

QImage ResourcePictureSource::Picture(int id) {
    auto it = cache_.constFind(id);
    if (it != cache_.constEnd()) return *it;
    QImage image(folder_ + QString::number(id) + QStringLiteral(".png"));
    // One pixel format for every picture keeps painting and scaling on the fast path.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache_.insert(id, image);
    return image;
}

}  // namespace tovrak
