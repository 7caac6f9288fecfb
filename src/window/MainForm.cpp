// The table window: the program's one main window, 1024 x 768 in the design.
#include "window/MainForm.h"

#include "window/Client.h"

namespace tovrak {

MainForm::MainForm(Client& client, QWidget* parent) : QWidget(parent), client_(client) {
    setFixedSize(1024, 768);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1d, 0x5e, 0x3a));
    setPalette(pal);
    setAutoFillBackground(true);
}

}  // namespace tovrak
