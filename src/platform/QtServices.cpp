// The production stand-ins of Runtime's services: the Qt application's exit and modal Qt message boxes.
#include "platform/QtServices.h"

#include <QApplication>
#include <QMessageBox>

namespace tovrak {

void QtProgramExit::Exit(int exitCode) {
    code = exitCode;
    // Leaves the main loop and every nested wait; the caller unwinds through ProgramEnded.
    QCoreApplication::exit(exitCode);
}

void QtMessageBoxes::Show(const QString& text, const QString& title, Icon icon) {
    QMessageBox box;
    switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            break;
    }
    box.setWindowTitle(title);
    box.setText(text);
    box.exec();
}

}  // namespace tovrak
