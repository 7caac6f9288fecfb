// The automatic-play step of the launch mode: at every time-out it answers the open offer with the best claim
// the hand evaluator approves (hu always, then gang, peng, chi), or passes, and discards the evaluator's tile
// when a discard is due and nothing was claimed.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;
struct EvaluatorState;
struct TableState;

enum class AutoClaim { None, Hu, Gang, Peng, Chi };

// What one step will do.
struct StepPlan {
    AutoClaim claim = AutoClaim::None;
    std::int16_t pengTile = 0;                 // a peng: the tile's code
    std::int16_t chiFirst = 0, chiSecond = 0;  // a chi: the two own slots
    bool pass = false;                         // nothing claimed and no request out yet
    int discardSlot = -1;                      // the own slot discarded, -1 none
};

// The step's decision from the table and the evaluator, without a window: at most one claim, in the order hu
// (whenever offered and no request is out), gang (the evaluator's own search finds more than the single wild
// tile and the hand can afford it), peng, chi; the pass when nothing is claimed and no request is out; and,
// when a discard is due and nothing was claimed, the first concealed slot holding ChooseDiscard's tile (the
// last slot when none does). With gangPossible false the gang is not considered: the step asks again so
// after a gang search that found no candidate. Faults of the evaluator are RuntimeErrors.
StepPlan PlanAutoPlayStep(TableState& t, EvaluatorState& e, bool requestPending, bool gangPossible = true);

// Withdraws the claim choices and carries out the plan: the own call in the short clips (while the sounds
// are on), the claim, the pass and the discard. A gang goes through the gang choice, which sends its first
// candidate; when it finds none the claim is undone and the step plans again without it. A hu on another
// seat's discard lays the claimed tile beside the own row. A run-time error restores the lobby window and
// ends the program.
void AutoPlayStep(Client& c);

}  // namespace tovrak
