// The picture controls' mouse events, in the controls' own terms.
#include "tembo/ControlWidget.h"

#include <QMouseEvent>

#include "ControlSupport.h"

namespace pellox {

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    const MouseArgs a = ButtonEventArgs(*event);
    emit MouseDown(a.button, a.shift, a.x, a.y);
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
    const MouseArgs a = MoveEventArgs(*event);
    emit MouseMove(a.button, a.shift, a.x, a.y);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    const MouseArgs a = ButtonEventArgs(*event);
    emit MouseUp(a.button, a.shift, a.x, a.y);
}

}  // namespace pellox
