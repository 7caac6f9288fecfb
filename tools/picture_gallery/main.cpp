// Developer tool: writes one contact sheet of every picture the build carries (":/pictures/"), each with its
// name under it, so a person can judge the artwork. Usage: picture_gallery OUT.png [--scale N] [--width PX],
// or --help.
#include <QCollator>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/ToolEnvironment.h"

namespace {

struct Cell {
    QString name;
    QImage image;
    QRect frame;  // the cell on the sheet: the picture's height, the wider of the picture and its name
};

bool IsId(const QString& name) {
    bool ok = false;
    name.toInt(&ok);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const tovrak::tools::PrivateRuntimeFolder runtime;
    // The sheet is drawn in memory: no window system is needed, and none is used unless asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Writes one contact sheet of every picture the build carries, each with its name under it."));
    const QCommandLineOption helpOption = cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("The sheet to write."));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Shows each picture N times its size (1 to 8)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption widthOption(QStringLiteral("width"),
                                         QStringLiteral("The sheet's width in pixels (200 at least)."),
                                         QStringLiteral("PX"), QStringLiteral("1400"));
    cli.addOption(scaleOption);
    cli.addOption(widthOption);
    // Parsed rather than processed: the parser's own --help and errors end the program on the spot, which
    // would leave the runtime folder behind.
    const bool parsed = cli.parse(app.arguments());
    if (parsed && (cli.isSet(helpOption) || cli.isSet(QStringLiteral("help-all")))) {
        std::printf("%s", qPrintable(cli.helpText()));
        return 0;
    }
    bool scaleOk = false, widthOk = false;
    const int scale = cli.value(scaleOption).toInt(&scaleOk);
    const int sheetWidth = cli.value(widthOption).toInt(&widthOk);
    if (!parsed || cli.positionalArguments().size() != 1 || !scaleOk || scale < 1 || scale > 8 || !widthOk ||
        sheetWidth < 200) {
        if (!parsed) std::fprintf(stderr, "picture_gallery: %s\n", qPrintable(cli.errorText()));
        std::fprintf(stderr, "usage: picture_gallery OUT.png [--scale N] [--width PX] (--help says more)\n");
        return 2;
    }
    const QString out = cli.positionalArguments().constFirst();

    // Ids in numeric order, then the named design pictures by name.
    QStringList names;
    for (const QString& file : QDir(":/pictures").entryList(QDir::Files)) names << QFileInfo(file).baseName();
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        if (IsId(a) != IsId(b)) return IsId(a);
        return numeric.compare(a, b) < 0;
    });

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);

    // Flow layout; a gap in the ids or the start of the named pictures begins a new row, so that each
    // family of pictures (tiles of one view set, buttons, avatars...) keeps to its own rows. A cell is as
    // wide as its picture or its name, whichever is wider, so that no two names run into each other (with a
    // little room: the eliding below cuts a name that only just fits).
    const int margin = 10, gap = 8, label = metrics.height() + 2;
    std::vector<Cell> cells;
    int x = margin, y = margin, rowHeight = 0, previousId = -10;
    for (const QString& name : names) {
        QImage image(":/pictures/" + name + ".png");
        const QSize shown = image.size() * scale;
        const int width = std::min(std::max({shown.width(), metrics.horizontalAdvance(name) + 4, 28}),
                                   sheetWidth - 2 * margin);
        const bool id = IsId(name);
        const bool breakRow = (id && name.toInt() != previousId + 1) || (!id && previousId >= 0);
        previousId = id ? name.toInt() : -1;
        if (x > margin && (breakRow || x + width > sheetWidth - margin)) {
            x = margin;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        cells.push_back({name, image, QRect(x, y, width, shown.height())});
        x += width + gap;
        rowHeight = std::max(rowHeight, shown.height());
    }
    const int sheetHeight = y + rowHeight + label + margin;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(58, 74, 90));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(QColor(235, 235, 235));
    for (const Cell& cell : cells) {
        // The picture at the middle of its cell, the name under it; either is cut short only where it is
        // wider than the sheet.
        const QSize shown = cell.image.size() * scale;
        const int left = cell.frame.left() + std::max(0, (cell.frame.width() - shown.width()) / 2);
        p.drawImage(QRect(QPoint(left, cell.frame.top()), shown), cell.image);
        p.drawText(QRect(cell.frame.left(), cell.frame.bottom() + 1, cell.frame.width(), label),
                   Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(cell.name, Qt::ElideMiddle, cell.frame.width()));
    }
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "picture_gallery: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %lld pictures\n", qPrintable(out), static_cast<long long>(cells.size()));
    return 0;
}
