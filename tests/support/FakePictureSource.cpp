// Pictures for tests: a plain box of a colour of its own per id or name, with the id or name written in it.
#include "support/FakePictureSource.h"

#include <QPainter>

#include "table/DesignPictures.h"
#include "table/PictureTables.h"

namespace tovrak::test {

QColor FakePictureSource::ColourOf(int id) {
    return QColor::fromHsv((id * 47) % 360, 120, 230);
}

namespace {

QImage DrawBox(QSize size, QColor colour, const QString& text) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setPixelSize(std::max(8, std::min(size.height() / 3, 14)));
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// Every client of a test process asks for the same few hundred boxes, and drawing them is most of the cost of
// laying a table out (the dispatch fuzz target lays out one per input): drawn once, shared since.
QImage Box(QSize size, QColor colour, const QString& text) {
    static QHash<QString, QImage> drawn;
    const QString key =
        QStringLiteral("%1x%2 %3 %4").arg(size.width()).arg(size.height()).arg(colour.rgba()).arg(text);
    if (auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
    const QImage image = DrawBox(size, colour, text);
    drawn.insert(key, image);
    return image;
}

}  // namespace

QColor FakePictureSource::ColourOf(const QString& name) {
    return QColor::fromHsv(static_cast<int>(qHash(name) % 360), 90, 200);
}

QImage FakePictureSource::Picture(const QString& name) {
    ++totalRequests;
    ++namedRequests[name];
    if (auto it = madeNamed_.constFind(name); it != madeNamed_.constEnd()) return *it;
    for (const DesignPicture& d : DesignPictures::All) {
        if (name != QLatin1String(d.name)) continue;
        const QImage image = Box(QSize(d.width, d.height), ColourOf(name), name);
        madeNamed_.insert(name, image);
        return image;
    }
    return {};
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
    const QImage image = Box(size, ColourOf(id), QString::number(id));
    made_.insert(id, image);
    return image;
}

}  // namespace tovrak::test
