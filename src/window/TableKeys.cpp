// Routing the table window's key presses to the key handlers of the command buttons.
#include "window/TableKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include "client/Client.h"
#include "window/CommandButtons.h"

namespace tovrak {

namespace {

// Hands each key press on a watched widget to the table's key handlers as a numeric key code and
// shift mask. Watch stores the widget's target in a dynamic property and installs the filter;
// eventFilter reads the property back, so one filter object serves several widgets. Form_KeyDown
// runs before the target's own handler, both inside one RunEntry call.
const char* const TargetProperty = "tovrakKeyTarget";

}  // namespace

// Letters and digits pass unchanged because Qt numbers them by their ASCII codes, while function
// keys are counted from F1: F5 is 112 + 4 = 116. An unmapped key gives 0, and the handlers are
// still called with it.
std::int16_t KeyCodeOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<std::int16_t>(112 + (qtKey - Qt::Key_F1));
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::int16_t>(qtKey);
    switch (qtKey) {
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

// The bits add up, so Ctrl with Shift gives 3.
std::int16_t ShiftOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return static_cast<std::int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                     (m & Qt::AltModifier ? 4 : 0));
}

TableKeyFilter::TableKeyFilter(Client& c, QObject* parent) : QObject(parent), c_(c) {}

void TableKeyFilter::Watch(QWidget& widget, Target target) {
    widget.setProperty(TargetProperty, static_cast<int>(target));
    widget.installEventFilter(this);
}

bool TableKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const std::int16_t code = KeyCodeOf(key->key());
    const std::int16_t shift = ShiftOf(*key);
    // A widget without the property reads as 0, which is Target::Table, so the order of the
    // enumerators matters.
    const auto target = static_cast<Target>(watched->property(TargetProperty).toInt());
    c_.rt.RunEntry([&] {
        Form_KeyDown(c_, code, shift);
        switch (target) {
            case Target::ChatBox:
                Chat_KeyDown(c_, code, shift);
                break;
            case Target::MessageLine0:
                Sysmsg_KeyDown(c_, 0, code, shift);
                break;
            case Target::MessageLine1:
                Sysmsg_KeyDown(c_, 1, code, shift);
                break;
            case Target::Table:
                Pic1_KeyDown(c_, code, shift);
                break;
        }
    });
    // The widget handles its key itself, and the key stops there: a key the widget ignores would otherwise go
    // on to the table beneath, which must not run it again.
    if (target != Target::Table && !c_.rt.Ended()) watched->event(event);
    // Returning true keeps Qt from delivering the key again. The direct call to event() above
    // bypasses event filters, so it cannot re-enter this one.
    event->accept();
    return true;
}

}  // namespace tovrak
