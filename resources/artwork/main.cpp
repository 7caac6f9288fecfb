// The picture generator: draws every picture of the catalogue into <folder>/<name>.png and lists them in
// <folder>/pictures.qrc under the prefix /pictures. Runs in the build, without a display.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <cstdio>

#include "Artwork.h"
#include "common/ToolEnvironment.h"

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "tovrak_artwork: %s\n", qPrintable(message));
    return 1;
}

// Whether every pixel is fully opaque.
bool Opaque(const QImage& premultiplied) {
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const tovrak::tools::PrivateRuntimeFolder runtime;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) return Fail("usage: tovrak_artwork OUTPUT_FOLDER");

    // Without the CJK font every caption would come out as boxes; better no build than wrong pictures.
    if (!QFontDatabase::families().contains(artwork::CjkFamily()))
        return Fail("font \"" + artwork::CjkFamily() + "\" not found (Debian package fonts-wqy-microhei)");

    artwork::Catalogue catalogue;
    artwork::AddTiles(catalogue);
    artwork::AddButtons(catalogue);
    artwork::AddDice(catalogue);
    artwork::AddAvatars(catalogue);
    artwork::AddBubbles(catalogue);
    artwork::AddCompasses(catalogue);
    artwork::AddDesigns(catalogue);

    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) return Fail("cannot create " + out.path());
    for (const QString& stale : out.entryList({"*.png"}, QDir::Files)) out.remove(stale);

    QElapsedTimer timer;
    timer.start();
    QSet<QString> names;
    QString qrc = "<RCC>\n  <qresource prefix=\"/pictures\">\n";
    for (const artwork::Picture& picture : catalogue.Pictures()) {
        if (names.contains(picture.name)) return Fail("picture " + picture.name + " is drawn twice");
        names.insert(picture.name);

        QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
            picture.draw(painter, QSizeF(picture.size));
        }
        const QString file = picture.name + ".png";
        // An opaque picture is written without its alpha channel: the client then reads it straight into
        // the pixel format it paints from, with no pass over the pixels.
        const QImage::Format format =
            Opaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32;
        if (!image.convertToFormat(format).save(out.filePath(file), "PNG"))
            return Fail("cannot write " + out.filePath(file));
        qrc += "    <file>" + file + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";

    QFile list(out.filePath("pictures.qrc"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail("cannot write " + list.fileName());
    list.write(qrc.toUtf8());
    std::printf("tovrak_artwork: %lld pictures in %lld ms\n", static_cast<long long>(names.size()),
                static_cast<long long>(timer.elapsed()));
    return 0;
}
