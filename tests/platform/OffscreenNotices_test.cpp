// The offscreen platform's window notices: the calls that make Qt print them, on a real top-level window,
// print nothing once the filter stands in front of the handler; any other message still goes through.
#include "platform/OffscreenNotices.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace tovrak {
namespace {

QStringList& Seen() {
    static QStringList lines;
    return lines;
}

const char* const kNotices[] = {
    "This plugin does not support raise()",
    "This plugin does not support setting window opacity",
    "This plugin does not support setting window masks",
    "This plugin does not support propagateSizeHints()",
};

void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    Seen() << message;
}

// What the table and the tools do to their windows: a shown tool window (Qt raises it), raised again, made
// translucent and shaped; a window whose layout sets its least size; and one message of the program's own.
void UseWindows() {
    QWidget tool(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    tool.resize(40, 30);
    tool.show();
    tool.raise();
    tool.setWindowOpacity(0.5);
    tool.setMask(QRegion(0, 0, 20, 20));
    QWidget laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    auto* child = new QWidget;
    child->setMinimumSize(80, 60);
    layout->addWidget(child);
    laidOut.show();
    QCoreApplication::processEvents();
    qWarning("no sound device: running silent");
}

TEST(OffscreenNotices, TheWindowSystemsAbsenceIsNotReportedAndEverythingElseIs) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const QtMessageHandler outer = qInstallMessageHandler(Collect);

    // The same calls without the filter, to show what it keeps quiet.
    Seen().clear();
    UseWindows();
    const QStringList unfiltered = Seen();

    Seen().clear();
    EXPECT_EQ(QuietOffscreenWindowNotices(), &Collect);
    UseWindows();
    const QStringList filtered = Seen();
    qInstallMessageHandler(outer);

    for (const char* notice : kNotices)
        EXPECT_TRUE(unfiltered.contains(QString::fromLatin1(notice))) << notice << "\n"
                                                                      << qPrintable(unfiltered.join('\n'));
    EXPECT_EQ(filtered.join(QLatin1Char('\n')).toStdString(), "no sound device: running silent");
}

}  // namespace
}  // namespace tovrak
