// The production stand-ins of Runtime's services: the Qt application's exit and modal Qt message boxes.
#pragma once

#include "platform/Runtime.h"

namespace tovrak {

class QtProgramExit final : public ProgramExit {
public:
    void Exit(int code) override;
    // The code of the last Exit, for an end that comes before the event loop runs.
    int code = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    void Show(const QString& text, const QString& title, Icon icon) override;
};

}  // namespace tovrak
