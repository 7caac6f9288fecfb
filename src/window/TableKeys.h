// The table window's keys: Qt key presses turned into the key codes the key handlers and the plug-in carry,
// and routed first to Form_KeyDown, then to the handler of the widget that has the focus.
#pragma once

#include <QObject>
#include <cstdint>

class QKeyEvent;
class QWidget;

namespace tovrak {

class Client;

// The key code of a Qt key (112 to 123 for F1 to F12, 27 Esc, 18 Alt, 65 to 90 for the letters, ...); 0 for a
// key that has none.
std::int16_t KeyCodeOf(int qtKey);
// The Shift argument: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftOf(const QKeyEvent& event);

// Installed on the chat box, the message box lines and the table picture. The focused widget still gets its
// key (the chat box types it); the key then goes no further, so no handler runs twice for one key.
class TableKeyFilter final : public QObject {
public:
    enum class Target { Table, ChatBox, MessageLine0, MessageLine1 };
    TableKeyFilter(Client& c, QObject* parent);
    void Watch(QWidget& widget, Target target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Client& c_;
};

}  // namespace tovrak
