// What the turn count-down runs when the turn time is up: the time-out play, or in the automatic-play
// launch mode the evaluating step. Tests put a recording one in place.
#pragma once

namespace tovrak {

class Client;

class AutoPlay {
public:
    virtual ~AutoPlay() = default;
    // Passes on an open claim and discards the newest tile of the own concealed row.
    virtual void TimeoutPlay(Client& c) = 0;
    // Evaluates the hand to choose the claims and the discard.
    virtual void AutoPlayStep(Client& c) = 0;
};

}  // namespace tovrak
