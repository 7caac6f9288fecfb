// The treasure-box round on the table: the boxes hidden at a new hand, the choice with its prompt and
// count-down, the opening of the chosen boxes and their flights to the table centre and to the seats.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;
class SpriteArray;
struct PropsData;

// Pause after each of MoveInSteps' five steps, in ms.
inline constexpr int BoxStepDelayMs = 37;
// The choice's count-down starts at this many seconds.
inline constexpr std::int16_t BoxChoiceSeconds = 5;
// What the animation takes when the plug-in's timing cannot run it: its designed interval, and one step.
inline constexpr int DesignedBoxIntervalMs = 50;

// Whether relative seat `seat` (0 to 3) won a box this round: the plug-in's records give it a name or prize
// texts. The choice and its count-down both ask this one question.
bool SeatHasBox(const PropsData& p, int seat);

// Once a hand: every box image hidden and disabled, LbProp emptied and hidden, the plug-in told that the next
// hand begins, and the plug-in's sheet data of the last hand gone.
void HideBoxes(Client& c);

// The box a seat of row `row` (0 to 2) opens when the seat chooses for itself: 5 x row and the nearest whole
// number to rnd x 4, halves to even, so the row's first and last box come half as often.
std::int16_t PreselectedBox(int row, float rnd);

// The choice: the player's five boxes to click, or the other seats' rows with a box preselected for each;
// the prompt in LbProp and the five-second count-down. Without any seat with a box, the sheet at once.
void StartBoxChoice(Client& c);

// Opens box `box` (0 to 14) for the player, or with -1 the boxes preselected for the other seats: they fly
// to the centre, the plug-in's box animation starts and TimerProp counts the prizes up. An index that is no
// box image opens nothing.
void OpenBoxes(Client& c, std::int16_t box);

// Flies box image `box` to the table centre, where it is hidden, or as an opened box from the centre to
// relative seat `seat`.
void AnimateBox(Client& c, std::int16_t box, bool toCentre, std::int16_t seat);

// Moves element `index` of `images` from (fromLeft, fromTop) to (toLeft, toTop) in five equal steps, each
// followed by a responsive wait of BoxStepDelayMs. False when the element is gone during a wait (the plug-in
// was shut down meanwhile).
bool MoveInSteps(Client& c, float fromLeft, float fromTop, float toLeft, float toTop, SpriteArray& images,
                 int index);

}  // namespace tovrak
