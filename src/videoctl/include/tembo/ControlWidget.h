// The part the two picture controls share: a widget that reports the mouse to its host in the controls'
// own terms (buttons and shift keys as bit sums, positions in twips).
#pragma once

#include <QWidget>
#include <cstdint>

#include "tembo/Pellox.h"

namespace pellox {

class TEMBO_EXPORT ControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit ControlWidget(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    // Never emitted: a click reaches the host as MouseDown and MouseUp, a double click as two of each.
    void Click();
    void DblClick();
    // Button 1 left, 2 right, 4 middle (for MouseMove, the buttons held, added up); Shift 1 Shift,
    // 2 Ctrl, 4 Alt, added up; x and y in twips from the control's top-left corner.
    void MouseDown(std::int16_t Button, std::int16_t Shift, float x, float y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float x, float y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace pellox
