// Where pictures come from by resource id, or by name for the windows' design pictures: the program's
// embedded artwork in production, plain generated boxes in tests. A null image means there is no such
// picture.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace tovrak {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture with resource id `id`, or a null image when there is none or it cannot be decoded.
    virtual QImage Picture(int id) = 0;
    // The design picture called `name` (a table background, the clock...), or a null image.
    virtual QImage Picture(const QString& name) = 0;
};

// The artwork compiled into the program as Qt resources, one PNG per id or name: ":/pictures/<id>.png",
// ":/pictures/<name>.png". Each is read and decoded once; the images are shared with every sprite that shows
// them.
class ResourcePictureSource final : public PictureSource {
public:
    explicit ResourcePictureSource(QString folder = QStringLiteral(":/pictures/"));
    QImage Picture(int id) override;
    QImage Picture(const QString& name) override;

private:
    QString folder_;
    QHash<QString, QImage> cache_;  // misses too, as null images
};

}  // namespace tovrak
