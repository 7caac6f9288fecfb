// The table window: the program's one main window, 1024 x 768 in the design.
#pragma once

#include <QWidget>

namespace tovrak {

class Client;

class MainForm : public QWidget {
    Q_OBJECT
public:
    explicit MainForm(Client& client, QWidget* parent = nullptr);

private:
    Client& client_;
};

}  // namespace tovrak
