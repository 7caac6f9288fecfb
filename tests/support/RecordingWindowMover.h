// A window mover that records which windows a press asked to move, by object name, and moves nothing.
#pragma once

#include <QStringList>

#include "platform/WindowMover.h"

namespace tovrak::test {

class RecordingWindowMover final : public WindowMover {
public:
    void StartMove(QWidget& window) override { moves << window.objectName(); }
    QStringList moves;
};

}  // namespace tovrak::test
