// Developer tool: writes one contact sheet of every picture the build carries (":/pictures/"), each with its
// name under it, so a person can judge the artwork. Usage: picture_gallery OUT.png [--scale N] [--width PX]
#include <QCollator>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

struct Cell {
    QString name;
    QImage image;
    QRect frame;  // where the picture goes on the sheet
};

bool IsId(const QString& name) {
    bool ok = false;
    name.toInt(&ok);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int scale = 1;
    int sheetWidth = 1400;
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = std::clamp(args[++i].toInt(), 1, 8);
        else if (args[i] == "--width" && i + 1 < args.size())
            sheetWidth = std::max(200, args[++i].toInt());
        else
            out = args[i];
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: picture_gallery OUT.png [--scale N] [--width PX]\n");
        return 2;
    }

    // Ids in numeric order, then the named design pictures by name.
    QStringList names;
    for (const QString& file : QDir(":/pictures").entryList(QDir::Files)) names << QFileInfo(file).baseName();
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        if (IsId(a) != IsId(b)) return IsId(a);
        return numeric.compare(a, b) < 0;
    });

    // Flow layout; a gap in the ids or the start of the named pictures begins a new row, so that each
    // family of pictures (tiles of one view set, buttons, avatars...) keeps to its own rows.
    const int margin = 10, gap = 8, label = 14;
    std::vector<Cell> cells;
    int x = margin, y = margin, rowHeight = 0, previousId = -10;
    for (const QString& name : names) {
        QImage image(":/pictures/" + name + ".png");
        const QSize shown = image.size() * scale;
        const int width = std::max(shown.width(), 28);
        const bool id = IsId(name);
        const bool breakRow = (id && name.toInt() != previousId + 1) || (!id && previousId >= 0);
        previousId = id ? name.toInt() : -1;
        if (x > margin && (breakRow || x + width > sheetWidth - margin)) {
            x = margin;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        cells.push_back({name, image, QRect(QPoint(x, y), shown)});
        x += width + gap;
        rowHeight = std::max(rowHeight, shown.height());
    }
    const int sheetHeight = y + rowHeight + label + margin;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(58, 74, 90));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (const Cell& cell : cells) {
        p.drawImage(cell.frame, cell.image);
        p.setPen(QColor(235, 235, 235));
        p.drawText(QRect(cell.frame.left() - gap / 2, cell.frame.bottom() + 1,
                         std::max(cell.frame.width(), 28) + gap, label),
                   Qt::AlignHCenter | Qt::AlignTop, cell.name);
    }
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "picture_gallery: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %lld pictures\n", qPrintable(out), static_cast<long long>(cells.size()));
    return 0;
}
