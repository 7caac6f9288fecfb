// The program's own play when the turn time is up: the time-out play, or in the automatic-play launch mode
// the evaluating step.
#pragma once

#include "client/AutoPlay.h"

namespace tovrak {

class GameAutoPlay final : public AutoPlay {
public:
    void TimeoutPlay(Client& c) override;
    void AutoPlayStep(Client& c) override;
};

}  // namespace tovrak
