// Where pictures come from by resource id or name: the program's embedded artwork, read once per picture.
#include "platform/PictureSource.h"

#include <utility>

namespace tovrak {

ResourcePictureSource::ResourcePictureSource(QString folder) : folder_(std::move(folder)) {}

QImage ResourcePictureSource::Picture(int id) {
    return Picture(QString::number(id));
}

QImage ResourcePictureSource::Picture(const QString& name) {
    auto it = cache_.constFind(name);
    if (it != cache_.constEnd()) return *it;
    QImage image(folder_ + name + QStringLiteral(".png"));
    // One pixel format for every picture keeps painting and scaling on the fast path.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache_.insert(name, image);
    return image;
}

}  // namespace tovrak
