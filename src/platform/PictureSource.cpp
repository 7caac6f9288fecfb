// Where pictures come from by resource id or name: the program's embedded artwork, read once per picture.
#include "platform/PictureSource.h"

#include <QFileInfo>
#include <QImageReader>
#include <utility>

namespace tovrak {

ResourcePictureSource::ResourcePictureSource(QString folder) : folder_(std::move(folder)) {}

QImage ResourcePictureSource::Picture(int id) {
    return Picture(QString::number(id));
}

QImage ResourcePictureSource::Picture(const QString& name) {
    auto it = cache_.constFind(name);
    if (it != cache_.constEnd()) return *it;
    const QString path = folder_ + name + QStringLiteral(".png");
    QImage image;
    // The id tables name some pictures that no file holds. Such a miss is found by looking the name up,
    // without opening anything: a reader handed a file that does not open warns about the device.
    if (QFileInfo::exists(path)) {
        // Every picture is a PNG file: naming the format keeps the reader from loading every image
        // plug-in to ask whether it knows the file.
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    // One pixel format for every picture keeps painting and scaling on the fast path.
    // An opaque picture comes as RGB32, whose pixels are already premultiplied ones: only its label changes.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache_.insert(name, image);
    return image;
}

}  // namespace tovrak
